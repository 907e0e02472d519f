#pragma once

#include "app/breakwatch.h"
#include "app/daystate.h"
#include "app/programfiles.h"
#include "app/runfile.h"
#include "app/sleepwatch.h"
#include "app/workday.h"
#include "common/boxes.h"
#include "common/meal.h"
#include "db/pendingbreaks.h"
#include "db/pendingrecords.h"
#include "settings/settingsstore.h"

#include <QObject>
#include <QString>
#include <functional>
#include <memory>
#include <optional>

class AttendanceDatabase;
class Clock;
class Desktop;
class QTimer;

// What a start-up gives the windows to show, each time as "hh:mm:ss".
struct DayFace
{
    QString countdown;   // lblTimer and the mini window's lblMin
    QString workingTime; // lblNastPD(0)
    QString end;         // lblNastPD(1)
    QString arrival;     // lblNastPD(2)
    QString overtime;    // lblNastPD(3)
    QString modeLetter;  // lblWin; empty keeps the letter shown
    bool openCalendar = false;
};

Q_DECLARE_METATYPE(DayFace)

// The two halves of the day's bookkeeping.
enum class DayStep
{
    Arrival,  // the day state at a start-up
    Departure // the record at the end of the day
};

// The one owner of the day: the arrival in force, the day state of the last start-up, the run
// file and the record written at the departure, with the day's working values, the tick and
// the watch over the computer's sleep. It is given the settings, the database, the clock, the
// boxes, the desktop and the files it keeps; nothing of the day is kept anywhere else. The day runs
// itself: it says by its signals what the windows are to show, and its boxes never wait inside the
// tick.
class DayKeeper : public QObject
{
    Q_OBJECT
public:
    DayKeeper(SettingsStore& store, AttendanceDatabase& database, const Clock& clock, Boxes& boxes,
              Desktop& desktop, const ProgramFiles& files, QObject* parent = nullptr);
    ~DayKeeper() override;

    // The start-up sequence without its window: the legacy clean-up, the first run or the
    // refresh of a later run, the waiting records, a killed run's day, the arrival by the start
    // mode, the day state, the end, every reminder moment and the tick. F3 runs it again, and
    // so does a wake that begins a new day.
    DayFace startUp();
    // "Aktualizuj po nast" (F3): a day that a sleep ended is recorded first.
    void refresh();
    // The tick: the sleep watch, the run file's sign of life, the countdowns, the end question
    // and the reminders.
    void Timer1_Timer();
    // A desktop's start: the first start-up's settings stay in memory until the window is up,
    // as its first paint need not wait for the disk; the run file, written before, holds the
    // day meanwhile.
    void keepStartUpSettingsUntilShown();
    // The main window is on the screen: what its first paint need not wait for follows, the
    // start-up's settings written, the run file made durable and the system's announcements of
    // a sleep listened to.
    void windowShown();
    // A sleep seen by the watch: a long one ends the day and begins the next; true then.
    bool afterSleep(const SleepWatch::Sleep& sleep);

    // "Příchod-oprava": asks for the day's arrival and stores it as corrected by hand. The
    // running countdown keeps its arrival until the next start-up.
    void JakDlouhoBeziWindows();

    // "Přestávka" (F7): a break by hand begins now, or the one that runs ends. Nothing while no
    // day runs.
    void toggleBreak();
    // Where the idle time comes from when the desktop does not say it: the window system's own
    // count, made once the window is up.
    void setWindowSystemIdle(std::function<std::unique_ptr<IdleSource>()> make);
    // The day's breaks, stored or waiting to be, in the order they began.
    QList<WorkBreak> dayBreaks() const;
    BreakWatch* breakWatch() const { return m_breakWatch; }
    // "Přestávka od 12:05" while a break by hand runs, else empty.
    const QString& breakText() const { return m_breakText; }
    // False after the new-day question was answered "Ne": no day runs until F3 or a wake on a
    // later date.
    bool dayRunning() const { return !m_noDay; }

    // The end of the program ("&Konec", the window's close, the end question's "Ne", a close by
    // the system): the day's record once, then finished().
    void finish();
    // A close by the system (a signal, the end of the session): the same end, with no box.
    void closeBySystem();
    bool hasFinished() const { return m_finished; }

    // The arrival stores the day state; the departure appends the record at this moment and
    // is true once the record is safe (in the database or waiting in a file), having told the
    // user otherwise.
    bool ZapisPracDobu(DayStep step);

