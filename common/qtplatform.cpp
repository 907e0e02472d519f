#include "common/qtplatform.h"

#include "common/x11frame.h"

#include <QApplication>
#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QFontMetrics>
#include <QGridLayout>
#include <QInputDialog>
#include <QLabel>
#include <QLibraryInfo>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QSpacerItem>
#include <QThread>
#include <QTimer>
#include <QUrl>

#include <algorithm>

namespace {

// The room the window manager's title bar needs: its face is its own, often larger and bold,
// so the title is measured generously, with the icon and the buttons beside it.
int titleBarWidth(const QWidget& box)
{
    QFont face = box.font();
    face.setBold(true);
    face.setPointSizeF(face.pointSizeF() * 1.4);
    return QFontMetrics(face).horizontalAdvance(box.windowTitle()) + 120;
}

// A box centred on a window at the screen's edge would put its title bar off the screen; the
// whole frame is kept on it.
void keepFrameOnScreen(QWidget& box)
{
    const QScreen* screen = box.screen();
    if (!screen || !box.isVisible())
        return;
    const QRect area = screen->availableGeometry();
    if (QGuiApplication::platformName() == QLatin1String("xcb") &&
        X11Frame::keepOnScreen(box, area))
        return;
    const QRect frame = box.frameGeometry();
    const QPoint to = X11Frame::inside(frame, area);
    if (to != frame.topLeft())
        box.move(to); // a window's position is its frame's
}

// The frame comes with the first show, sometimes a moment later.
void keepOnScreenWhenShown(QWidget& box)
{
    for (const int ms : {0, 100, 300})
        QTimer::singleShot(ms, &box, [&box] { keepFrameOnScreen(box); });
}

} // namespace

