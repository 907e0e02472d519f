#pragma once

#include "ui/reminderwindow.h"

#include <QPixmap>

class QLabel;

// The user's own reminder: one line of text from the settings. Any character key closes it.
class frmVlastni : public ReminderWindow
{
    Q_OBJECT
public:
    frmVlastni(QScreen* screen, const QString& text);

    QLabel* lblHlaseni = nullptr;

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    QPixmap m_background;
};
