/*
 * Turns a day state and a departure into the attendance record, and rebuilds a day state from the
 * settings when there is none in memory. Moments are cut to the minute before they are compared or
 * subtracted, so lengths are in whole minutes.
 */
#include "app/departurerecord.h"

#include "common/names.h"
#include "common/overtime.h"
#include "common/storedtext.h"
#include "settings/ownsettings.h"
#include "settings/settingsstore.h"

namespace {

bool isWeekdayAbbreviation(const QString& text)
{
    for (int day = 1; day <= 7; ++day)
        if (text == weekdayAbbreviation(day))
            return true;
    return false;
}

} // namespace

AttendanceRecord departureRecord(const DayState& state, Datum workingTime, Datum POH, Datum POH1,
                                 Moment departure, qint64 breaksBeyond)
{
    AttendanceRecord r;
    const Moment left = departure.toMinute();
    const Datum O = left.toLocal();
    r.polDat = state.date.datePart();
    r.polMes = monthOfLabel(state.monthLabel) != 0 ? state.monthLabel
                                                   : NazvyMesicu(r.polDat.date().month());
    r.polDen = isWeekdayAbbreviation(state.weekday) ? state.weekday
                                                    : weekdayAbbreviation(r.polDat.weekday());
    // The departure is the upper limit, so an arrival in the hour repeated in autumn is not read
    // as its later pass when that would fall after the departure.
    const Moment arrived = state.arrivalAt(left).toMinute();
    r.polPCas = state.arrivalOnTheDay().toMinute();
    r.polOCas = O;
    // Real time: a night over a change of summer time is an hour shorter or longer than the
    // wall clock says. A day that ended before it began counts nothing, rather than taking
    // its distance off the month.
    r.polDpd = left < arrived ? Datum() : Moment::length(arrived, left);
    // A Datum counts in days, so seconds are divided by 86400: a presence of 8:30 with 1800
    // seconds beyond gives 8:00 of work. polDpd itself keeps the 8:30.
    const Datum work = r.polDpd - Datum(double(breaksBeyond) / 86400.0);
    r.polPre = overtime(work, workingTime, POH, POH1);
    return r;
}

bool endsBeforeItsArrival(const DayState& state, Moment departure)
{
    const Moment left = departure.toMinute();
    // An arrival and departure in the same minute give false: that day just has no length.
    return left < state.arrivalAt(left).toMinute();
}

AttendanceRecord departureRecord(const DayState& state, Datum workingTime,
                                 const SettingsStore& store, Moment departure, qint64 breaksBeyond)
{
    return departureRecord(state, workingTime, readTimeSetting(store, Keys::POH),
                           readTimeSetting(store, Keys::POH1), departure, breaksBeyond);
}

DayState storedDayState(const SettingsStore& store, Moment departure)
{
    const Datum O = departure.toMinute().toLocal();
    DayState state;
    const auto dat = StoredText::readDateTime(store.get(Keys::Dat));
    // A time alone reads on the zero date, which names no day, so the departure's day is taken.
    state.date = dat && dat->date() != Datum::zeroDate() ? dat->datePart() : O.datePart();
    state.monthLabel = store.get(Keys::NMe);
    state.weekday = store.get(Keys::Den);
    const auto arrival = StoredText::readArrival(store.get(Keys::Pri), state.date);
    state.arrival = arrival.value_or(O);
    // A readable Pri beside an unreadable Dat gets no moment, and arrivalAt then reads the wall
    // clock. Only where the arrival itself fell back to the departure is the departure's moment
    // taken too, so that both agree.
    if (const auto stored =
            DayState::fromTexts(state.monthLabel, store.get(Keys::Dat), state.weekday,
                                store.get(Keys::Pri), store.get(Keys::PriUtc)))
        state.arrivalMoment = stored->arrivalMoment;
    else if (!arrival)
        state.arrivalMoment = departure.toMinute();
    return state;
}
