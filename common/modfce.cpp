/*
 * Works out when the system started and stores the possible arrival times in the settings.
 * ZjistiStartWin() sets the shared StartWin, and the saving functions call it first because they
 * store its result. NajdiTemp() fills TempCesta independently of them.
 */
#include "common/modfce.h"

#include "common/numbers.h"
#include "common/platform.h"
#include "common/storedtext.h"
#include "settings/settingsstore.h"

#include <QDir>

namespace modFce {

Datum StartWin;
QString TempCesta;

qint64 minutesSinceBoot()
{
    // Kept in 64 bits: the counter never reads negative, however long the system runs.
    const double minutes = double(Platform::instance().millisecondsSinceBoot()) / 1000.0 / 60.0;
    // Ties go to the even minute: 90 seconds (1.5) and 150 seconds (2.5) both give 2.
    return qint64(Numbers::roundHalfEven(minutes));
}

void ZjistiStartWin()
{
    const QString corrected = SettingsStore::get(Keys::PriZaz);
    const QString arrival = SettingsStore::get(Keys::Pri);
    const qint64 m = minutesSinceBoot();
    if (corrected == u"A") {
        // A hand-edited arrival that does not read falls back to the counter.
        if (const auto pri = StoredText::readArrival(arrival, currentDatum())) {
            StartWin = *pri;
            return;
        }
    }
    // Counts back from the present: at 08:30 with 45 minutes on the counter, the start is 07:45.
    StartWin = currentDatum().addMinutes(-double(m));
}

void NajdiTemp()
{
    QString folder = QDir::toNativeSeparators(Platform::instance().temporaryFolder());
    // An empty folder stays empty, since a lone separator would name the root.
    if (!folder.isEmpty() && !folder.endsWith(QDir::separator()))
        folder += QDir::separator();
    TempCesta = folder;
}

static void saveArrivalCandidates(bool withOwnTime)
{
    ZjistiStartWin();
    // Read once, so PRG and the day used for VLS come from the same moment.
    const Datum now = currentDatum();
    SettingsStore::save(Keys::WIN, StartWin.toDateTimeText());
    SettingsStore::save(Keys::PRG, now.toDateTimeText());
    if (withOwnTime)
        SettingsStore::save(Keys::VLS, now.datePart().addMinutes(6 * 60).toDateTimeText());
}

void NastavDenWinPrgVls()
{
    saveArrivalCandidates(true);
}

void NastavDenWinPrgVls1()
{
    saveArrivalCandidates(false);
}

} // namespace modFce
