#pragma once

#include "common/moment.h"

#include <QDate>
#include <QList>
#include <QSet>
#include <QString>
#include <optional>
#include <utility>

struct AttendanceRecord;
struct Absence;

// A stretch of real time, its start included and its end not.
struct TimeSpan
{
    Moment from;
    Moment to;

    qint64 seconds() const { return from.secondsTo(to); }
    friend bool operator==(const TimeSpan&, const TimeSpan&) = default;
};

// What work is counted against: the day's working time DPD, the break planned within it PRE,
// and the days off. All lengths in minutes.
struct WorkRules
{
    qint64 dayLength = 8 * 60 + 30;
    qint64 plannedBreak = 30;
    QSet<QDate> holidays;

    // The shift: DPD less the planned break.
    qint64 shift() const;
    bool isWeekend(const QDate& date) const;
    bool isHoliday(const QDate& date) const { return holidays.contains(date); }
    bool isWorkingDay(const QDate& date) const;
    // The working days from `first` to `last`, both included.
    int workingDays(const QDate& first, const QDate& last) const;
    // What an absence counts: its hours, or for a whole day the shift of a working day.
    qint64 absenceMinutes(const QDate& day, qint64 minutes, bool wholeDay) const;
    // The public holidays of the years from `firstYear` to `lastYear`.
    static QSet<QDate> holidaysOf(int firstYear, int lastYear);
};

// What the work of some days is counted from, in plain values: each record's presence, the
// breaks, and the absences, each with the day it belongs to.
struct WorkInput
{
    struct Presence
    {
        QDate day;
        TimeSpan span;
    };
    struct Absent
    {
        QDate day;
        QString kind;
        qint64 minutes = 0; // the hours typed; a whole day counts the shift instead
        bool wholeDay = false;
    };

    QList<Presence> presence;
    QList<TimeSpan> breaks;
    QList<Absent> absences;

    // A record's arrival and departure as real time, cut to the minute as the sheet shows them:
    // a time of day alone stands on the record's day, a departure before the arrival is on the
    // next day, and in the hour that the change of summer time repeats the stored length picks
    // the reading. Nothing for a record without a readable span.
    static std::optional<Presence> presenceOf(const AttendanceRecord& record);
    static std::optional<Absent> absentOf(const Absence& absence);
    void add(const AttendanceRecord& record);
    void add(const Absence& absence);
};

// One day as the employer counts it, all in minutes.
struct WorkDay
{
    QDate date;
    bool weekend = false;
    bool holiday = false;
    bool workingDay = false;
    // The union of the day's records: time covered by two of them counts once.
    QList<TimeSpan> presence;
    // The presence less the breaks recorded: the stretches of work as they were done.
    QList<TimeSpan> stretches;
    // The stretches less the break assumed, which lies after six hours of work.
    QList<TimeSpan> work;
    qint64 presenceMinutes = 0;
    qint64 recordedBreakMinutes = 0; // the breaks recorded within the presence
    qint64 breakMinutes = 0;         // the breaks counted: recorded, or PRE where more
    bool breakAssumed = false;       // PRE stands in for breaks not recorded
    qint64 workMinutes = 0;
    qint64 overtimeMinutes = 0; // beyond the shift on a working day, all work on a day off
    qint64 nightMinutes = 0;    // work between 22:00 and 06:00
    qint64 weekendMinutes = 0;  // work that falls on a Saturday or a Sunday
    qint64 holidayMinutes = 0;  // work that falls on a public holiday
    qint64 absenceMinutes = 0;
    bool wholeDayAbsence = false;
    qint64 dueMinutes = 0;                      // the shift of a working day, nothing on a day off
    QList<std::pair<QString, qint64>> absences; // each absence's kind and minutes
    // The work done before the first recorded break began; nothing without one.
    std::optional<qint64> workBeforeFirstBreak;

    bool restDay() const { return !workingDay; }
    // Work and absences against the shift: a day off owes nothing, so it shows no shortfall.
    qint64 differenceMinutes() const { return workMinutes + absenceMinutes - dueMinutes; }
    bool hasWork() const { return !presence.isEmpty(); }
    Moment arrival() const { return presence.first().from; }
    Moment departure() const { return presence.last().to; }

    // The work counted within one of the stretches.
    qint64 workMinutesIn(const TimeSpan& stretch) const;

    // Every day that has a record or an absence, in date order.
    static QList<WorkDay> count(const WorkInput& input, const WorkRules& rules);
};

// The figures of one month for the employer, all in minutes; the totals are the sums of the
// days, so that the sheet adds up by hand. A month of every year has no fund and no balance.
struct WorkMonth
{
    struct AbsenceKind
    {
        QString kind;
        int days = 0; // the days on which it was taken
        qint64 minutes = 0;
    };

    std::optional<int> year; // nothing: the month of every year
    int month = 0;
    QList<WorkDay> days; // the month's days that have a record or an absence
    qint64 workMinutes = 0;
    qint64 overtimeMinutes = 0;
    qint64 nightMinutes = 0;
    qint64 weekendMinutes = 0;
    qint64 holidayMinutes = 0;
    qint64 absenceMinutes = 0;
    QList<AbsenceKind> absenceByKind;  // in the order of Absence::kinds()
    std::optional<qint64> fundMinutes; // the working days times the shift
    // The month still runs: its fund up to today (included); nothing for a past month.
    std::optional<qint64> fundToDateMinutes;
    QDate today;
    // Work and absences less the fund; of the running month, the absences and the fund count
    // up to today, and a month to come has no fund.
    std::optional<qint64> balanceMinutes;

    // The month of `days`, which may hold days outside it.
    static WorkMonth of(std::optional<int> year, int month, QList<WorkDay> days,
                        const WorkRules& rules, const QDate& today);
    // The same figures without their days, counted a day at a time.
    static WorkMonth totalsOf(std::optional<int> year, int month, WorkInput input,
                              const WorkRules& rules, const QDate& today);
    bool isRunning() const;
    // The day of the month, or nothing.
    const WorkDay* day(const QDate& date) const;
};

// "1 den", "2 dny", "5 dní".
QString daysText(int days);
// "Dovolená 5 dní / 40:00".
QString absenceKindText(const WorkMonth::AbsenceKind& kind);