bool QtPlatform::installCzechQtTexts()
{
    if (!m_qtTexts.load(QStringLiteral("qtbase_cs"),
                        QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        return false;
    return QCoreApplication::installTranslator(&m_qtTexts);
}

QWidget* QtPlatform::boxOwner() const
{
    // A box that comes while another stands (a tick behind a box) belongs to that box: under
    // the main window, which that box blocks, it would never be drawn.
    if (QWidget* standing = QApplication::activeModalWidget())
        return standing;
    return m_owner;
}

Platform::Answer QtPlatform::showMessageBox(const QString& text, const QString& title, Icon icon,
                                            Buttons buttons)
{
    // Before the event loop runs (inside the start-up), a box would run a loop of its own that
    // a shutdown cannot end for good. A box that only informs waits until the loop runs.
    if (buttons == Buttons::Ok && QThread::currentThread()->loopLevel() == 0) {
        if (m_waiting.isEmpty())
            QTimer::singleShot(0, qApp, [this] { showWaitingBoxes(); });
        m_waiting.append({text, title, icon});
        return Answer::Ok;
    }
    return showBox(text, title, icon, buttons);
}

Platform::Answer QtPlatform::showBox(const QString& text, const QString& title, Icon icon,
                                     Buttons buttons)
{
    QMessageBox box(boxOwner());
    box.setWindowTitle(title);
    box.setText(text);
    switch (icon) {
    case Icon::Stop:
        box.setIcon(QMessageBox::Critical);
        break;
    case Icon::Question:
        box.setIcon(QMessageBox::Question);
        break;
    case Icon::Exclamation:
        box.setIcon(QMessageBox::Warning);
        break;
    case Icon::Information:
        box.setIcon(QMessageBox::Information);
        break;
    case Icon::None:
        box.setIcon(QMessageBox::NoIcon);
        break;
    }
    struct Choice
    {
        QString caption;
        Answer answer;
        QMessageBox::ButtonRole role;
    };
    QList<Choice> choices;
    switch (buttons) {
    case Buttons::OkCancel:
        choices = {{"OK", Answer::Ok, QMessageBox::AcceptRole},
                   {"Storno", Answer::Cancel, QMessageBox::RejectRole}};
        break;
    case Buttons::YesNo:
        // Roles that give the box no escape button: Escape and the close button do nothing,
        // only an answer ends it.
        choices = {{"Ano", Answer::Yes, QMessageBox::ActionRole},
                   {"Ne", Answer::No, QMessageBox::ActionRole}};
        break;
    case Buttons::YesNoCancel:
        choices = {{"Ano", Answer::Yes, QMessageBox::YesRole},
                   {"Ne", Answer::No, QMessageBox::NoRole},
                   {"Storno", Answer::Cancel, QMessageBox::RejectRole}};
        break;
    case Buttons::Ok:
        choices = {{"OK", Answer::Ok, QMessageBox::AcceptRole}};
        break;
    }
    QList<QPushButton*> pushButtons;
    for (const Choice& c : choices)
        pushButtons << box.addButton(c.caption, c.role);
    box.setDefaultButton(pushButtons.first());
    if (buttons != Buttons::YesNo)
        box.setEscapeButton(pushButtons.last());
    box.setWindowFlag(Qt::WindowStaysOnTopHint);
    // The box sizes itself to its layout: a spacer as wide as the title bar widens it.
    if (auto* grid = qobject_cast<QGridLayout*>(box.layout())) {
        const QMargins margins = grid->contentsMargins();
        grid->addItem(new QSpacerItem(titleBarWidth(box) - margins.left() - margins.right(), 0,
                                      QSizePolicy::Minimum, QSizePolicy::Minimum),
                      grid->rowCount(), 0, 1, grid->columnCount());
    }
    keepOnScreenWhenShown(box);
    box.exec();
    const int index = pushButtons.indexOf(qobject_cast<QPushButton*>(box.clickedButton()));
    return index >= 0 ? choices[index].answer : choices.last().answer;
}

void QtPlatform::showWaitingBoxes()
{
    // One after the other, in the order they came.
    while (!m_waiting.isEmpty()) {
        const WaitingBox box = m_waiting.takeFirst();
        if (!systemClosing())
            showBox(box.text, box.title, box.icon, Buttons::Ok);
    }
}

QString QtPlatform::showInputBox(const QString& prompt, const QString& title,
                                 const QString& defaultText)
{
    QInputDialog dialog(boxOwner());
    dialog.setWindowTitle(title);
    dialog.setLabelText(prompt);
    dialog.setTextValue(defaultText);
    dialog.setOkButtonText(QStringLiteral("OK"));
    dialog.setCancelButtonText(QStringLiteral("Storno"));
    dialog.setWindowFlag(Qt::WindowStaysOnTopHint);
    // A long prompt wraps rather than widening the box across the screen.
    // and never narrower than the title.
    if (auto* label = dialog.findChild<QLabel*>()) {
        label->setWordWrap(true);
        const QMargins margins = dialog.layout() ? dialog.layout()->contentsMargins() : QMargins();
        label->setMinimumWidth(
            std::max(360, titleBarWidth(dialog) - margins.left() - margins.right()));
    }
    keepOnScreenWhenShown(dialog);
    if (dialog.exec() != QDialog::Accepted)
        return QString();
    return dialog.textValue();
}

bool QtPlatform::boxStanding() const
{
    return QApplication::activeModalWidget() != nullptr;
}

void QtPlatform::beep()
{
    QApplication::beep();
}

bool QtPlatform::openDocument(const QString& pathOrAddress)
{
    // A path is a file, never an address: one that does not exist cannot be opened, and the
    // caller must hear so (the system would accept it as an address and fail unseen).
    const QUrl address(pathOrAddress);
    if (QDir::isAbsolutePath(pathOrAddress) || address.scheme().isEmpty())
        return QFileInfo::exists(pathOrAddress) &&
               QDesktopServices::openUrl(QUrl::fromLocalFile(pathOrAddress));
    return address.isValid() && QDesktopServices::openUrl(address);
}
