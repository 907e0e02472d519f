#include "ui/reminderwindow.h"

#include "ui/screenreader.h"
#include "ui/uilook.h"
#include "ui/windowplacement.h"

#include <QFontMetrics>
#include <QLabel>
#include <QScreen>
#include <QTimer>

namespace {

// Room the window manager's border takes beside a window that is as wide as the screen.
constexpr int frameAllowance = 16;
constexpr double smallestPoints = 7.0;

} // namespace

ReminderWindow::ReminderWindow(const char* name, const QString& caption, QSize client,
                               int verticalDivisor, QScreen* screen)
    : QWidget(nullptr, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                           Qt::WindowCloseButtonHint | Qt::WindowStaysOnTopHint),
      m_verticalDivisor(verticalDivisor)
{
    // An alert to a screen reader, before anything names the window.
    ScreenReader::setRole(*this, QAccessible::AlertMessage);
    setObjectName(QLatin1String(name));
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(caption);
    setAccessibleName(caption);
    setWindowIcon(UiLook::programIcon());
    if (screen)
        setScreen(screen);
    setFixedSize(client);
}

void ReminderWindow::place()
{
    const QScreen* where = screen();
    if (!where)
        return;
    const QRect area = where->geometry();
    const QRect outer = frameGeometry();
    const QPoint offset = WindowPlacement::centred(area.size(), outer.size(), m_verticalDivisor);
    // The position set is the frame's; the client area follows it by the frame's margins.
    move(area.topLeft() + offset);
}

void ReminderWindow::bringUp()
{
    UiLook::bringToTop(*this);
    ScreenReader::announce(*this);
}

void ReminderWindow::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    if (m_shownOnce)
        return;
    m_shownOnce = true;
    // The frame comes with the first show, sometimes a moment later.
    QTimer::singleShot(0, this, &ReminderWindow::place);
    QTimer::singleShot(250, this, &ReminderWindow::place);
}

void ReminderWindow::fitText(const QList<QLabel*>& labels)
{
    if (labels.isEmpty())
        return;
    const QScreen* where = screen();
    const int widest = where ? where->geometry().width() - frameAllowance : width();
    const QString text = labels.first()->text();
    QFont font = labels.first()->font();
    const int labelWidth = labels.first()->width();
    const auto extraFor = [&](const QFont& f) {
        // A little room either side, so that no letter touches the edge.
        return std::max(0, QFontMetrics(f).horizontalAdvance(text) + 8 - labelWidth);
    };
    int extra = extraFor(font);
    while (width() + extra > widest && font.pointSizeF() > smallestPoints) {
        font.setPointSizeF(font.pointSizeF() - 0.5);
        extra = extraFor(font);
    }
    extra = std::min(extra, std::max(0, widest - width()));
    setFixedSize(width() + extra, height());
    for (QLabel* label : labels) {
        label->setFont(font);
        label->resize(label->width() + extra, label->height());
    }
}

void ReminderWindow::setDesignGeometry(QLabel* label, double left, double top, double width,
                                       double height)
{
    using UiLook::px;
    const int h = std::max(px(height), QFontMetrics(label->font()).height());
    label->setGeometry(px(left), px(top) - (h - px(height)) / 2, px(width), h);
}
