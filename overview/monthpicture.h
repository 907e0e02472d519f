#pragma once

#include "db/attendancerecord.h"
#include "overview/workfigures.h"

#include <QList>
#include <QString>
#include <array>
#include <optional>

// What the picture of a month draws, worked out from the records of its label and the breaks:
// one column a calendar day with its work, the shift, the running overtime and the plan spread
// over the working days, counted as the month's figures count them. All amounts in minutes.
struct MonthPicture
{
    enum class DayKind
    {
        Working,
        Saturday,
        Sunday,
        Holiday
    };

    // One stretch of the day's work between its recorded breaks, stacked in the day's bar, with
    // the work it counts (less the break assumed in it).
    struct Piece
    {
        Datum arrival;
        Datum departure;
        qint64 minutes = 0;
    };

    struct Day
    {
        int day = 0;
        DayKind kind = DayKind::Working;
        QList<Piece> pieces;
        qint64 minutes = 0;  // the day's work, all its records
        qint64 overtime = 0; // the day's work beyond its shift
        qint64 breaks = 0;
        bool breakAssumed = false;
        qint64 runningOvertime = 0; // the month's overtime to the end of this day
        qint64 workedSoFar = 0;     // the month's hours to the end of this day
        qint64 plannedSoFar = 0;    // the plan's hours to the end of this day, with a plan
    };

    int year = 0;
    int month = 0; // 1-12; 0 when the label names no month
    QList<Day> days;
    qint64 dayLength = 0;       // the shift: DPD less the planned break
    std::optional<qint64> plan; // the month's planned hours
    QList<int> otherYears;      // years of the label's records that are not drawn
    int daysWorked = 0;
    qint64 workedMinutes = 0;
    qint64 overtimeMinutes = 0;

    // The year drawn of a label's records: that of the latest record, or the current year
    // when there is none.
    static int drawnYear(const QList<AttendanceRecord>& records, int currentYear);
    // The records of `year` alone; the others only give their years.
    static MonthPicture of(const QList<AttendanceRecord>& records, const QList<TimeSpan>& breaks,
                           int month, int year, const WorkRules& rules, std::optional<qint64> plan);

    QString title() const;
    // A sentence for a screen reader with the month's figures.
    QString description() const;
    // The day, each record's arrival and departure, the length and the overtime.
    QString tooltip(const Day& day) const;
};

// The twelve months of one year: the work and its overtime of each, the planned hours of the
// month that has a plan.
struct YearPicture
{
    struct Month
    {
        int daysWorked = 0;
        qint64 minutes = 0;
        qint64 overtime = 0;
        std::optional<qint64> plan;
    };

    int year = 0;
    std::array<Month, 12> months{};

    // records[m] are the records of month label m + 1, of any year.
    static YearPicture of(const std::array<QList<AttendanceRecord>, 12>& records,
                          const QList<TimeSpan>& breaks, int year, const WorkRules& rules,
                          int planMonth, std::optional<qint64> plan);

    QString title() const;
    QString description() const;
    QString tooltip(int month) const; // month 1-12
};

// The hours text of minutes, "-" before a loss: "171:05", "-0:30".
QString pictureHours(qint64 minutes);
