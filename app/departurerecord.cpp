#include "app/departurerecord.h"

#include "common/names.h"
#include "common/overtime.h"
#include "common/storedtext.h"
#include "settings/ownsettings.h"
#include "settings/settingsstore.h"

namespace {

bool isMonthLabel(const QString& text)
{
    for (int month = 1; month <= 12; ++month)
        if (text == NazvyMesicu(month))
            return true;
    return false;
}

bool isWeekdayAbbreviation(const QString& text)
{
    for (int day = 1; day <= 7; ++day)
        if (text == weekdayAbbreviation(day))
            return true;
    return false;
}

} // namespace

AttendanceRecord departureRecord(const DayState& state, Datum workingTime, Datum POH, Datum POH1,
                                 Datum departure)
{
    AttendanceRecord r;
    const Datum O = departure.toMinute();
    r.polDat = state.date.datePart();
    r.polMes =
        isMonthLabel(state.monthLabel) ? state.monthLabel : NazvyMesicu(r.polDat.date().month());
    r.polDen = isWeekdayAbbreviation(state.weekday) ? state.weekday
                                                    : weekdayAbbreviation(r.polDat.weekday());
    // A time alone is that time on the record's day.
    const Datum arrival =
        (state.arrival.date() == Datum::zeroDate() ? r.polDat + state.arrival : state.arrival)
            .toMinute();
    r.polPCas = arrival;
    r.polOCas = O;
    r.polDpd = O - arrival;
    r.polPre = overtime(r.polDpd, workingTime, POH, POH1);
    return r;
}

AttendanceRecord departureRecord(const DayState& state, Datum workingTime,
                                 const SettingsStore& store, Datum departure)
{
    return departureRecord(state, workingTime, readTimeSetting(store, Keys::POH),
                           readTimeSetting(store, Keys::POH1), departure);
}

DayState storedDayState(const SettingsStore& store, Datum departure)
{
    const Datum O = departure.toMinute();
    DayState state;
    const auto dat = StoredText::readDateTime(store.get(Keys::Dat));
    state.date = dat && dat->date() != Datum::zeroDate() ? dat->datePart() : O.datePart();
    state.monthLabel = store.get(Keys::NMe);
    state.weekday = store.get(Keys::Den);
    state.arrival = StoredText::readArrival(store.get(Keys::Pri), state.date).value_or(O);
    return state;
}
