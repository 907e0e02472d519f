#include "app/daykeeper.h"

#include "app/departurerecord.h"
#include "app/recovery.h"
#include "common/clock.h"
#include "common/desktop.h"
#include "common/storedtext.h"
#include "db/attendancedatabase.h"
#include "db/firststartcopy.h"
#include "settings/arrivalcandidates.h"
#include "settings/ownsettings.h"
#include "settings/settingsstore.h"

#include <QDir>
#include <QTimer>

namespace {

const QString endQuestion = QStringLiteral("Chcete snad ještě pokračovat ?");

QString nativePath(const QString& path)
{
    return QDir::toNativeSeparators(path);
}

} // namespace

DayKeeper::DayKeeper(SettingsStore& store, AttendanceDatabase& database, const Clock& clock,
                     Boxes& boxes, Desktop& desktop, const ProgramFiles& files, QObject* parent)
    : QObject(parent), m_store(store), m_database(database), m_clock(clock), m_boxes(boxes),
      m_desktop(desktop), m_files(files),
      m_pending(files.pendingRecords, files.pendingFallback, files.earlierPending),
      m_runFile(files.runFile, RunFile::newRun()), m_timer(new QTimer(this)),
      m_sleep(new SleepWatch(clock, this))
{
    m_timer->setObjectName(QStringLiteral("Timer1"));
    m_timer->setInterval(5000);
    connect(m_timer, &QTimer::timeout, this, &DayKeeper::Timer1_Timer);
    connect(m_sleep, &SleepWatch::woke, this, [this](const SleepWatch::Sleep& sleep) {
        if (!m_finished)
            afterSleep(sleep);
    });
}

DayKeeper::~DayKeeper() = default;

DayFace DayKeeper::startUp()
{
    // Once a run: the records' folder, before the first-start copy and the first append.
    if (!m_databaseFolderChecked) {
        m_databaseFolderChecked = true;
        if (!m_files.prepareDatabaseFolder())
            tellUser(
                QStringLiteral("Záznamy pracovní doby nelze ukládat do databáze ve složce "
                               "%1: složku nelze vytvořit nebo do ní nelze zapisovat.\n"
                               "Odchody se proto uloží do souboru %2 a zapíše se do "
                               "databáze při prvním spuštění, kdy to půjde.")
                    .arg(nativePath(m_files.databaseFolder()), nativePath(m_files.pendingFallback)),
                Boxes::Icon::Exclamation);
    }
    // A question of the day before a start-up belongs to that day's schedule.
    closeDayBoxes();

    // One durable write of the settings for the whole start-up; the first one's once the
    // window is up, if asked.
    if (m_keepStartUpSettings && !m_windowShown && !m_startUpSettings)
        m_startUpSettings.emplace(m_store);
    SettingsStore::Batch batch(m_store);
    removeLegacySettings(m_store);
    // As the last run left it, before this start-up empties it.
    const Recovery::DepartureMark lastDeparture{m_store.get(Keys::Reg), m_store.get(Keys::RegRun)};

    const QDateTime moment = m_clock.now();
    const Datum now = Datum::fromDateTime(moment);
    if (!m_dayBegan)
        m_dayBegan = Moment::of(moment);
    const Datum startWin = ZjistiStartWin(m_store, arrivalOfTheSystemStart(), now);
    OwnSettings settings;
    if (!m_store.get(Keys::PV)) {
        NastavRegistrPoprve(m_store, startWin, now);
        settings = NactiVastniNastaveni(m_store, startWin, now);
        PrenesDTBzTEMPdoAPP(m_desktop.temporaryFolder(), m_files.database);
    } else {
        NastavDenWinPrgVls1(m_store, startWin, now);
        settings = NactiVastniNastaveni(m_store, startWin, now);
        if (!m_store.get(Keys::Reg))
            m_store.save(Keys::PriZaz, false);
        m_store.save(Keys::Reg, false);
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
                 Boxes::Icon::Exclamation);
    else // A departure that could not be written last time goes in first.
        m_pending.appendWaiting(m_database);
    // A run that ended without its departure, recorded before its day state is overwritten.
    Recovery::recoverLastRun(lastDeparture, m_runFile, m_store, m_database, m_pending, m_clock,
                             m_boxes);

    m_workday.prepare(settings, readTimeSetting(m_store, Keys::VNS), moment);
    ZapisPracDobu(DayStep::Arrival);
    // The program's first start-up leaves the waits for the disk until its window is up
    // (windowShown()): a crash meanwhile still finds the file, only a power cut would not.
    m_runFile.start(*m_dayState, settings.DPD_v, Moment::of(m_clock.now()), m_windowShown);
    m_recorded = false;
    m_sleep->reset();

    DayFace face;
    face.countdown = m_workday.countdownText(m_clock.now());
    face.workingTime = m_workday.workingTimeText();
    face.end = m_workday.endOnTheWallClock().toTimeText();
    face.arrival = m_workday.arrival().toTimeText();
    face.overtime = QStringLiteral("00:00:00");
    face.modeLetter = m_workday.modeLetter();
    face.openCalendar = settings.JMN_v;
    if (m_workday.timerIntervalMs() > 0)
        m_timer->start(m_workday.timerIntervalMs());
    else
        m_timer->stop(); // a period of 0 means no tick at all
    emit dayBegun(face);
    return face;
}

