#pragma once

#include "common/datum.h"
#include "common/meal.h"
#include "common/moment.h"
#include "settings/ownsettings.h"

#include <QList>
#include <QString>
#include <optional>

// The day's working values and the arithmetic of the tick: when the end, the warnings, the
// meals and the custom reminder are due. The end, the warnings and the custom reminder are
// moments of real time; the meals are times of the wall clock. No window, no clock of its own.
class Workday
{
public:
    // The reminders one tick raises, in this order: a warning (with its beep), the meals,
    // the custom reminder.
    struct Reminders
    {
        bool warning = false;
        QList<Meal> meals;
        bool custom = false;
    };
    // What one tick must show and do.
    struct TickDue
    {
        QString countdown;               // lblTimer and the mini window's lblMin
        std::optional<QString> overtime; // lblNastPD(3) while going on past the end
        // Ask the end question, then hand the answer to answerEnd(); the reminders wait.
        bool askEnd = false;
        Reminders reminders;
    };

    // One tick at `now`. While the end question stands, a tick only refreshes the
    // countdowns, so that one crossing of the end asks once.
    TickDue tick(const QDateTime& now);
    // The answer to the end question: going on past the end gives the rest of that tick's
    // reminders; otherwise the day is over and nothing more is due.
    Reminders answerEnd(bool goOn, const QDateTime& now);
    // The question could not be put now (another box stands): the next tick asks it.
    void postponeEnd() { m_asking = false; }

    // Everything a start-up at `now` rebuilds from the settings: the flags, the arrival by the
    // mode, the end, the reminder moments and the tick period. vlastni is the VNS time.
    void prepare(const OwnSettings& settings, Datum vlastni, const QDateTime& now);
    // After a sleep: of the warnings whose moments passed while the computer slept, only the
    // last one is still due.
    void skipWarningsPassedBy(Moment now);
    // The day's breaks beyond the planned one: the end, the warnings and the custom reminder
    // come this many seconds later than the arrival and the settings alone make them.
    void moveByBreaks(qint64 seconds);
    qint64 breakShift() const { return m_breakShift; }

    // The distance to the end in real time, counting up once it has passed; modulo 24 hours.
    QString countdownText(const QDateTime& now) const;
    // The length of the working time as a time of day; wraps past midnight.
    QString workingTimeText() const;
    // The end on the wall clock.
    Datum endOnTheWallClock() const { return VN ? VN->toLocal() : Datum(); }

    bool endDue(Moment now) const;
    // True once the person chose to go on working past the end.
    bool overtime() const { return PRESCAS; }
    void goOnWorking() { PRESCAS = true; }
    // True when a warning is due; moves the schedule to the next one.
    bool takeWarning(Moment now);
    // True when the meal's reminder is due; marks it raised. timeOfDay is on the zero date.
    bool takeMeal(Meal meal, Datum timeOfDay);
    bool takeCustom(Moment now);

    OwnSettings settings;
    Datum FirstDate;          // the arrival in force, on the wall clock, to the minute
    Moment arrival;           // FirstDate as a moment
    std::optional<Moment> VN; // the end; empty until the first start-up
    Datum Obed, Svac1, Vecer;
    bool ID_Obed = false, ID_Svac1 = false, ID_Vecer = false, ID_Vlastni = false;
    Datum Vlastni;
    Moment VlastniUp;
    bool PRESCAS = false;
    double Interval = 0.0;
    quint8 Upoz = 0;
    Moment Casovac;
    int minutes = 0;         // M, the working time in minutes
    int timerIntervalMs = 0; // 0: no tick at all
    QString modeLetter;      // kept when the mode is none of the three

private:
    Reminders remindersDue(const QDateTime& now);
    Moment warningMoment(int warningsLeft) const
    {
        return VN->addMinutes(-Interval * warningsLeft);
    }
    bool takeSpan(bool& raised, Datum moment, Datum at);
    bool takeSpan(bool& raised, Moment moment, Moment at);

    bool m_asking = false;
    qint64 m_breakShift = 0;
};
