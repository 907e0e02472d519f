#pragma once

#include "db/attendancerecord.h"

#include <QString>
#include <QStringList>
#include <QStringView>
#include <optional>

class SettingsStore;

// What the overview's record editor computes and checks, without the window: the record
// number, the finishing test, the length and overtime, and the record made of the boxes.
namespace RecordEditor {

// A date as the editor takes it: "dd.mm.yyyy", a real day.
std::optional<QDate> typedDate(QStringView text);

// A record number as typed: one to four digits and nothing else ("0012" is 12).
std::optional<qint16> recordNumber(QStringView text);

// The date is "dd.mm.yyyy" and a real day, the arrival and the departure are times of day.
bool finishingTestPasses(QStringView date, QStringView arrival, QStringView departure);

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

// The record of the boxes: the day from the date, the times and durations on the zero date,
// the month label from the date's month (used when appending). The ID is left at 0.
AttendanceRecord record(QStringView date, const QString& weekday, QStringView arrival,
                        QStringView departure, const Computed& computed);

// The seven boxes' texts for a stored record: number, date, weekday, arrival, departure,
// length and overtime.
QStringList boxTexts(const AttendanceRecord& record);

} // namespace RecordEditor
