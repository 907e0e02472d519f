#pragma once

#include "overview/monthfigures.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>
#include <optional>
#include <utility>

// The monthly sheet to hand in and sign: one row for each calendar day with the day's work, each
// record's arrival and departure on a line of its own, the month's figures and the law's check
// under them. Texts only: the page is drawn from them.
struct Timesheet
{
    struct Line
    {
        QString arrival;
        QString departure; // "06:00 (08.04.)" when it ends on a later day
    };

    struct Day
    {
        QDate date;
        QString weekday; // "Po"
        QString holiday; // the holiday's name in the act, empty on other days
        bool restDay = false;
        QList<Line> records;
        // The day's work, empty on a day without a record.
        QString breaks; // "0:45", or "0:30 (plán)" for the break assumed
        QString work;
        QString overtime;
        QString night;
        QStringList absences; // "Dovolená 8:00"

        qsizetype lineCount() const { return std::max<qsizetype>(1, records.size()); }
    };

    // Who the sheet is of: the name, and where set the employer and the personal number.
    struct Header
    {
        QString person;
        QString employer;
        QString personalNumber;
    };

    int year = 0;
    int month = 0;
    Header header;
    QString period; // "Březen 2026"
    QList<Day> days;
    WorkMonth work;
    QList<LawFinding> findings;
    std::optional<RunningBalance> running;
    QDate printedOn;

    static QString title() { return QStringLiteral("Výkaz pracovní doby"); }
    // The records of the month in the listing's order with the month's work; a record dated
    // outside the month gets a row of its own after the month's days.
    static Timesheet of(int year, int month, const QList<AttendanceRecord>& records,
                        const MonthWork& work, const std::optional<RunningBalance>& running,
                        const Header& header, const QDate& today);
    // The figures under the rows, each caption with its value.
    QList<std::pair<QString, QString>> summary() const;
    // The section after the figures: its heading and one line a finding.
    QString warningsTitle() const;
    QStringList warnings() const;
};

// "Březen 2026"
QString monthAndYear(int month, int year);
// The text of an absence in a listing or a sheet: "Dovolená 8:00".
QString absenceText(const Absence& absence);
// A departure's time, with its date when it is not the day's: "06:00 (08.04.)".
QString departureText(Datum departure, const QDate& day);
