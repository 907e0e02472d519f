#include "ui/frmminpd.h"

#include "ui/screenreader.h"
#include "ui/taskbarstate.h"
#include "ui/uilook.h"
#include "ui/windowplacement.h"

#include <QEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QScreen>

namespace {

const QColor white(0xFF, 0xFF, 0xFF);
const QColor yellow(0xFF, 0xFF, 0x00);

// A click is a release of the left button over the widget that took the press.
bool isClick(const QMouseEvent* event, const QWidget* widget)
{
    return event->button() == Qt::LeftButton &&
           widget->rect().contains(event->position().toPoint());
}

QCursor stripCursor()
{
    QPixmap picture = UiLook::picture(QStringLiteral("cursor"));
    if (picture.isNull())
        return QCursor(Qt::PointingHandCursor);
    return QCursor(picture, 1, 1); // the arrow's tip
}

} // namespace

frmMinPD::frmMinPD(QScreen* screen, const QString& homePage, std::function<void()> showMainWindow,
                   std::function<bool()> overtime,
                   std::function<std::optional<ScreenCorner>()> corner)
    : QWidget(nullptr, Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint),
      m_background(UiLook::picture(QStringLiteral("strip"))),
      m_showMainWindow(std::move(showMainWindow)), m_overtime(std::move(overtime)),
      m_corner(std::move(corner))
{
    using UiLook::px;
    ScreenReader::setRole(*this, QAccessible::Window);
    setObjectName(QStringLiteral("frmMinPD"));
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("Minimalní PD"));
    setAccessibleName(QStringLiteral("Minimalní PD"));
    setWindowIcon(UiLook::programIcon());
    TaskBarState::keepOut(*this);
    if (screen)
        setScreen(screen);
    setFixedSize(px(1500), px(330));
    setCursor(stripCursor());
    // Shown at the user's F6, it takes the keys that bring the main window back.
    setFocusPolicy(Qt::StrongFocus);

    lblMin = UiLook::plainLabel(this, "lblMin", QStringLiteral("00:00:00"),
                                UiLook::font(QStringLiteral("Tahoma"), 8.25), white);
    lblMin->setGeometry(px(480), px(60), px(975), px(255));
    lblMin->setToolTip(QStringLiteral("Tikovec 2.0 (") + homePage + QStringLiteral(")"));
    UiLook::nameCountdown(lblMin, false);
    lblMin->installEventFilter(this);

    // A new strip stands at the screen's top-left corner until a corner is chosen.
    if (screen)
        move(screen->geometry().topLeft());
}

void frmMinPD::Form_Activate()
{
    const QScreen* where = screen();
    if (where) {
        const QRect area = where->geometry();
        const QPoint corner =
            WindowPlacement::miniCorner(m_corner ? m_corner() : std::nullopt, area.size(),
                                        frameGeometry().size(), pos() - area.topLeft());
        move(area.topLeft() + corner);
    }
    colourCountdown();
}

void frmMinPD::Form_Click()
{
    m_showMainWindow();
    close();
}

void frmMinPD::lblMin_Click()
{
    close();
    m_showMainWindow();
}

void frmMinPD::setCountdown(const QString& text)
{
    m_countdown = text;
    if (m_breakText.isEmpty() && lblMin->text() != text)
        UiLook::setValue(lblMin, text);
}

void frmMinPD::setBreakText(const QString& text)
{
    if (text == m_breakText)
        return;
    m_breakText = text;
    if (text.isEmpty()) {
        UiLook::setValue(lblMin, m_countdown);
    } else {
        // A screen reader hears the break, not "the time left" before it.
        lblMin->setText(text);
        lblMin->setAccessibleName(text);
    }
    fitToText();
}

void frmMinPD::fitToText()
{
    using UiLook::px;
    const int designWidth = px(1500);
    const int needed = m_breakText.isEmpty()
                           ? px(975)
                           : lblMin->fontMetrics().horizontalAdvance(m_breakText) + px(120);
    const int labelWidth = std::max(px(975), needed);
    setFixedSize(designWidth + labelWidth - px(975), px(330));
    lblMin->setGeometry(px(480), px(60), labelWidth, px(255));
    // A strip in a right-hand corner keeps to its corner as it grows and shrinks.
    if (isVisible())
        Form_Activate();
    update();
}

void frmMinPD::colourCountdown()
{
    const bool overtime = m_overtime();
    UiLook::setTextColour(lblMin, overtime ? yellow : white);
    UiLook::nameCountdown(lblMin, overtime);
}

bool frmMinPD::event(QEvent* event)
{
    // A frameless tool window may never become active, so showing it places it as well.
    if (event->type() == QEvent::Show || event->type() == QEvent::WindowActivate)
        Form_Activate();
    if (event->type() == QEvent::Show) {
        activateWindow();
        setFocus(Qt::OtherFocusReason);
    }
    return QWidget::event(event);
}

void frmMinPD::keyPressEvent(QKeyEvent* event)
{
    // As a click does; F6 swapped the main window for the strip and swaps it back.
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Space:
    case Qt::Key_F6:
        Form_Click();
        return;
    default:
        QWidget::keyPressEvent(event);
    }
}

bool frmMinPD::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == lblMin && event->type() == QEvent::MouseButtonRelease &&
        isClick(static_cast<QMouseEvent*>(event), lblMin)) {
        lblMin_Click();
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

void frmMinPD::mouseReleaseEvent(QMouseEvent* event)
{
    if (isClick(event, this)) {
        Form_Click();
        return;
    }
    QWidget::mouseReleaseEvent(event);
}

void frmMinPD::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    const int designWidth = UiLook::px(1500);
    if (width() <= designWidth) {
        painter.drawPixmap(rect(), m_background);
        return;
    }
    // Widened for a break's text: the letters and the field's ends as drawn, the field's
    // middle stretched.
    // The picture's pixels for one pixel of the design's width.
    const qreal scale = qreal(m_background.width()) / designWidth;
    const int left = designWidth * 2 / 5;
    const int right = designWidth / 10;
    const auto source = [&](qreal from, qreal to) {
        return QRectF(from * scale, 0, (to - from) * scale, m_background.height());
    };
    painter.drawPixmap(QRectF(0, 0, left, height()), m_background, source(0, left));
    painter.drawPixmap(QRectF(left, 0, width() - left - right, height()), m_background,
                       source(left, designWidth - right));
    painter.drawPixmap(QRectF(width() - right, 0, right, height()), m_background,
                       source(designWidth - right, designWidth));
}
