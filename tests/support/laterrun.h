#pragma once

#include <QString>

// The settings a later run finds: start mode `startMode` (ZAC), the calendar off, a system
// start at 06:50, the last start-up on 4 March at 08:00, an own time of 4 March 07:00, the
// last departure recorded; `more` is appended (further sections).
inline QString laterRun(const QString& startMode, const QString& more = QString())
{
    return QStringLiteral(
               "[Ns]\nP\\V=Ano\nDPD=08:30:00\nPOP=3\nDOP=5\nPRED=15\nOBED=11:30:00\n"
               "SVAC=09:30:00\nVECE=17:00:00\nZAC=%1\nJMN=Ne\nVNS=09:15\nPOH=09:30\nPOH1=00:30\n"
               "WIN=05.03.2002 06:50\nPRG=04.03.2002 08:00\nVLS=04.03.2002 07:00\n[Mi]\nMi=0\n"
               "Reg=Ano\n%2")
        .arg(startMode, more);
}

inline QString laterRun(int startMode)
{
    return laterRun(QString::number(startMode));
}
