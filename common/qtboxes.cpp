#include "common/qtboxes.h"

#include "common/x11frame.h"

#include <QApplication>
#include <QFontMetrics>
#include <QGridLayout>
#include <QInputDialog>
#include <QLabel>
#include <QLibraryInfo>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QSpacerItem>
#include <QThread>
#include <QTimer>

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

bool QtBoxes::installCzechQtTexts()
{
    if (!m_qtTexts.load(QStringLiteral("qtbase_cs"),
                        QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        return false;
    return QCoreApplication::installTranslator(&m_qtTexts);
}

QWidget* QtBoxes::boxOwner() const
{
    // A box that comes while another stands (a tick behind a box) belongs to that box: under
    // the main window, which that box blocks, it would never be drawn.
    if (QWidget* standing = QApplication::activeModalWidget())
        return standing;
    return m_owner;
}

namespace {

struct Choice
{
    QString caption;
    Boxes::Answer answer;
    QMessageBox::ButtonRole role;
};

QList<Choice> choicesOf(Boxes::Buttons buttons)
{
    using Answer = Boxes::Answer;
    switch (buttons) {
    case Boxes::Buttons::OkCancel:
        return {{"OK", Answer::Ok, QMessageBox::AcceptRole},
                {"Storno", Answer::Cancel, QMessageBox::RejectRole}};
    case Boxes::Buttons::YesNo:
        // Roles that give the box no escape button: Escape and the close button do nothing,
        // only an answer ends it.
        return {{"Ano", Answer::Yes, QMessageBox::ActionRole},
                {"Ne", Answer::No, QMessageBox::ActionRole}};
    case Boxes::Buttons::YesNoCancel:
        return {{"Ano", Answer::Yes, QMessageBox::YesRole},
                {"Ne", Answer::No, QMessageBox::NoRole},
                {"Storno", Answer::Cancel, QMessageBox::RejectRole}};
    case Boxes::Buttons::OkOrWork:
        return {{"OK", Answer::Ok, QMessageBox::AcceptRole},
                {QStringLiteral("Byla to práce"), Answer::No, QMessageBox::ActionRole}};
    case Boxes::Buttons::Ok:
        break;
    }
    return {{"OK", Answer::Ok, QMessageBox::AcceptRole}};
}

// What Escape and the close button answer: the last choice, but for a break kept unless the
// person says it was work.
qsizetype escapeChoice(Boxes::Buttons buttons)
{
    return buttons == Boxes::Buttons::OkOrWork ? 0 : choicesOf(buttons).size() - 1;
}

QMessageBox::Icon iconOf(Boxes::Icon icon)
{
    switch (icon) {
    case Boxes::Icon::Stop:
        return QMessageBox::Critical;
    case Boxes::Icon::Question:
        return QMessageBox::Question;
    case Boxes::Icon::Exclamation:
        return QMessageBox::Warning;
    case Boxes::Icon::Information:
        return QMessageBox::Information;
    case Boxes::Icon::None:
        break;
    }
    return QMessageBox::NoIcon;
}

// Fills the box: its texts, icon, Czech buttons, kept on top and on the screen.
void prepare(QMessageBox& box, const QString& text, const QString& title, Boxes::Icon icon,
             Boxes::Buttons buttons)
{
    box.setWindowTitle(title);
    box.setText(text);
    box.setIcon(iconOf(icon));
    QList<QPushButton*> pushButtons;
    for (const Choice& c : choicesOf(buttons)) {
        QPushButton* button = box.addButton(c.caption, c.role);
        button->setAccessibleName(c.caption);
        pushButtons << button;
    }
    box.setDefaultButton(pushButtons.first());
    if (buttons != Boxes::Buttons::YesNo)
        box.setEscapeButton(pushButtons.at(escapeChoice(buttons)));
    box.setWindowFlag(Qt::WindowStaysOnTopHint);
    // The box sizes itself to its layout: a spacer as wide as the title bar widens it.
    if (auto* grid = qobject_cast<QGridLayout*>(box.layout())) {
        const QMargins margins = grid->contentsMargins();
        grid->addItem(new QSpacerItem(titleBarWidth(box) - margins.left() - margins.right(), 0,
                                      QSizePolicy::Minimum, QSizePolicy::Minimum),
                      grid->rowCount(), 0, 1, grid->columnCount());
    }
    keepOnScreenWhenShown(box);
}

Boxes::Answer answerOf(const QMessageBox& box, Boxes::Buttons buttons)
{
    const QList<Choice> choices = choicesOf(buttons);
    const QList<QAbstractButton*> shown = box.buttons();
    for (const Choice& c : choices)
        for (QAbstractButton* button : shown)
            if (button == box.clickedButton() && button->text() == c.caption)
                return c.answer;
    return choices.at(escapeChoice(buttons)).answer;
}

void prepare(QInputDialog& dialog, const QString& prompt, const QString& title,
             const QString& defaultText)
{
    dialog.setWindowTitle(title);
    dialog.setLabelText(prompt);
    dialog.setTextValue(defaultText);
    dialog.setOkButtonText(QStringLiteral("OK"));
    dialog.setCancelButtonText(QStringLiteral("Storno"));
    dialog.setWindowFlag(Qt::WindowStaysOnTopHint);
    // A long prompt wraps rather than widening the box across the screen, and never
    // narrower than the title.
    if (auto* label = dialog.findChild<QLabel*>()) {
        label->setWordWrap(true);
        const QMargins margins = dialog.layout() ? dialog.layout()->contentsMargins() : QMargins();
        label->setMinimumWidth(
            std::max(360, titleBarWidth(dialog) - margins.left() - margins.right()));
    }
    if (auto* edit = dialog.findChild<QLineEdit*>())
        edit->setAccessibleName(prompt);
    keepOnScreenWhenShown(dialog);
}

// The property of an open box that stands beside the main window rather than modal to it.
constexpr auto modelessBox = "tikovecModeless";

bool beforeTheEventLoop()
{
    return QThread::currentThread()->loopLevel() == 0;
}

} // namespace

Boxes::Answer QtBoxes::showMessageBox(const QString& text, const QString& title, Icon icon,
                                      Buttons buttons)
{
    // Before the event loop runs (inside the start-up), a box would run a loop of its own that
    // a shutdown cannot end for good. A box that only informs stands without waiting.
    if (buttons == Buttons::Ok && beforeTheEventLoop()) {
        openMessageBox(text, title, icon, buttons);
        return Answer::Ok;
    }
    QMessageBox box(boxOwner());
    prepare(box, text, title, icon, buttons);
    box.exec();
    return answerOf(box, buttons);
}

QString QtBoxes::showInputBox(const QString& prompt, const QString& title,
                              const QString& defaultText)
{
    QInputDialog dialog(boxOwner());
    prepare(dialog, prompt, title, defaultText);
    if (dialog.exec() != QDialog::Accepted)
        return QString();
    return dialog.textValue();
}

void QtBoxes::showOpenMessageBox(BoxId id, const QString& text, const QString& title, Icon icon,
                                 Buttons buttons)
{
    showWhenTheLoopRuns(id, [this, id, text, title, icon, buttons] {
        auto* box = new QMessageBox(m_owner);
        box->setAttribute(Qt::WA_DeleteOnClose);
        // A break's box asks nothing that must be answered: left standing, the break stands,
        // and the main window goes on taking its keys beside it.
        if (buttons == Buttons::OkOrWork) {
            box->setWindowModality(Qt::NonModal); // a message box is modal from the start
            box->setProperty(modelessBox, true);
        }
        prepare(*box, text, title, icon, buttons);
        QObject::connect(box, &QDialog::finished, box, [this, id, box, buttons] {
            m_shown.take(id);
            openBoxAnswered(id, answerOf(*box, buttons));
        });
        return box;
    });
}

void QtBoxes::showOpenInputBox(BoxId id, const QString& prompt, const QString& title,
                               const QString& defaultText)
{
    showWhenTheLoopRuns(id, [this, id, prompt, title, defaultText] {
        auto* dialog = new QInputDialog(m_owner);
        dialog->setAttribute(Qt::WA_DeleteOnClose);
        prepare(*dialog, prompt, title, defaultText);
        QObject::connect(dialog, &QDialog::finished, dialog, [this, id, dialog](int result) {
            m_shown.take(id);
            if (result == QDialog::Accepted)
                openBoxAnswered(id, Answer::Ok, dialog->textValue());
            else
                openBoxAnswered(id, Answer::Cancel);
        });
        return dialog;
    });
}

void QtBoxes::showWhenTheLoopRuns(BoxId id, std::function<QDialog*()> make)
{
    const auto show = [this, id, make] {
        if (!m_waiting.removeOne(id))
            return; // closed before it came up
        QDialog* dialog = make();
        m_shown.insert(id, dialog);
        // Below the main window rather than over it: the countdown stays in sight while the
        // box stands.
        if (m_owner && m_owner->isVisible() && m_owner->screen()) {
            dialog->adjustSize();
            const QRect owner = m_owner->frameGeometry();
            // The box's frame will be as wide as the main window's.
            const QMargins frame(m_owner->geometry().left() - owner.left(),
                                 m_owner->geometry().top() - owner.top(),
                                 owner.right() - m_owner->geometry().right(),
                                 owner.bottom() - m_owner->geometry().bottom());
            const QRect wanted =
                QRect(QPoint(owner.center().x() - dialog->width() / 2, owner.bottom() + 1),
                      dialog->size())
                    .marginsAdded(frame);
            const QPoint to = X11Frame::inside(wanted, m_owner->screen()->availableGeometry());
            dialog->move(to);
        }
        // Modal to the main window alone: the day's clock and its other windows run on.
        if (dialog->property(modelessBox).toBool())
            dialog->show();
        else
            dialog->open();
    };
    m_waiting.append(id);
    // A box before the event loop runs would come up before the main window it belongs to.
    if (beforeTheEventLoop())
        QTimer::singleShot(0, qApp, show);
    else
        show();
}

void QtBoxes::hideOpenBox(BoxId id)
{
    m_waiting.removeOne(id);
    const QPointer<QDialog> dialog = m_shown.take(id);
    if (!dialog)
        return;
    QObject::disconnect(dialog, &QDialog::finished, dialog, nullptr);
    // Not close(): a box without an escape button ignores it and would stay, modal to the
    // main window, answering nobody. Hidden, the box lets go of the main window at once.
    dialog->hide();
    dialog->deleteLater();
}

bool QtBoxes::boxStanding() const
{
    return Boxes::boxStanding() || QApplication::activeModalWidget() != nullptr;
}
