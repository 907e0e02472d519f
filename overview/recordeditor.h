#pragma once

#include "db/absence.h"
#include "db/attendancerecord.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QStringView>
#include <optional>

class SettingsStore;

// What the overview's record editor computes and checks, without the window: the record
// number, the finishing test, the length and overtime, and the record made of the boxes.
namespace RecordEditor {

// A date as the editor takes it: "dd.mm.yyyy", the day and the month also of one digit
// ("14.4.2026"), a real day.
std::optional<QDate> typedDate(QStringView text);

// The weekday a record of the day stores: "Po" ... "Ne".
QString weekdayOf(const QDate& day);

// A record number as typed: one to four digits and nothing else ("0012" is 12).
std::optional<qint16> recordNumber(QStringView text);

// Why the boxes cannot make a record, as the error box says it: the field that is wrong and
// what it expects. Nothing when the date is a real day, the weekday empty or the date's, the
// arrival and the departure times of day and the record longer than 0:00.
std::optional<QString> refusal(QStringView date, QStringView weekday, QStringView arrival,
                               QStringView departure);

// What is asked before such a record is saved: a length over 12 hours, a day that holds a
// whole-day absence. Each a question to be answered "Ano".
// dayAbsences are those stored on the record's day.
QStringList questions(Datum length, const QList<Absence>& dayAbsences);

struct Computed
{
    Datum length;   // departure less arrival; a departure before the arrival is the next day
    Datum overtime; // by the departure's rules, negative where the break outweighs it
    QString lengthText;
    QString overtimeText;
};
// Length and overtime of times that passed the finishing test, with DPD, POH and POH1 as
// stored (their first-run values when unreadable).
Computed compute(QStringView arrival, QStringView departure, const SettingsStore& store);

// The record of the boxes: the day and its weekday from the date, the times and durations on
// the zero date, the month label from the date's month (used when appending). The ID is left
// at 0.
AttendanceRecord record(QStringView date, QStringView arrival, QStringView departure,
                        const Computed& computed);

// The seven boxes' texts for a stored record: number, date, weekday, arrival, departure,
// length and overtime.
QStringList boxTexts(const AttendanceRecord& record);

} // namespace RecordEditor
