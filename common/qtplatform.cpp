#include "common/qtplatform.h"

#include <QApplication>
#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QInputDialog>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QThread>
#include <QTimer>
#include <QUrl>

#include <time.h>

QDateTime QtPlatform::now() const
{
    return QDateTime::currentDateTime();
}

qint64 QtPlatform::millisecondsSinceBoot() const
{
    timespec ts{};
    // Counts suspended time too, as the system-start counter did.
    if (clock_gettime(CLOCK_BOOTTIME, &ts) != 0)
        clock_gettime(CLOCK_MONOTONIC, &ts);
    return qint64(ts.tv_sec) * 1000 + ts.tv_nsec / 1000000;
}

QString QtPlatform::temporaryFolder() const
{
    return QDir::tempPath();
}

QString QtPlatform::programFolder() const
{
    return QCoreApplication::applicationDirPath();
}

QWidget* QtPlatform::boxOwner() const
{
    // A box that comes while another stands (a tick behind a box) belongs to that box: under
    // the main window, which that box blocks, it would never be drawn.
    if (QWidget* standing = QApplication::activeModalWidget())
        return standing;
    return m_owner;
}

int QtPlatform::messageBox(const QString& text, const QString& title, int style)
{
    if (systemClosing())
        return Ok;
    // Before the event loop runs (inside the start-up), a box would run a loop of its own that
    // a shutdown cannot end for good. A box that only informs waits until the loop runs.
    if ((style & 0x7) == 0 && QThread::currentThread()->loopLevel() == 0) {
        if (m_waiting.isEmpty())
            // A timer rather than a posted event: a box run from inside the delivery of a
            // posted event never gets the boxes that come behind it drawn.
            QTimer::singleShot(1, qApp, [this] { showWaitingBoxes(); });
        m_waiting.append({text, title, style});
        return Ok;
    }
    QMessageBox box(boxOwner());
    box.setWindowTitle(title);
    box.setText(text);
    switch (style & 0x70) {
    case 16:
        box.setIcon(QMessageBox::Critical);
        break;
    case 32:
        box.setIcon(QMessageBox::Question);
        break;
    case 48:
        box.setIcon(QMessageBox::Warning);
        break;
    case 64:
        box.setIcon(QMessageBox::Information);
        break;
    default:
        box.setIcon(QMessageBox::NoIcon);
        break;
    }
    struct Choice
    {
        QString caption;
        int answer;
        QMessageBox::ButtonRole role;
    };
    QList<Choice> choices;
    switch (style & 0x7) {
    case 1:
        choices = {{"OK", Ok, QMessageBox::AcceptRole},
                   {"Storno", Cancel, QMessageBox::RejectRole}};
        break;
    case 4:
        // Roles that give the box no escape button: Escape and the close button do nothing,
        // only an answer ends it.
        choices = {{"Ano", Yes, QMessageBox::ActionRole}, {"Ne", No, QMessageBox::ActionRole}};
        break;
    case 3:
        choices = {{"Ano", Yes, QMessageBox::YesRole},
                   {"Ne", No, QMessageBox::NoRole},
                   {"Storno", Cancel, QMessageBox::RejectRole}};
        break;
    default:
        choices = {{"OK", Ok, QMessageBox::AcceptRole}};
        break;
    }
    QList<QPushButton*> buttons;
    for (const Choice& c : choices)
        buttons << box.addButton(c.caption, c.role);
    box.setDefaultButton(buttons.first());
    if ((style & 0x7) != 4)
        box.setEscapeButton(buttons.last());
    box.setWindowFlag(Qt::WindowStaysOnTopHint);
    box.exec();
    const int index = buttons.indexOf(qobject_cast<QPushButton*>(box.clickedButton()));
    return index >= 0 ? choices[index].answer : choices.last().answer;
}

void QtPlatform::showWaitingBoxes()
{
    // One after the other, in the order they came.
    while (!m_waiting.isEmpty()) {
        const WaitingBox box = m_waiting.takeFirst();
        messageBox(box.text, box.title, box.style);
    }
}

QString QtPlatform::inputBox(const QString& prompt, const QString& title,
                             const QString& defaultText)
{
    if (systemClosing())
        return QString();
    QInputDialog dialog(boxOwner());
    dialog.setWindowTitle(title);
    dialog.setLabelText(prompt);
    dialog.setTextValue(defaultText);
    dialog.setOkButtonText(QStringLiteral("OK"));
    dialog.setCancelButtonText(QStringLiteral("Storno"));
    dialog.setWindowFlag(Qt::WindowStaysOnTopHint);
    // A long prompt wraps rather than widening the box across the screen.
    if (auto* label = dialog.findChild<QLabel*>()) {
        label->setWordWrap(true);
        label->setMinimumWidth(360);
    }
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