Datum DayKeeper::arrivalOfTheSystemStart() const
{
    const Datum began = m_dayBegan->toMinute().toLocal();
    // A day that a wake began starts at the wake, however long ago the system started.
    return m_beganAtWake ? began : systemStart(m_clock, began);
}

void DayKeeper::refresh()
{
    if (m_finished)
        return;
    // A day that a sleep ended goes first, and the wake's start-up is the refresh.
    if (const auto slept = m_sleep->look(); slept && afterSleep(*slept))
        return;
    startUp();
}

void DayKeeper::closeBySystem()
{
    // Nothing may wait for the user now: the open boxes close, and no new one comes.
    m_boxes.setSystemClosing(true);
    finish();
}

void DayKeeper::keepStartUpSettingsUntilShown()
{
    m_keepStartUpSettings = true;
}

void DayKeeper::windowShown()
{
    if (std::exchange(m_windowShown, true))
        return;
    m_startUpSettings.reset();
    m_runFile.makeDurable(Moment::of(m_clock.now()));
    m_sleep->listenToLogind();
}

bool DayKeeper::afterSleep(const SleepWatch::Sleep& sleep)
{
    if (sleep.seconds() < Clock::longSleepSeconds) {
        // The day goes on: only the last of the warnings it slept through is still due.
        m_workday.skipWarningsPassedBy(sleep.to);
        return false;
    }
    endDayAt(sleep.from);
    m_dayBegan = sleep.to;
    m_beganAtWake = true;
    startUp();
    return true;
}

void DayKeeper::endDayAt(Moment moment)
{
    closeDayBoxes();
    if (!m_recorded)
        recordDeparture(moment);
    emit dayEnded();
}

void DayKeeper::Timer1_Timer()
{
    if (m_finished)
        return;
    if (const auto slept = m_sleep->look(); slept && afterSleep(*slept))
        return;
    // After "Ne" the day is over: only the watch over the sleep runs on.
    if (m_recorded)
        return;
    const QDateTime now = m_clock.now();
    m_runFile.tick(Moment::of(now));
    const Workday::TickDue due = m_workday.tick(now);
    emit countdownChanged(due.countdown);
    if (due.overtime)
        emit overtimeChanged(*due.overtime);
    if (due.askEnd) {
        // One box at a time: behind a box that stands, the question waits for the next tick.
        if (m_boxes.boxStanding()) {
            m_workday.postponeEnd();
            return;
        }
        askAboutEnd();
        return;
    }
    raiseReminders(due.reminders);
}

