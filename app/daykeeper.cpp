#include "app/daykeeper.h"

#include "app/departurerecord.h"
#include "app/recovery.h"
#include "common/storedtext.h"
#include "db/attendancedatabase.h"
#include "db/firststartcopy.h"
#include "settings/arrivalcandidates.h"
#include "settings/ownsettings.h"
#include "settings/settingsstore.h"

#include <QDir>

namespace {

const QString twoBlanks = QStringLiteral("  ");

QString nativePath(const QString& path)
{
    return QDir::toNativeSeparators(path);
}

} // namespace

DayKeeper::DayKeeper(SettingsStore& store, AttendanceDatabase& database, Platform& platform,
                     const ProgramFiles& files)
    : m_store(store), m_database(database), m_platform(platform), m_files(files),
      m_pending(files.pendingRecords, files.pendingFallback, files.earlierPending),
      m_runFile(files.runFile, RunFile::newRun())
{
}

StartupOutcome DayKeeper::startUp()
{
    // Once a run: the records' folder, before the first-start copy and the first append.
    if (!m_databaseFolderChecked) {
        m_databaseFolderChecked = true;
        if (!m_files.prepareDatabaseFolder())
            tellUser(
                QStringLiteral("Záznamy pracovní doby nelze ukládat do databáze ve složce "
                               "%1: složku nelze vytvořit nebo do ní nelze zapisovat.\n"
                               "Odchody se proto uloží do souboru %2 a zapíší se do "
                               "databáze při prvním spuštění, kdy to půjde.")
                    .arg(nativePath(m_files.databaseFolder()), nativePath(m_files.pendingFallback)),
                Platform::Icon::Exclamation);
    }

    // One durable write of the settings for the whole start-up.
    SettingsStore::Batch batch(m_store);
    removeLegacySettings(m_store);
    // As the last run left it, before this start-up empties it.
    const bool lastRunRecorded = m_store.get(Keys::Reg) == u"Ano";

    const Datum now = m_platform.currentDatum();
    const Datum startWin = ZjistiStartWin(m_store, m_platform);
    OwnSettings settings;
    if (m_store.get(Keys::PV).isEmpty()) {
        NastavRegistrPoprve(m_store, startWin, now);
        settings = NactiVastniNastaveni(m_store, startWin, now);
        PrenesDTBzTEMPdoAPP(m_platform.temporaryFolder(), m_files.database);
    } else {
        NastavDenWinPrgVls1(m_store, startWin, now);
        settings = NactiVastniNastaveni(m_store, startWin, now);
        if (m_store.get(Keys::Reg) != u"Ano")
            m_store.save(Keys::PriZaz, QStringLiteral("N"));
        m_store.save(Keys::Reg, QString());
    }
    // A server that cannot be reached is said once, and the day goes on: its departure waits
    // in the file if the server is still away then.
    const DatabaseStatus reached = m_database.check();
    if (reached.failed())
        tellUser(QStringLiteral("Databázi docházky %1 nyní nelze použít (%2).\nProgram přesto "
                                "běží dál. Nebude-li server dostupný ani při odchodu, záznam "
                                "počká v souboru a zapíše se do databáze při příštím spuštění "
                                "programu, které server zastihne.")
                     .arg(m_database.location(), reached.error),
                 Platform::Icon::Exclamation);
    else // A departure that could not be written last time goes in first.
        m_pending.appendWaiting(m_database);
    // A run that ended without its departure, recorded before its day state is overwritten.
    Recovery::recoverLastRun(lastRunRecorded, m_runFile, m_store, m_database, m_pending,
                             m_platform);

    m_workday.prepare(settings, readTimeSetting(m_store, Keys::VNS));
    ZapisPracDobu(DayStep::Arrival);
    m_runFile.start(*m_dayState, settings.DPD_v, m_platform.currentDatum());

    StartupOutcome outcome;
    outcome.countdown = m_workday.countdownText(m_platform.currentDatum());
    outcome.fieldText = {
        m_workday.workingTimeText() + twoBlanks, m_workday.VN->toTimeText() + twoBlanks,
        m_workday.FirstDate.toTimeText() + twoBlanks, QStringLiteral("00:00:00") + twoBlanks};
    outcome.modeLetter = m_workday.modeLetter;
    outcome.timerIntervalMs = m_workday.timerIntervalMs;
    outcome.openCalendar = settings.JMN_v == u"Ano";
    return outcome;
}

Workday::TickDue DayKeeper::tick(Datum now)
{
    m_runFile.tick(now);
    return m_workday.tick(now);
}

