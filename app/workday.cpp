#include "app/workday.h"

void Workday::prepare(const OwnSettings& s, Datum vlastni)
{
    settings = s;
    m_asking = false;
    PRESCAS = ID_Obed = ID_Svac1 = ID_Vecer = ID_Vlastni = false;
    Vlastni = vlastni;
    minutes = 60 * s.DPD_v.hour() + s.DPD_v.minute();
    // 32-bit, so a period above 32 s does not overflow.
    timerIntervalMs = int(s.DOP_v) * 1000;
    Upoz = s.POP_v;
    // No warnings at all rather than a division by zero.
    Interval = Upoz ? double(s.PRED_v) / Upoz : 0.0;
    Obed = s.OBED_v;
    Svac1 = s.SVAC_v;
    Vecer = s.VECE_v;
    switch (s.ZAC_v) {
    case 0:
        FirstDate = s.WIN_v;
        modeLetter = QStringLiteral("W");
        break;
    case 1:
        FirstDate = s.PRG_v;
        modeLetter = QStringLiteral("P");
        break;
    case 2:
        FirstDate = s.VLS_v;
        modeLetter = QStringLiteral("V");
        break;
    default:
        break;
    }
    VN = FirstDate.addMinutes(minutes);
    VlastniUp = FirstDate.addMinutes(60 * Vlastni.hour() + Vlastni.minute());
    Casovac = warningMoment();
}

Workday::TickDue Workday::tick(Datum now)
{
    TickDue due;
    due.countdown = countdownText(now);
    if (PRESCAS)
        due.overtime = due.countdown + QStringLiteral("  ");
    if (m_asking)
        return due;
    if (endDue(now)) {
        m_asking = true;
        due.askEnd = true;
        return due;
    }
    due.reminders = remindersDue(now);
    return due;
}

Workday::Reminders Workday::answerEnd(bool goOn, Datum now)
{
    if (!goOn)
        return {}; // the question stays answered for good: the day is over
    m_asking = false;
    goOnWorking();
    return remindersDue(now);
}

Workday::Reminders Workday::remindersDue(Datum now)
{
    Reminders due;
    due.warning = takeWarning(now);
    const Datum timeOfDay = now.timePart();
    for (const Meal meal : {Meal::Lunch, Meal::Snack, Meal::Dinner})
        if (takeMeal(meal, timeOfDay))
            due.meals.append(meal);
    due.custom = takeCustom(now);
    return due;
}

QString Workday::countdownText(Datum now) const
{
    return (VN.value_or(Datum()) - now).toTimeText();
}

QString Workday::workingTimeText() const
{
    return Datum::fromMinutes(minutes).toTimeText();
}

bool Workday::endDue(Datum now) const
{
    return !PRESCAS && VN && now > *VN;
}

bool Workday::takeWarning(Datum now)
{
    if (!(now > Casovac) || PRESCAS || Upoz == 0 || !VN)
        return false;
    --Upoz;
    Casovac = warningMoment();
    return true;
}

bool Workday::takeSpan(bool& raised, Datum moment, Datum at)
{
    if (raised || !(at > moment) || !(at < moment.addMinutes(15)))
        return false;
    raised = true;
    return true;
}

bool Workday::takeMeal(Meal meal, Datum timeOfDay)
{
    switch (meal) {
    case Meal::Lunch:
        return takeSpan(ID_Obed, Obed, timeOfDay);
    case Meal::Snack:
        return takeSpan(ID_Svac1, Svac1, timeOfDay);
    case Meal::Dinner:
        return takeSpan(ID_Vecer, Vecer, timeOfDay);
    }
    return false;
}

bool Workday::takeCustom(Datum now)
{
    return takeSpan(ID_Vlastni, VlastniUp, now);
}
