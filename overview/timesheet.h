#pragma once

#include "overview/monthfigures.h"

#include <QDate>
#include <QList>
#include <QString>
#include <optional>
#include <utility>

// The monthly sheet to hand in and sign: one row for each calendar day, each record and each
// absence of the day on a line of its own, and the month's figures under them. Texts only: the
// page is drawn from them.
struct Timesheet
{
    struct Line
    {
        QString arrival;
        QString departure;
        QString length;
        QString overtime;
        QString night;
        QString absence; // "Dovolená 8:00" on an absence's line, empty on a record's
    };

    struct Day
    {
        QDate date;
        QString weekday; // "Po"
        QString holiday; // the holiday's name, empty on other days
        bool restDay = false;
        QList<Line> lines;
    };

    int year = 0;
    int month = 0;
    QString person;
    QString period; // "Březen 2026"
    QList<Day> days;
    MonthFigures figures;
    std::optional<RunningBalance> running;
    QDate printedOn;

    static QString title() { return QStringLiteral("Výkaz pracovní doby"); }
    // records and absences of the month's label in that year; a record dated outside the
    // month gets a row of its own after the month's days.
    static Timesheet of(int year, int month, const QList<AttendanceRecord>& records,
                        const QList<Absence>& absences, const MonthFigures& figures,
                        const std::optional<RunningBalance>& running, const QString& person,
                        const QDate& today);
    // The figures under the rows, each caption with its value.
    QList<std::pair<QString, QString>> summary() const;
};

// "Březen 2026"
QString monthAndYear(int month, int year);
// The text of an absence in a listing or a sheet: "Dovolená 8:00".
QString absenceText(const Absence& absence);