void DayKeeper::raiseReminders(const Workday::Reminders& due)
{
    if (due.warning) {
        m_desktop.beep();
        emit warningDue();
    }
    for (const Meal meal : due.meals)
        emit mealDue(meal);
    if (due.custom)
        emit customDue();
}

void DayKeeper::askAboutEnd()
{
    emit endQuestionAsked();
    m_endQuestion = m_boxes.openMessageBox(
        endQuestion, QStringLiteral("Pokračování :"), Boxes::Icon::Question, Boxes::Buttons::YesNo,
        [this](Boxes::Answer answer) { endAnswered(answer == Boxes::Answer::Yes); });
}

void DayKeeper::endAnswered(bool goOn)
{
    m_endQuestion = 0;
    emit endQuestionClosed();
    // Answered after a wake that no tick has seen yet: the sleep decides first.
    if (const auto slept = m_sleep->look(); slept && afterSleep(*slept))
        return;
    const QDateTime now = m_clock.now();
    const Workday::Reminders due = m_workday.answerEnd(goOn, now);
    if (goOn) {
        emit goingOnPastTheEnd();
        raiseReminders(due);
        return;
    }
    // The day ends at the answer, however long the farewell stands.
    const Moment departure = Moment::of(now);
    recordDeparture(departure);
    emit dayEnded();
    QString farewell =
        QStringLiteral("Tak jste se konečně dočkali ! Konec PD je tady ... Pěkný den !!!");
    if (m_dayState && endsBeforeItsArrival(*m_dayState, departure))
        farewell += QStringLiteral("\n\nDen ale skončil před svým příchodem (%1): záznam má "
                                   "proto délku i přesčas 0:00. Opravte ho v přehledu měsíce "
                                   "(F4).")
                        .arg(m_dayState->arrivalOnTheDay().toDateTimeText());
    m_farewell =
        m_boxes.openMessageBox(farewell, QStringLiteral("Konec pracovní doby :"),
                               Boxes::Icon::Exclamation, Boxes::Buttons::Ok, [this](Boxes::Answer) {
                                   m_farewell = 0;
                                   finish();
                               });
}

void DayKeeper::finish()
{
    // One exit, one record, however many paths and signals arrive.
    if (m_finished)
        return;
    m_finished = true;
    m_timer->stop();
    closeDayBoxes();
    if (!m_recorded) {
        // Ended right after a long sleep: the day ended when the computer went to sleep, and
        // no new one has begun.
        Moment departure = Moment::of(m_clock.now());
        if (const auto slept = m_sleep->look();
            slept && slept->seconds() >= Clock::longSleepSeconds)
            departure = slept->from;
        recordDeparture(departure);
    }
    emit dayEnded();
    emit finished();
}

void DayKeeper::closeDayBoxes()
{
    const bool asking = m_endQuestion != 0;
    for (Boxes::BoxId* box : {&m_endQuestion, &m_farewell, &m_correction, &m_correctionRefused})
        m_boxes.closeBox(std::exchange(*box, 0));
    // The end window stands as long as its question.
    if (asking)
        emit endQuestionClosed();
}

bool DayKeeper::ZapisPracDobu(DayStep step)
{
    if (step == DayStep::Arrival) {
        VlozStart();
        return true;
    }
    return recordDeparture(Moment::of(m_clock.now()));
}

bool DayKeeper::recordDeparture(Moment departure)
{
    // The day state goes to the disk before its record, as a start-up's does.
    m_startUpSettings.reset();
    const bool safe = VlozEnd(departure);
    if (safe)
        m_runFile.finish();
    else
        m_runFile.keepForNextStart(departure);
    m_recorded = true;
    return safe;
}

void DayKeeper::VlozStart()
{
    m_dayState =
        DayState::startedAt(m_clock.currentDatum(), m_workday.arrival(), m_workday.arrivalMoment());
    SettingsStore::Batch batch(m_store);
    m_store.save(Keys::NMe, m_dayState->monthLabel);
    m_store.save(Keys::Dat, m_dayState->dateText());
    m_store.save(Keys::Den, m_dayState->weekday);
    m_store.save(Keys::Pri, m_dayState->arrivalText());
    m_store.save(Keys::PriUtc, m_dayState->arrivalMomentText());
    m_store.save(Keys::PriZaz, false);
}

