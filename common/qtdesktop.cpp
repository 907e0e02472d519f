#include "common/qtdesktop.h"

#include <QApplication>
#include <QDesktopServices>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QUrl>

void QtDesktop::beep()
{
    QApplication::beep();
}

bool QtDesktop::openDocument(const QString& pathOrAddress, std::function<void()> failedLater)
{
    // A path is a file, never an address: one that does not exist cannot be opened, and the
    // caller must hear so (the system would accept it as an address and fail unseen).
    const QUrl address(pathOrAddress);
    if (!QDir::isAbsolutePath(pathOrAddress) && !address.scheme().isEmpty())
        return address.isValid() && QDesktopServices::openUrl(address);
    if (!QFileInfo::exists(pathOrAddress))
        return false;
    const QString opener = QStandardPaths::findExecutable(QStringLiteral("xdg-open"));
    if (opener.isEmpty())
        return QDesktopServices::openUrl(QUrl::fromLocalFile(pathOrAddress));
    // The desktop's opener says by its exit code that no program takes the document, which a
    // detached start never hears. Not owned: a viewer that outlives the program is not ended
    // with it.
    auto* process = new QProcess;
    process->setWorkingDirectory(QDir::currentPath());
    process->setStandardOutputFile(QProcess::nullDevice());
    process->setStandardErrorFile(QProcess::nullDevice());
    QElapsedTimer started;
    started.start();
    const auto ended = [process, failedLater, started](bool failed) {
        // A viewer run in the foreground may end with any code long after it came up.
        if (failed && failedLater && started.elapsed() < 10000)
            failedLater();
        process->deleteLater();
    };
    QObject::connect(process, &QProcess::finished, process,
                     [ended](int code, QProcess::ExitStatus status) {
                         ended(status != QProcess::NormalExit || code != 0);
                     });
    QObject::connect(process, &QProcess::errorOccurred, process,
                     [ended](QProcess::ProcessError error) {
                         if (error == QProcess::FailedToStart)
                             ended(true);
                     });
    process->start(opener, {pathOrAddress});
    return true;
}
