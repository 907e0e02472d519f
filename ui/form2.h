#pragma once

#include "common/meal.h"
#include "ui/reminderwindow.h"

#include <array>

class CheckLine;
class QLabel;

// The meal reminder: a plate with the words of the three meals and a check mark beside the
// one that is due. Only Escape closes it from the keyboard.
class Form2 : public ReminderWindow
{
    Q_OBJECT
public:
    // The plate with the mark of `meal`.
    Form2(QScreen* screen, Meal meal);
    // The mark of `meal` alone: a later meal takes over a window that still stands.
    void showMeal(Meal meal);

    QLabel* Image1 = nullptr;
    // Pairs of lines: [0],[1] the snack, [2],[3] lunch, [4],[5] dinner.
    std::array<CheckLine*, 6> Line1{};

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void hideMarks();
};
