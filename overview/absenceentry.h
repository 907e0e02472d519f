#pragma once

#include "db/absence.h"

#include <QList>
#include <QString>
#include <optional>

// What the absence window stores: one absence for each working day of the range (Saturdays,
// Sundays and that year's public holidays skipped), a whole day (DPD) or the hours typed.
namespace AbsenceEntry {

struct Typed
{
    QString from;  // "dd.mm.yyyy", as the editor's dates
    QString to;    // empty: the day of `from` alone
    QString kind;  // one of Absence::kinds()
    QString hours; // empty: a whole day; "4:30", "4" or "2,5"
    QString note;
};

struct Outcome
{
    QList<Absence> absences;
    QString refusal; // in Czech; empty when the absences may be stored
};

// The minutes of typed hours, more than 0 and at most 24 hours; nothing otherwise.
std::optional<qint64> hoursMinutes(QStringView text);

// The absences of the typed range, or the reason none may be stored. dayLength is DPD in
// minutes.
Outcome absences(const Typed& typed, qint64 dayLength);

// The reason the new absences may not join those already stored: a day with a whole-day
// absence takes no other, and a day's hours stay within 24.
std::optional<QString> clash(const QList<Absence>& added, const QList<Absence>& stored);

} // namespace AbsenceEntry
