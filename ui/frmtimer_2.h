#pragma once

#include "ui/reminderwindow.h"

#include <array>

class QLabel;

// The warning that the end of the working time is near. Any character key closes it.
class frmTimer_2 : public ReminderWindow
{
    Q_OBJECT
public:
    explicit frmTimer_2(QScreen* screen);

    QLabel* Image1 = nullptr;
    QLabel* Image2 = nullptr;
    std::array<QLabel*, 2> Label1{}; // [0] the grey shadow, [1] the light text over it

protected:
    void keyPressEvent(QKeyEvent* event) override;
};
