#pragma once

#include "ui/reminderwindow.h"

#include <array>

class QLabel;

// The end of the working time, standing while the end question is asked. No key closes it:
// the question's answer does, or the close box.
class frmTimer_3 : public ReminderWindow
{
    Q_OBJECT
public:
    explicit frmTimer_3(QScreen* screen);

    QLabel* Image1 = nullptr;
    std::array<QLabel*, 2> Label1{}; // [0] the grey shadow, [1] the white text over it
};
