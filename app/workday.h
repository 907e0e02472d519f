#pragma once

#include "common/datum.h"
#include "settings/ownsettings.h"

#include <QString>
#include <optional>

// The day's working values of the main window and the arithmetic of the tick: when the end,
// the warnings, the meals and the custom reminder are due. No window, no clock of its own.
class Workday
{
public:
    enum class Meal
    {
        Lunch,
        Snack,
        Dinner
    };

    // Everything a start-up rebuilds from the settings: the flags, the arrival by the mode,
    // the end, the reminder moments and the tick period. vlastni is the VNS time.
    void prepare(const OwnSettings& settings, Datum vlastni);

    // Format(VN - now, "hh:mm:ss"): the distance to the end, counting up once it has passed.
    QString countdownText(Datum now) const;
    // The length of the working time as a time of day; wraps past midnight.
    QString workingTimeText() const;

    bool endDue(Datum now) const;
    void goOnWorking() { PRESCAS = -1; }
    // True when a warning is due; moves the schedule to the next one.
    bool takeWarning(Datum now);
    // True when the meal's reminder is due; marks it raised. timeOfDay is on the zero date.
    bool takeMeal(Meal meal, Datum timeOfDay);
    bool takeCustom(Datum now);
    static QString mealTag(Meal meal);

    OwnSettings settings;
    std::optional<Datum> VN; // empty until the first start-up
    Datum FirstDate;
    Datum Obed, Svac1, Vecer;
    qint16 ID_Obed = 0, ID_Svac1 = 0, ID_Vecer = 0, ID_Vlastni = 0;
    Datum Vlastni;
    Datum VlastniUp;
    qint16 PRESCAS = 0;
    double Interval = 0.0;
    quint8 Upoz = 0;
    Datum Casovac;
    int minutes = 0;         // M, the working time in minutes
    int timerIntervalMs = 0; // 0: no tick at all
    QString modeLetter;      // kept when the mode is none of the three

private:
    Datum warningMoment() const { return VN->addMinutes(-Interval * Upoz); }
    bool takeSpan(qint16& flag, Datum moment, Datum at);
};
