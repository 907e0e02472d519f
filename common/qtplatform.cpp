#include "common/qtplatform.h"

#include <QApplication>
#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QInputDialog>
#include <QMessageBox>
#include <QPushButton>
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

int QtPlatform::messageBox(const QString& text, const QString& title, int style)
{
    if (systemClosing())
        return Ok;
    QMessageBox box(m_owner);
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
        choices = {{"Ano", Yes, QMessageBox::YesRole}, {"Ne", No, QMessageBox::NoRole}};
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
    box.setEscapeButton(buttons.last());
    box.setWindowFlag(Qt::WindowStaysOnTopHint);
    box.exec();
    const int index = buttons.indexOf(qobject_cast<QPushButton*>(box.clickedButton()));
    return index >= 0 ? choices[index].answer : choices.last().answer;
}

QString QtPlatform::inputBox(const QString& prompt, const QString& title,
                             const QString& defaultText)
{
    if (systemClosing())
        return QString();
    QInputDialog dialog(m_owner);
    dialog.setWindowTitle(title);
    dialog.setLabelText(prompt);
    dialog.setTextValue(defaultText);
    dialog.setOkButtonText(QStringLiteral("OK"));
    dialog.setCancelButtonText(QStringLiteral("Storno"));
    dialog.setWindowFlag(Qt::WindowStaysOnTopHint);
    if (dialog.exec() != QDialog::Accepted)
        return QString();
    return dialog.textValue();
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
