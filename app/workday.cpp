/*
 * Works out the moments of one working day and tells at each tick what has fallen due. prepare()
 * comes first: it takes the arrival by the start mode, derives the end VN and the custom reminder
 * VlastniUp from it and clears what was raised. tick() then reports either the end question or the
 * reminders, and neither while the question waits for answerEnd().
 */
#include "app/workday.h"

void Workday::prepare(const OwnSettings& s, Datum vlastni, const QDateTime& now)
{
    m_settings = s;
    m_asking = false;
    m_breakShift = 0;
    PRESCAS = ID_Obed = ID_Svac1 = ID_Vecer = ID_Vlastni = false;
    Vlastni = vlastni;
    // Working time in whole minutes: 8:30 gives 510, and an arrival at 07:00 then ends at 15:30.
    m_minutes = 60 * s.DPD_v.hour() + s.DPD_v.minute();
    // 32-bit, so a period above 32 s does not overflow.
    m_timerIntervalMs = int(s.DOP_v) * 1000;
    Upoz = s.POP_v;
    // No warnings at all rather than a division by zero.
    Interval = Upoz ? double(s.PRED_v) / Upoz : 0.0;
    Obed = s.OBED_v;
    Svac1 = s.SVAC_v;
    Vecer = s.VECE_v;
    const Datum today = Datum::fromDate(now.date());
    switch (s.ZAC_v) {
    case StartMode::SystemStart:
        FirstDate = s.WIN_v;
        m_modeLetter = QStringLiteral("W");
        break;
    case StartMode::ProgramStart:
        FirstDate = s.PRG_v;
        m_modeLetter = QStringLiteral("P");
        break;
    case StartMode::OwnTime:
        // The own time is a time of day: set on an earlier day, it stands for today's.
        FirstDate = s.VLS_v.datePart() < today ? today + s.VLS_v.timePart() : s.VLS_v;
        m_modeLetter = QStringLiteral("V");
        break;
    case StartMode::Other:
        // FirstDate and m_modeLetter keep the values they had before the call.
        break;
    }
    m_arrival = Moment::ofLocal(FirstDate, Moment::of(now));
    VN = m_arrival.addMinutes(m_minutes);
    VlastniUp = m_arrival.addMinutes(60 * Vlastni.hour() + Vlastni.minute());
    Casovac = warningMoment(Upoz);
}

Workday::TickDue Workday::tick(const QDateTime& now)
{
    TickDue due;
    due.countdown = countdownText(now);
    if (PRESCAS)
        due.overtime = due.countdown;
    if (m_asking)
        return due;
    // The end goes before the reminders: those due at the same tick are left untaken, and
    // answerEnd() looks for them again when work goes on.
    if (endDue(Moment::of(now))) {
        m_asking = true;
        due.askEnd = true;
        return due;
    }
    due.reminders = remindersDue(now);
    return due;
}

Workday::Reminders Workday::answerEnd(bool goOn, const QDateTime& now)
{
    if (!goOn)
        return {}; // the question stays answered for good: the day is over
    m_asking = false;
    goOnWorking();
    return remindersDue(now);
}

Workday::Reminders Workday::remindersDue(const QDateTime& now)
{
    const Moment moment = Moment::of(now);
    Reminders due;
    due.warning = takeWarning(moment);
    const Datum timeOfDay =
        Datum::fromTime(now.time().hour(), now.time().minute(), now.time().second());
    for (const Meal meal : {Meal::Lunch, Meal::Snack, Meal::Dinner})
        if (takeMeal(meal, timeOfDay))
            due.meals.append(meal);
    due.custom = takeCustom(moment);
    return due;
}

void Workday::skipWarningsPassedBy(Moment now)
{
    if (!VN)
        return;
    // Of several warnings already passed only the latest is kept. With 3 left and the first two
    // passed, Upoz drops to 2, and takeWarning() raises one warning instead of two.
    while (Upoz > 1 && now > warningMoment(Upoz - 1)) {
        --Upoz;
        Casovac = warningMoment(Upoz);
    }
}

void Workday::moveByBreaks(qint64 seconds)
{
    // The argument is the total shift, not an addition: 600 and then 900 move the end by 600 and
    // then by 300, and a later 0 moves it back by 900.
    const qint64 by = seconds - std::exchange(m_breakShift, seconds);
    if (by == 0 || !VN)
        return;
    VN = VN->addSeconds(by);
    VlastniUp = VlastniUp.addSeconds(by);
    Casovac = warningMoment(Upoz);
}

QString Workday::countdownText(const QDateTime& now) const
{
    // Without an end the difference is 0; past the end it is negative.
    const qint64 seconds = Moment::of(now).secondsTo(VN.value_or(Moment::of(now)));
    return Datum(double(seconds) / 86400.0).toTimeText();
}

QString Workday::workingTimeText() const
{
    return Datum::fromMinutes(m_minutes).toTimeText();
}

bool Workday::endDue(Moment now) const
{
    return !PRESCAS && VN && now > *VN;
}

bool Workday::takeWarning(Moment now)
{
    // Takes one warning a call; Upoz counts those left.
    if (!VN || !(now > Casovac) || PRESCAS || Upoz == 0)
        return false;
    --Upoz;
    Casovac = warningMoment(Upoz);
    return true;
}

// True once within the quarter of an hour after the moment, both ends excluded: for 12:00, a tick
// at 12:05 raises it and a first one at 12:20 comes too late. prepare() clears the flag again.
bool Workday::takeSpan(bool& raised, Datum moment, Datum at)
{
    if (raised || !(at > moment) || !(at < moment.addMinutes(15)))
        return false;
    raised = true;
    return true;
}

bool Workday::takeSpan(bool& raised, Moment moment, Moment at)
{
    if (raised || !(at > moment) || !(at < moment.addSeconds(15 * 60)))
        return false;
    raised = true;
    return true;
}

Datum Workday::mealTime(Meal meal) const
{
    switch (meal) {
    case Meal::Lunch:
        return Obed;
    case Meal::Snack:
        return Svac1;
    case Meal::Dinner:
        return Vecer;
    }
    return Datum();
}

bool Workday::takeMeal(Meal meal, Datum timeOfDay)
{
    bool& raised = meal == Meal::Lunch ? ID_Obed : meal == Meal::Snack ? ID_Svac1 : ID_Vecer;
    return takeSpan(raised, mealTime(meal), timeOfDay);
}

bool Workday::takeCustom(Moment now)
{
    return takeSpan(ID_Vlastni, VlastniUp, now);
}
