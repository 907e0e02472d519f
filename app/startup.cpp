#include "app/startup.h"

#include "app/recovery.h"
#include "app/runfile.h"
#include "app/zapispracdobu.h"
#include "common/modfce.h"
#include "common/platform.h"
#include "db/firststartcopy.h"
#include "db/pendingrecords.h"
#include "settings/ownsettings.h"
#include "settings/settingsstore.h"

StartupOutcome startUp(Workday& day)
{
    // One durable write of the settings for the whole start-up.
    SettingsStore::Batch batch;
    removeLegacySettings();
    // As the last run left it, before this start-up empties it.
    const bool lastRunRecorded = SettingsStore::get(Keys::Reg) == u"Ano";

    OwnSettings settings;
    if (SettingsStore::get(Keys::PV).isEmpty()) {
        NastavRegistrPoprve();
        settings = NactiVastniNastaveni();
        PrenesDTBzTEMPdoAPP();
    } else {
        modFce::NastavDenWinPrgVls1();
        settings = NactiVastniNastaveni();
        if (SettingsStore::get(Keys::Reg) != u"Ano")
            SettingsStore::save(Keys::PriZaz, QStringLiteral("N"));
        SettingsStore::save(Keys::Reg, QString());
    }
    // A departure that could not be written last time goes in first.
    PendingRecords::appendWaiting();
    // A run that ended without its departure, recorded before its day state is overwritten.
    Recovery::recoverLastRun(lastRunRecorded);

    day.prepare(settings, readTimeSetting(Keys::VNS));
    ZapisPracDobu(1, day);
    if (const auto& state = runDayState())
        RunFile::current().start(*state, day.settings.DPD_v, currentDatum());

    const QString twoBlanks = QStringLiteral("  ");
    StartupOutcome outcome;
    outcome.countdown = day.countdownText(currentDatum());
    outcome.fieldText = {day.workingTimeText() + twoBlanks, day.VN->toTimeText() + twoBlanks,
                         day.FirstDate.toTimeText() + twoBlanks,
                         QStringLiteral("00:00:00") + twoBlanks};
    outcome.modeLetter = day.modeLetter;
    outcome.timerIntervalMs = day.timerIntervalMs;
    outcome.openCalendar = settings.JMN_v == u"Ano";
    return outcome;
}
