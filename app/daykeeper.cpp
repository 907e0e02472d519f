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
      m_pendingBreaks(files.pendingBreaks, files.pendingBreaksFallback, files.earlierPendingBreaks),
      m_runFile(files.runFile, RunFile::newRun()), m_timer(new QTimer(this)),
      m_sleep(new SleepWatch(clock, this)), m_breakWatch(new BreakWatch(clock, this))
{
    m_timer->setObjectName(QStringLiteral("Timer1"));
    m_timer->setInterval(5000);
    connect(m_timer, &QTimer::timeout, this, &DayKeeper::Timer1_Timer);
    connect(m_sleep, &SleepWatch::woke, this, [this](const SleepWatch::Sleep& sleep) {
        if (!m_finished)
            afterSleep(sleep);
    });
    connect(m_breakWatch, &BreakWatch::breakTaken, this, &DayKeeper::takeBreak);
    connect(m_breakWatch, &BreakWatch::byHandChanged, this, [this] {
        const auto since = m_breakWatch->byHandSince();
        m_breakText = since ? QStringLiteral("Přestávka od ") + since->toLocal().toHourMinuteText()
                            : QString();
        emit breakShown(m_breakText);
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
    // A start-up begins a day, whatever the question about one would have said.
    m_boxes.closeBox(std::exchange(m_newDayQuestion, 0));
    m_noDay = false;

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
    else { // A departure and breaks that could not be written last time go in first.
        m_pending.appendWaiting(m_database);
        if (m_pendingBreaks.appendWaiting(m_database) > 0)
            learnWaitingBreaksIds();
    }
    // A run that ended without its departure, recorded before its day state is overwritten.
    Recovery::recoverLastRun(lastDeparture, m_runFile, m_store, m_database, m_pending, m_clock,
                             m_boxes);

    m_workday.prepare(settings, readTimeSetting(m_store, Keys::VNS), moment);
    m_breakWatch->setAwayMinutes(settings.PRY_v);
    const std::optional<Datum> dayBefore =
        m_dayState ? std::optional(m_dayState->date.datePart()) : std::nullopt;
    ZapisPracDobu(DayStep::Arrival);
    // The breaks of the day go on counting at F3; a new day has none yet.
    if (dayBefore != m_dayState->date.datePart())
        m_dayBreaks.clear();
    moveEndByBreaks(Moment::of(moment));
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
    if (const auto slept = m_sleep->look(); slept && afterSleep(*slept) && !m_noDay)
        return;
    // Where no day runs, F3 begins one now.
    if (m_noDay) {
        beginDayAt(Moment::of(m_clock.now()));
        return;
    }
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
    startWatchingBreaks();
}

void DayKeeper::setWindowSystemIdle(std::function<std::unique_ptr<IdleSource>()> make)
{
    m_windowSystemIdle = std::move(make);
}

void DayKeeper::startWatchingBreaks()
{
    auto* logind = new LogindLock;
    if (logind->listen())
        m_breakWatch->addLockSource(logind);
    else
        delete logind;
    for (const auto& [service, path] : {std::pair{QStringLiteral("org.freedesktop.ScreenSaver"),
                                                  QStringLiteral("/org/freedesktop/ScreenSaver")},
                                        std::pair{QStringLiteral("org.gnome.ScreenSaver"),
                                                  QStringLiteral("/org/gnome/ScreenSaver")}}) {
        auto* saver = new ScreenSaverLock(service, path);
        if (saver->listen())
            m_breakWatch->addLockSource(saver);
        else
            delete saver;
    }
    // The idle time from the desktop that answers first, else from the window system.
    std::vector<std::unique_ptr<IdleSource>> candidates;
    candidates.push_back(BusIdle::mutter());
    candidates.push_back(BusIdle::kde());
    auto* probe = new IdleProbe(
        std::move(candidates), m_windowSystemIdle,
        [this](std::unique_ptr<IdleSource> found) {
            m_breakWatch->setIdleSource(std::move(found));
        },
        this);
    probe->start();
}

bool DayKeeper::afterSleep(const SleepWatch::Sleep& sleep)
{
    const bool longSleep = sleep.seconds() >= Clock::longSleepSeconds;
    if (m_noDay) {
        // No day to keep: a long sleep, or a wake on a later date, would begin one.
        const QDate last = m_recordedDates.isEmpty() ? QDate() : m_recordedDates.constLast();
        if (!longSleep && !(sleep.to.toLocal().date() > last))
            return false;
        m_boxes.closeBox(std::exchange(m_newDayQuestion, 0));
        beginDayAtWake(sleep.to);
        return true;
    }
    if (!longSleep) {
        // The day goes on: the sleep was time away, and only the last of the warnings it
        // slept through is still due.
        m_breakWatch->slept(sleep.from, sleep.to);
        m_workday.skipWarningsPassedBy(sleep.to);
        return false;
    }
    endDayAt(sleep.from);
    beginDayAtWake(sleep.to);
    return true;
}

void DayKeeper::beginDayAtWake(Moment wake)
{
    // The lid opened in the evening for mail after the day was recorded: asked, not assumed.
    if (m_recordedDates.contains(wake.toLocal().date())) {
        askAboutNewDay(wake);
        return;
    }
    beginDayAt(wake);
}

void DayKeeper::beginDayAt(Moment moment)
{
    m_dayBegan = moment;
    m_beganAtWake = true;
    startUp();
}

void DayKeeper::askAboutNewDay(Moment wake)
{
    m_noDay = true;
    emit noDayRuns();
    m_boxes.closeBox(std::exchange(m_newDayQuestion, 0));
    m_newDayQuestion = m_boxes.openMessageBox(
        QStringLiteral("Začít nový pracovní den?"), QStringLiteral(" Nový den :"),
        Boxes::Icon::Question, Boxes::Buttons::YesNo, [this, wake](Boxes::Answer answer) {
            m_newDayQuestion = 0;
            if (answer == Boxes::Answer::Yes && m_noDay && !m_finished)
                beginDayAt(wake);
        });
}

void DayKeeper::endDayAt(Moment moment)
{
    closeDayBoxes();
    m_boxes.closeBox(std::exchange(m_breakBox, 0));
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
    m_breakWatch->look();
    moveEndByBreaks(Moment::of(now));
    const Workday::TickDue due = m_workday.tick(now);
    emit countdownChanged(due.countdown);
    if (due.overtime)
        emit overtimeChanged(*due.overtime);
    if (due.askEnd) {
        // A break's box may stand unanswered all day: its break stands, and the end is asked.
        m_boxes.closeBox(std::exchange(m_breakBox, 0));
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
    m_boxes.closeBox(std::exchange(m_breakBox, 0));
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
    for (Boxes::BoxId* box : {&m_breakBox, &m_newDayQuestion})
        m_boxes.closeBox(std::exchange(*box, 0));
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
    // A break that still runs ends with the day, and so does any time away.
    m_departing = true;
    m_breakWatch->endAt(departure);
    m_departing = false;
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
        m_dayState ? departureRecord(*m_dayState, m_workday.settings().DPD_v, m_store, departure,
                                     breaksBeyondPlanned(departure.toMinute()))
                   : departureRecord(storedDayState(m_store, departure),
                                     readTimeSetting(m_store, Keys::DPD), m_store, departure);
    m_recordedDates.append(record.polDat.date());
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
    // With no day running there is no arrival to correct; the ended day is recorded.
    if (m_finished || m_correction || m_noDay)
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

void DayKeeper::toggleBreak()
{
    if (m_finished || m_noDay || m_recorded)
        return;
    m_breakWatch->toggleByHand();
    moveEndByBreaks(Moment::of(m_clock.now()));
}

QList<WorkBreak> DayKeeper::dayBreaks() const
{
    QList<WorkBreak> breaks;
    for (const DayBreak& b : m_dayBreaks)
        breaks.append(b.stored);
    return breaks;
}

namespace {

// The parts of `period` that none of `covered` spans.
QList<AwayPeriod> uncovered(const AwayPeriod& period, const QList<AwayPeriod>& covered)
{
    QList<AwayPeriod> parts{period};
    for (const AwayPeriod& c : covered) {
        QList<AwayPeriod> left;
        for (const AwayPeriod& p : std::as_const(parts)) {
            if (c.to <= p.from || p.to <= c.from) {
                left.append(p);
                continue;
            }
            if (p.from < c.from)
                left.append({p.from, c.from, p.kind});
            if (c.to < p.to)
                left.append({c.to, p.to, p.kind});
        }
        parts = left;
    }
    return parts;
}

QString hoursAndMinutes(qint64 seconds)
{
    const qint64 minutes = seconds / 60;
    return QStringLiteral("%1:%2").arg(minutes / 60).arg(minutes % 60, 2, 10, QLatin1Char('0'));
}

} // namespace

bool DayKeeper::store(WorkBreak& workBreak)
{
    const DatabaseResult<QList<qint64>> stored = m_database.appendBreaks({workBreak});
    if (stored.ok() && stored.value.size() == 1) {
        workBreak.ID = stored.value.constFirst();
        return true;
    }
    workBreak.ID = 0;
    return m_pendingBreaks.keep(workBreak);
}

bool DayKeeper::forget(const DayBreak& dayBreak)
{
    if (dayBreak.stored.ID == 0)
        return m_pendingBreaks.drop(dayBreak.stored);
    return m_database.removeBreak(dayBreak.stored.ID).ok();
}

void DayKeeper::takeBreak(const AwayPeriod& taken)
{
    if (!m_dayState || m_recorded)
        return;
    // The day's own time only, to the minute as it is kept.
    AwayPeriod period = taken.toMinutes();
    period.from = std::max(period.from, m_workday.arrivalMoment());
    if (period.to <= period.from)
        return;

    // The day's breaks that it meets become one with it.
    QList<AwayPeriod> parts{period};
    QList<DayBreak> met;
    QList<DayBreak> apart;
    for (const DayBreak& b : std::as_const(m_dayBreaks)) {
        if (b.period.from <= period.to && period.from <= b.period.to) {
            met.append(b);
            parts.append(b.period);
        } else {
            apart.append(b);
        }
    }
    const AwayPeriod merged = mergedPeriods(parts).constFirst();
    const Datum day = m_dayState->date;
    QList<DayBreak> added;
    DayBreak whole{merged.toBreak(day), merged};
    bool kept = true;
    if (met.isEmpty()) {
        kept = store(whole.stored);
        added.append(whole);
    } else if (met.constFirst().stored.ID != 0) {
        // The stored break grows in place and keeps its ID.
        whole.stored.ID = met.constFirst().stored.ID;
        if (m_database.rewriteBreak(whole.stored).ok()) {
            added.append(whole);
            for (qsizetype i = 1; i < met.size(); ++i)
                if (!forget(met.at(i)))
                    added.append(met.at(i));
        } else {
            // The records are away: what is new waits beside what is stored.
            QList<AwayPeriod> covered;
            for (const DayBreak& b : std::as_const(met))
                covered.append(b.period);
            added = met;
            for (const AwayPeriod& part : uncovered(period, covered)) {
                DayBreak extra{part.toBreak(day), part};
                kept = store(extra.stored) && kept;
                added.append(extra);
            }
        }
    } else {
        for (const DayBreak& b : std::as_const(met))
            forget(b);
        kept = store(whole.stored);
        added.append(whole);
    }
    m_dayBreaks = apart + added;
    std::sort(m_dayBreaks.begin(), m_dayBreaks.end(),
              [](const DayBreak& a, const DayBreak& b) { return a.period.from < b.period.from; });
    if (!kept)
        tellUser(QStringLiteral("Přestávku od %1 do %2 se nepodařilo uložit do databáze %3 ani "
                                "do souboru %4. Dnešní konec pracovní doby s ní počítá; do "
                                "přehledu měsíce ji prosím doplňte.")
                     .arg(merged.from.toLocal().toHourMinuteText(),
                          merged.to.toLocal().toHourMinuteText(), m_database.location(),
                          nativePath(m_pendingBreaks.filePath())),
                 Boxes::Icon::Exclamation);
    moveEndByBreaks(Moment::of(m_clock.now()));
    if (!m_departing && merged.kind != WorkBreak::Kind::ByHand)
        askAboutBreak(merged);
}

void DayKeeper::askAboutBreak(const AwayPeriod& period)
{
    // One box at a time: an earlier one's break stands.
    m_boxes.closeBox(std::exchange(m_breakBox, 0));
    const QString text =
        QStringLiteral("Od %1 do %2 (%3) jste nebyl(a) u počítače. Počítá se jako přestávka.")
            .arg(period.from.toLocal().toHourMinuteText(), period.to.toLocal().toHourMinuteText(),
                 hoursAndMinutes(period.seconds()));
    m_breakBox =
        m_boxes.openMessageBox(text, QStringLiteral(" Přestávka :"), Boxes::Icon::Information,
                               Boxes::Buttons::OkOrWork, [this, period](Boxes::Answer answer) {
                                   m_breakBox = 0;
                                   if (answer == Boxes::Answer::No)
                                       wasWork(period);
                               });
}

void DayKeeper::wasWork(const AwayPeriod& period)
{
    if (m_recorded)
        return;
    const auto found = std::find_if(m_dayBreaks.cbegin(), m_dayBreaks.cend(),
                                    [&period](const DayBreak& b) { return b.period == period; });
    if (found == m_dayBreaks.cend())
        return;
    if (!forget(*found))
        tellUser(QStringLiteral("Přestávku od %1 do %2 se nyní nepodařilo odebrat z databáze %3. "
                                "Dnešní konec pracovní doby s ní už nepočítá; v přehledu měsíce "
                                "ji prosím odeberte později.")
                     .arg(period.from.toLocal().toHourMinuteText(),
                          period.to.toLocal().toHourMinuteText(), m_database.location()),
                 Boxes::Icon::Exclamation);
    m_dayBreaks.erase(found);
    moveEndByBreaks(Moment::of(m_clock.now()));
}

qint64 DayKeeper::breaksBeyondPlanned(Moment until) const
{
    if (m_dayBreaks.isEmpty() && m_breakWatch->quiet())
        return 0;
    QList<AwayPeriod> breaks = m_breakWatch->running(until);
    for (const DayBreak& b : m_dayBreaks)
        breaks.append(b.period);
    return secondsBeyondPlanned(breaks, m_workday.arrivalMoment(), until,
                                m_workday.settings().PRE_v);
}

void DayKeeper::moveEndByBreaks(Moment now)
{
    if (!m_dayState)
        return;
    const qint64 beyond = breaksBeyondPlanned(now);
    if (beyond == m_workday.breakShift())
        return;
    m_workday.moveByBreaks(beyond);
    emit endMoved(m_workday.endOnTheWallClock().toTimeText());
}

void DayKeeper::learnWaitingBreaksIds()
{
    if (!m_dayState || std::none_of(m_dayBreaks.cbegin(), m_dayBreaks.cend(),
                                    [](const DayBreak& b) { return b.stored.ID == 0; }))
        return;
    const QDate day = m_dayState->date.date();
    const DatabaseResult<QList<WorkBreak>> stored = m_database.breaksBetween(day, day);
    for (DayBreak& b : m_dayBreaks) {
        if (b.stored.ID != 0)
            continue;
        for (const WorkBreak& row : stored.value) {
            WorkBreak same = row;
            same.ID = 0;
            if (same == b.stored) {
                b.stored.ID = row.ID;
                break;
            }
        }
    }
}