    const Workday& workday() const { return m_workday; }
    // The day state of this run's last start-up, or nothing before the first one.
    const std::optional<DayState>& dayState() const { return m_dayState; }
    const ProgramFiles& files() const { return m_files; }
    const RunFile& runFile() const { return m_runFile; }
    QTimer* timer() const { return m_timer; }
    SleepWatch* sleepWatch() const { return m_sleep; }

signals:
    // A start-up's face: the labels, the colours and the companions of a new day.
    void dayBegun(const DayFace& face);
    // Each tick: the countdown, and while going on past the end the overtime.
    void countdownChanged(const QString& countdown);
    void overtimeChanged(const QString& overtime);
    // The answer "Ano" to the end question.
    void goingOnPastTheEnd();
    void warningDue();
    void mealDue(Meal meal);
    void customDue();
    // The end question stands, and is gone.
    void endQuestionAsked();
    void endQuestionClosed();
    // The day's record is made: its reminder windows go.
    void dayEnded();
    // A break by hand runs ("Přestávka od 12:05"), or none does (the empty text).
    void breakShown(const QString& text);
    // The day's breaks moved the end: the end on the wall clock, "hh:mm:ss".
    void endMoved(const QString& end);
    // No day runs: the new-day question was answered "Ne".
    void noDayRuns();
    // The program is to end: the departure is written.
    void finished();

private:
    // The day's breaks: each stored one with its ID, a waiting one with 0, and the moments it
    // spans.
    struct DayBreak
    {
        WorkBreak stored;
        AwayPeriod period;
    };

    void VlozStart();
    bool VlozEnd(Moment departure);
    bool recordDeparture(Moment departure);
    void endDayAt(Moment moment);
    void askAboutEnd();
    void endAnswered(bool goOn);
    void raiseReminders(const Workday::Reminders& due);
    void applyCorrection(const QString& answer);
    void closeDayBoxes();
    void tellUser(const QString& text, Boxes::Icon icon);
    // Breaks: the one the watch gives stored (merged with the day's that it meets), the box
    // about it, its removal, the end moved by them all.
    void startWatchingBreaks();
    void takeBreak(const AwayPeriod& taken);
    // The stored break given way to a merged one, or taken back; false when it could not be.
    bool forget(const DayBreak& dayBreak);
    // Stores a break, or keeps it waiting; false when neither can be done.
    bool store(WorkBreak& workBreak);
    void askAboutBreak(const AwayPeriod& period);
    void wasWork(const AwayPeriod& period);
    void moveEndByBreaks(Moment now);
    // The breaks of this day that waited and went in at a start-up (F3) get their IDs.
    void learnWaitingBreaksIds();
    qint64 breaksBeyondPlanned(Moment until) const;
    // A wake that would begin a day on a date that holds this run's record asks first.
    void beginDayAtWake(Moment wake);
    void askAboutNewDay(Moment wake);
    void beginDayAt(Moment moment);
    // The system start as the arrival of mode W, or the day's beginning where it stands for it.
    Datum arrivalOfTheSystemStart() const;

    SettingsStore& m_store;
    AttendanceDatabase& m_database;
    const Clock& m_clock;
    Boxes& m_boxes;
    Desktop& m_desktop;
    ProgramFiles m_files;
    PendingRecords m_pending;
    PendingBreaks m_pendingBreaks;
    RunFile m_runFile;
    Workday m_workday;
    std::optional<DayState> m_dayState;
    QTimer* m_timer = nullptr;
    SleepWatch* m_sleep = nullptr;
    BreakWatch* m_breakWatch = nullptr;
    std::function<std::unique_ptr<IdleSource>()> m_windowSystemIdle;
    QList<DayBreak> m_dayBreaks;
    QString m_breakText;
    // The dates of the records this run wrote.
    QList<QDate> m_recordedDates;
    bool m_noDay = false;
    // The departure is closing the day's time away: no box about it.
    bool m_departing = false;
    // The program's start, or the wake that began this day.
    std::optional<Moment> m_dayBegan;
    bool m_beganAtWake = false;
    bool m_recorded = false;
    bool m_finished = false;
    bool m_databaseFolderChecked = false;
    bool m_windowShown = false;
    bool m_keepStartUpSettings = false;
    // The first start-up's saves, until the window is up or the day's record is made.
    std::optional<SettingsStore::Batch> m_startUpSettings;
    // The day's own boxes, closed without effect when the day ends.
    Boxes::BoxId m_endQuestion = 0;
    Boxes::BoxId m_farewell = 0;
    Boxes::BoxId m_correction = 0;
    Boxes::BoxId m_correctionRefused = 0;
    // Boxes that outlive a start-up of the same day: the latest break's, the new-day question.
    Boxes::BoxId m_breakBox = 0;
    Boxes::BoxId m_newDayQuestion = 0;
};
