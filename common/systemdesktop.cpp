/*
 * Asks Qt for both folders; the program's one needs an existing QCoreApplication.
 */
#include "common/systemdesktop.h"

#include <QCoreApplication>
#include <QDir>

QString SystemDesktop::temporaryFolder() const
{
    return QDir::tempPath();
}

QString SystemDesktop::programFolder() const
{
    return QCoreApplication::applicationDirPath();
}
