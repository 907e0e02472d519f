#pragma once

#include "common/screencorner.h"

#include <QPixmap>
#include <QWidget>
#include <functional>
#include <optional>

class QLabel;

// The mini strip: a borderless countdown in a corner of the screen that stands in for the
// main window. A click on it brings the main window back and closes the strip.
class frmMinPD : public QWidget
{
    Q_OBJECT
public:
    // showMainWindow brings the main window back; overtime says whether the countdown is
    // painted yellow; corner gives the chosen corner, if any, each time it is placed.
    frmMinPD(QScreen* screen, const QString& homePage, std::function<void()> showMainWindow,
             std::function<bool()> overtime, std::function<std::optional<ScreenCorner>()> corner);

    // Places the strip in the chosen corner, keeps it above other windows and colours it.
    void Form_Activate();
    void Form_Click();
    void lblMin_Click();
    // Writes the countdown; only the text, since the tick does it all day.
    void setCountdown(const QString& text);
    // A break runs ("Přestávka od 12:05"): the strip says so instead of the countdown, widened
    // to the text; the empty text brings the countdown back.
    void setBreakText(const QString& text);
    void colourCountdown();

    QLabel* lblMin = nullptr;

protected:
    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void fitToText();

    QPixmap m_background;
    QString m_countdown;
    QString m_breakText;
    std::function<void()> m_showMainWindow;
    std::function<bool()> m_overtime;
    std::function<std::optional<ScreenCorner>()> m_corner;
};
