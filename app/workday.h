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

    // The settings of the last start-up.
    const OwnSettings& settings() const { return m_settings; }
    // The arrival in force, on the wall clock to the minute, and as a moment.
    Datum arrival() const { return FirstDate; }
    Moment arrivalMoment() const { return m_arrival; }
    // The end; nothing until the first start-up.
    std::optional<Moment> end() const { return VN; }
    // The next warning's moment, the minutes between two warnings and how many are still due.
    Moment nextWarning() const { return Casovac; }
    double warningInterval() const { return Interval; }
    int warningsLeft() const { return Upoz; }
    Moment customReminder() const { return VlastniUp; }
    // A meal's time of day, on the zero date.
    Datum mealTime(Meal meal) const;
    // The tick's period; 0 is no tick at all.
    int timerIntervalMs() const { return m_timerIntervalMs; }
    // "W", "P" or "V"; kept from the last start-up when the mode is none of the three.
    QString modeLetter() const { return m_modeLetter; }

private:
    Reminders remindersDue(const QDateTime& now);
    Moment warningMoment(int warningsLeft) const
    {
        return VN->addMinutes(-Interval * warningsLeft);
    }
    bool takeSpan(bool& raised, Datum moment, Datum at);
    bool takeSpan(bool& raised, Moment moment, Moment at);

    OwnSettings m_settings;
    Datum FirstDate;
    Moment m_arrival;
    std::optional<Moment> VN;
    Datum Obed, Svac1, Vecer;
    bool ID_Obed = false, ID_Svac1 = false, ID_Vecer = false, ID_Vlastni = false;
    Datum Vlastni;
    Moment VlastniUp;
    bool PRESCAS = false;
    double Interval = 0.0;
    quint8 Upoz = 0;
    Moment Casovac;
    int m_minutes = 0; // M, the working time in minutes
    int m_timerIntervalMs = 0;
    QString m_modeLetter;
    bool m_asking = false;
    qint64 m_breakShift = 0;
};