void DayKeeper::tellUser(const QString& text, Boxes::Icon icon)
{
    m_boxes.openMessageBox(text, QStringLiteral("Záznam pracovní doby :"), icon);
}

bool DayKeeper::VlozEnd(Moment departure)
{
    // The run's own state and working time when it had a start-up, whatever the store could
    // keep of it; otherwise what the store holds.
    const AttendanceRecord record =
        m_dayState ? departureRecord(*m_dayState, m_workday.settings().DPD_v, m_store, departure)
                   : departureRecord(storedDayState(m_store, departure),
                                     readTimeSetting(m_store, Keys::DPD), m_store, departure);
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
                     Boxes::Icon::Stop);
            return false;
        }
        tellUser(problem + QStringLiteral("\nZáznam je uložen v souboru %1 a zapíše se do "
                                          "databáze při příštím spuštění programu.")
                               .arg(nativePath(where)),
                 Boxes::Icon::Exclamation);
    }
    // Only now is the day safe, so only now may the next start-up take it as recorded.
    SettingsStore::Batch batch(m_store);
    m_store.save(Keys::Reg, true);
    m_store.save(Keys::RegRun, m_runFile.thisRun());
    m_store.save(Keys::PriZaz, false);
    return true;
}

void DayKeeper::JakDlouhoBeziWindows()
{
    if (m_finished || m_correction)
        return;
    if (const auto slept = m_sleep->look(); slept)
        afterSleep(*slept);
    const Moment moment = Moment::of(m_clock.now());
    const Datum now = moment.toLocal();
    const Datum startWin = arrivalOfTheSystemStart();
    const QString pri = m_store.get(Keys::Pri);

    // Minute boundaries passed since the start in real time, in 64 bits; shown as a time of
    // day.
    const qint64 elapsed = moment.secondsSinceEpoch() / 60 -
                           Moment::ofLocal(startWin, moment).secondsSinceEpoch() / 60;
    const QString prompt =
        QStringLiteral("Podle Windows jste přišel v(e) ") + startWin.toHourMinuteText() +
        QStringLiteral(" hod. Nyní je ") + now.toHourMinuteText() + QStringLiteral(" hod. ") +
        QStringLiteral(" Jste tedy již ") + Datum::fromMinutes(double(elapsed)).toHourMinuteText() +
        QStringLiteral(" hodin(y) v práci. Opravit dnešní příchod ?");
    m_correction = m_boxes.openInputBox(prompt, QStringLiteral(" Opravit dnešní začátek PD :"), pri,
                                        [this](const QString& answer) {
                                            m_correction = 0;
                                            applyCorrection(answer);
                                        });
}

void DayKeeper::applyCorrection(const QString& answer)
{
    const Datum now = m_clock.currentDatum();
    const auto arrival = StoredText::readDateTime(answer, now.date().year());
    if (!arrival) {
        m_correctionRefused = m_boxes.openMessageBox(
            QStringLiteral("Pozor ! Špatný formát dat. Opravte prosím."),
            QStringLiteral("Oprava dat :"), Boxes::Icon::Stop, Boxes::Buttons::Ok,
            [this](Boxes::Answer) { m_correctionRefused = 0; });
        return;
    }
    // A wall clock typed by hand: which reading of a repeated hour it means is not known.
    if (m_dayState) {
        m_dayState->arrival = arrival->toMinute();
        m_dayState->arrivalMoment.reset();
        m_runFile.dayChanged(*m_dayState, Moment::of(m_clock.now()));
    }
    const QString text = arrival->toDateTimeText();
    SettingsStore::Batch batch(m_store);
    m_store.save(Keys::Pri, text);
    m_store.save(Keys::PriUtc, QString());
    m_store.save(Keys::PriZaz, true);
    m_store.save(Keys::WIN, text);
}
