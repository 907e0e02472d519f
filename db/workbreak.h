#pragma once

#include "common/datum.h"
#include "common/moment.h"

#include <QString>
#include <QStringList>
#include <optional>
#include <utility>

// A stretch of the working day that is not work: a break taken by hand, time away from the
// computer, or a short sleep of it. Kept in a table of its own beside tabPd, so that tabPd
// stays as older copies of the program read it.
struct WorkBreak
{
    enum class Kind
    {
        ByHand, // "Přestávka", F7
        Away,   // "Pryč": the screen locked, or no input
        Sleep   // "Spánek": a sleep too short to end the day
    };

    qint64 ID = 0;   // assigned by the database
    Datum polDat;    // the day, time of day 00:00
    Datum polOd;     // the start on the wall clock, date and time to the minute
    Datum polDo;     // the end, likewise
    QString polDruh; // the kind's text

    // The start and the end as moments of real time; `notAfter` decides an hour that the
    // change from summer time repeats.
    std::pair<Moment, Moment> span(std::optional<Moment> notAfter = std::nullopt) const;

    static QString kindText(Kind kind);
    static std::optional<Kind> kindOf(const QString& text);
    // "Přestávka", "Pryč", "Spánek", in the order the overview offers them.
    static const QStringList& kinds();
    static constexpr auto table = "tabPrest";

    friend bool operator==(const WorkBreak&, const WorkBreak&) = default;
};