bool DayKeeper::ZapisPracDobu(DayStep step)
{
    if (step == DayStep::Arrival) {
        VlozStart();
        return true;
    }
    const bool safe = VlozEnd();
    if (safe)
        m_runFile.finish();
    else
        m_runFile.keepForNextStart(m_platform.currentDatum());
    return safe;
}

void DayKeeper::VlozStart()
{
    m_dayState = DayState::startedAt(m_platform.currentDatum(), m_workday.FirstDate);
    SettingsStore::Batch batch(m_store);
    m_store.save(Keys::NMe, m_dayState->monthLabel);
    m_store.save(Keys::Dat, m_dayState->dateText());
    m_store.save(Keys::Den, m_dayState->weekday);
    m_store.save(Keys::Pri, m_dayState->arrivalText());
    m_store.save(Keys::PriZaz, QStringLiteral("N"));
}

void DayKeeper::tellUser(const QString& text, Platform::Icon icon)
{
    m_platform.messageBox(text, QStringLiteral("Záznam pracovní doby :"), icon);
}

bool DayKeeper::VlozEnd()
{
    const Datum now = m_platform.currentDatum();
    // The run's own state and working time when it had a start-up, whatever the store could
    // keep of it; otherwise what the store holds.
    const AttendanceRecord record =
        m_dayState ? departureRecord(*m_dayState, m_workday.settings.DPD_v, m_store, now)
                   : departureRecord(storedDayState(m_store, now),
                                     readTimeSetting(m_store, Keys::DPD), m_store, now);
    const DatabaseResult<qint64> appended = m_database.append(record);
    if (!appended.ok()) {
        const QString problem = QStringLiteral("Odchod se nepodařilo zapsat do databáze %1 (%2).")
                                    .arg(m_database.location(), appended.error);
        QString where;
        if (!m_pending.keep(record, &where)) {
            tellUser(problem + QStringLiteral("\nZáznam nelze uložit ani do souboru %1, dnešní "
                                              "pracovní doba se proto nezapíše. Poznamenejte si "
                                              "prosím příchod %2 a odchod %3 a doplňte záznam "
                                              "později v přehledu měsíce.")
                                   .arg(nativePath(m_pending.filePath()),
                                        record.polPCas.toDateTimeText(),
                                        record.polOCas.toDateTimeText()),
                     Platform::Icon::Stop);
            return false;
        }
        tellUser(problem + QStringLiteral("\nZáznam je uložen v souboru %1 a zapíše se do "
                                          "databáze při příštím spuštění programu.")
                               .arg(nativePath(where)),
                 Platform::Icon::Exclamation);
    }
    // Only now is the day safe, so only now may the next start-up take it as recorded.
    SettingsStore::Batch batch(m_store);
    m_store.save(Keys::Reg, QStringLiteral("Ano"));
    m_store.save(Keys::PriZaz, QStringLiteral("N"));
    return true;
}

void DayKeeper::JakDlouhoBeziWindows()
{
    const Datum now = m_platform.currentDatum();
    const Datum startWin = systemStart(m_platform);
    const QString pri = m_store.get(Keys::Pri);

    // Minute boundaries passed since the start, in 64 bits; shown as a time of day.
    const qint64 elapsed = now.wholeMinutes() - startWin.wholeMinutes();
    const QString prompt =
        QStringLiteral("Podle Windows jste přišel v(e) ") + startWin.toHourMinuteText() +
        QStringLiteral(" hod. Nyní je ") + now.toHourMinuteText() + QStringLiteral(" hod. ") +
        QStringLiteral(" Jste tedy již ") + Datum::fromMinutes(double(elapsed)).toHourMinuteText() +
        QStringLiteral(" hodin(y) v práci. Opravit dnešní příchod ?");
    const QString answer =
        m_platform.inputBox(prompt, QStringLiteral(" Opravit dnešní začátek PD :"), pri);

    const auto arrival = StoredText::readDateTime(answer, now.date().year());
    if (!arrival) {
        m_platform.messageBox(QStringLiteral("Pozor ! Špatný formát dat. Opravte prosím."),
                              QStringLiteral("Oprava dat :"), Platform::Icon::Stop);
        return;
    }
    if (m_dayState) {
        m_dayState->arrival = arrival->toMinute();
        m_runFile.dayChanged(*m_dayState, now);
    }
    const QString text = arrival->toDateTimeText();
    SettingsStore::Batch batch(m_store);
    m_store.save(Keys::Pri, text);
    m_store.save(Keys::PriZaz, QStringLiteral("A"));
    m_store.save(Keys::WIN, text);
}
