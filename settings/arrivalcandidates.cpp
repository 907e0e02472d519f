/*
 * Works out the arrival candidates and writes them to the store. A first run goes through
 * NastavDenWinPrgVls, which leaves WIN and PRG to NastavDenWinPrgVls1 and adds VLS.
 */
#include "settings/arrivalcandidates.h"

#include "common/clock.h"
#include "common/moment.h"
#include "common/storedtext.h"
#include "settings/settingsstore.h"

Datum systemStart(const Clock& clock, Datum instead)
{
    if (clock.millisecondsSlept() >= Clock::longSleepSeconds * 1000)
        return instead;
    // At 07:45 with 25 minutes on the counter this gives 07:20. The subtraction runs on a Moment,
    // so a clock change since the start does not shift it.
    return Moment::of(clock.now()).addMinutes(-double(clock.minutesSinceBoot())).toLocal();
}

Datum ZjistiStartWin(const SettingsStore& store, Datum startWin, Datum now)
{
    if (store.get(Keys::PriZaz)) {
        // A hand-edited arrival that does not read falls back to the counter.
        if (const auto pri = StoredText::readArrival(store.get(Keys::Pri), now))
            return *pri;
    }
    return startWin;
}

Datum ownArrivalDefault(Datum now)
{
    return now.datePart().addMinutes(6 * 60);
}

void NastavDenWinPrgVls1(SettingsStore& store, Datum startWin, Datum now)
{
    store.save(Keys::WIN, startWin.toDateTimeText());
    store.save(Keys::PRG, now.toDateTimeText());
}

void NastavDenWinPrgVls(SettingsStore& store, Datum startWin, Datum now)
{
    NastavDenWinPrgVls1(store, startWin, now);
    store.save(Keys::VLS, ownArrivalDefault(now).toDateTimeText());
}
