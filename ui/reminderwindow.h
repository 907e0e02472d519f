#pragma once

#include <QWidget>

class QLabel;
class QScreen;

// A reminder's own window: fixed single border with a caption and a close box, kept above
// other windows, destroyed when closed. It places itself on its screen from its outer size,
// and again once shown, when the frame that the window manager adds is known.
class ReminderWindow : public QWidget
{
    Q_OBJECT
public:
    // verticalDivisor 2 centres the window; 3 puts it a third of the way down.
    ReminderWindow(const char* name, const QString& caption, QSize client, int verticalDivisor,
                   QScreen* screen);

    void place();
    // Shows the window above the others and tells a screen reader that it has come.
    void bringUp();

protected:
    void showEvent(QShowEvent* event) override;

    // Widens the window until the labels' text fits at their font, as far as the screen
    // allows, and shrinks the font where even that is not enough. The labels share one text
    // and are widened alike, so a shadow stays where it was.
    void fitText(const QList<QLabel*>& labels);
    // A label at its design rectangle in twips, grown around its middle where the font is
    // taller than the design.
    static void setDesignGeometry(QLabel* label, double left, double top, double width,
                                  double height);

private:
    int m_verticalDivisor;
    bool m_shownOnce = false;
};
