#include "app/awayperiod.h"
#include "app/daykeeper.h"
#include "daysummary.h"
#include "laterrun.h"
#include "settings/settingsstore.h"
#include "testenvironment.h"

#include <QDir>
#include <QFile>
#include <QPointer>
#include <QTest>
#include <memory>

namespace {

QDateTime at(const QString& time)
{
    return QDateTime::fromString(QStringLiteral("05.03.2002 ") + time,
                                 QStringLiteral("dd.MM.yyyy hh:mm:ss"));
}

Moment moment(const QString& time)
{
    return Moment::of(at(time));
}

// "12:00-12:40 Přestávka"
QString breakText(const WorkBreak& b)
{
    return b.polOd.toHourMinuteText() + u'-' + b.polDo.toHourMinuteText() + u' ' + b.polDruh;
}

QStringList storedBreaks()
{
    QStringList texts;
    const QDate day(2002, 3, 5);
    for (const WorkBreak& b : testDatabase().breaksBetween(day, day).value)
        texts << breakText(b);
    return texts;
}

// An idle time the test sets, answered at once.
class ScriptedIdle : public IdleSource
{
public:
    ScriptedIdle(std::optional<qint64>* seconds, int* asked = nullptr)
        : m_seconds(seconds), m_asked(asked)
    {
    }
    void ask(std::function<void(std::optional<qint64>)> answered) override
    {
        if (m_asked)
            ++*m_asked;
        answered(*m_seconds ? std::optional<qint64>(**m_seconds * 1000) : std::nullopt);
    }

private:
    std::optional<qint64>* m_seconds;
    int* m_asked;
};

} // namespace

// Breaks with the scripted clock: where they come from, how they merge, what the person sees
// and answers, and how they move the end and count in the departure's overtime.
class TestBreaks : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void periodsMerge_data();
    void periodsMerge();
    void dayWithBreaks_data();
    void dayWithBreaks();
    void idleAskedOnlyWhenAnAbsenceCouldCount();
    void idleFromTheFirstSourceThatAnswers_data();
    void idleFromTheFirstSourceThatAnswers();
    void breakWaitsWhileTheRecordsAreAway();
    void wakeOntoARecordedDate_data();
    void wakeOntoARecordedDate();

private:
    // Runs the steps of a row: "HH:MM:SS" moves the clock there and ticks; "F7", "lock",
    // "unlock", "idle N" (the idle time from now on, in seconds), "sleep HH:MM:SS" (the
    // computer sleeps until then, and the wake's tick), "work" and "ok" (the break's box
    // answered), "F12".
    void run(const QStringList& steps);

    std::unique_ptr<TestEnvironment> m_env;
    std::optional<qint64> m_idle;
};

void TestBreaks::init()
{
    m_env = std::make_unique<TestEnvironment>();
    m_idle.reset();
}

void TestBreaks::cleanup()
{
    m_env.reset();
}

void TestBreaks::run(const QStringList& steps)
{
    DayKeeper& day = testDay();
    FakePlatform& platform = m_env->platform;
    for (const QString& step : steps) {
        const QString argument = step.section(u' ', 1);
        if (step == u"F7") {
            day.toggleBreak();
        } else if (step == u"lock" || step == u"unlock") {
            day.breakWatch()->setLocked(this, step == u"lock");
        } else if (step.startsWith(u"idle ")) {
            m_idle = argument.toLongLong();
        } else if (step.startsWith(u"sleep ")) {
            platform.sleep(int(platform.clock.secsTo(at(argument))));
            day.Timer1_Timer();
        } else if (step == u"work" || step == u"ok") {
            QVERIFY(platform.answerBox(step == u"work" ? Boxes::Answer::No : Boxes::Answer::Ok));
        } else if (step == u"F12") {
            day.finish();
        } else {
            const QDateTime to = at(step);
            QVERIFY2(to.isValid(), qPrintable(step));
            // The idle time runs on with the clock until an input sets it again.
            if (m_idle)
                *m_idle += platform.clock.secsTo(to);
            platform.advance(int(platform.clock.secsTo(to)));
            day.Timer1_Timer();
        }
    }
}

void TestBreaks::periodsMerge_data()
{
    QTest::addColumn<QStringList>("periods"); // "10:00-10:20 Pryč", in any order
    QTest::addColumn<QStringList>("merged");

    QTest::newRow("apart stay apart") << QStringList{"12:00-12:30 Pryč", "10:00-10:20 Pryč"}
                                      << QStringList{"10:00-10:20 Pryč", "12:00-12:30 Pryč"};
    QTest::newRow("overlapping become one")
        << QStringList{"10:00-10:30 Pryč", "10:20-10:45 Pryč"} << QStringList{"10:00-10:45 Pryč"};
    QTest::newRow("touching become one")
        << QStringList{"10:00-10:20 Pryč", "10:20-10:50 Pryč"} << QStringList{"10:00-10:50 Pryč"};
    QTest::newRow("one inside another adds nothing")
        << QStringList{"10:00-11:00 Pryč", "10:10-10:20 Pryč"} << QStringList{"10:00-11:00 Pryč"};
    QTest::newRow("a lock, then a suspend: a sleep")
        << QStringList{"12:00-12:47 Pryč", "12:05-12:45 Spánek"}
        << QStringList{"12:00-12:47 Spánek"};
    QTest::newRow("the person's own break outweighs the rest")
        << QStringList{"12:00-12:30 Spánek", "12:30-12:40 Přestávka", "12:35-13:00 Pryč"}
        << QStringList{"12:00-13:00 Přestávka"};
}

void TestBreaks::periodsMerge()
{
    QFETCH(QStringList, periods);
    const auto parse = [](const QString& text) {
        return AwayPeriod{moment(text.mid(0, 5) + QStringLiteral(":00")),
                          moment(text.mid(6, 5) + QStringLiteral(":00")),
                          *WorkBreak::kindOf(text.mid(12))};
    };
    QList<AwayPeriod> given;
    for (const QString& text : periods)
        given << parse(text);
    QStringList merged;
    for (const AwayPeriod& p : mergedPeriods(given))
        merged << breakText(p.toBreak(Datum::fromDate(QDate(2002, 3, 5))));
    QTEST(merged, "merged");
}

void TestBreaks::dayWithBreaks_data()
{
    QTest::addColumn<QString>("more"); // settings in [Ns] beside the later run's
    QTest::addColumn<QStringList>("steps");
    QTest::addColumn<QStringList>("breaks"); // stored in tabPrest
    QTest::addColumn<QStringList>("boxes");  // standing at the end
    QTest::addColumn<QString>("end");        // on the wall clock, after the steps
    QTest::addColumn<QStringList>("records");

    const auto box = [](const char* from, const char* to, const char* length) {
        return QStringLiteral("Od %1 do %2 (%3) jste nebyl(a) u počítače. Počítá se jako "
                              "přestávka.")
            .arg(QLatin1String(from), QLatin1String(to), QLatin1String(length));
    };

    QTest::newRow("F7 twice: a break by hand, beyond the planned 0:30 by 0:10")
        << "" << QStringList{"12:00:00", "F7", "12:40:00", "F7", "12:40:05"}
        << QStringList{"12:00-12:40 Přestávka"} << QStringList{} << "16:12:00" << QStringList{};
    QTest::newRow("a lock of 14 minutes is no break")
        << "" << QStringList{"10:00:00", "lock", "10:14:00", "unlock", "10:14:05"} << QStringList{}
        << QStringList{} << "16:02:00" << QStringList{};
    QTest::newRow("a lock of 15 minutes is one, and the box says so")
        << "" << QStringList{"10:00:10", "lock", "10:15:10", "unlock", "10:15:15"}
        << QStringList{"10:00-10:15 Pryč"} << QStringList{box("10:00", "10:15", "0:15")}
        << "16:02:00" << QStringList{};
    // The input at 10:24:57 ends it, seen at the tick after.
    QTest::newRow("no input for 20 minutes: from the last input to the next")
        << "" << QStringList{"10:19:55", "idle 1195", "10:20:00", "10:25:00", "idle 3", "10:25:05"}
        << QStringList{"10:00-10:24 Pryč"} << QStringList{box("10:00", "10:24", "0:24")}
        << "16:02:00" << QStringList{};
    QTest::newRow("no input from an active moment on: seen when it could count")
        << "" << QStringList{"10:00:00", "idle 0",   "10:05:00", "10:14:55",
                             "10:15:05", "10:20:00", "idle 2",   "10:20:05"}
        << QStringList{"10:00-10:19 Pryč"} << QStringList{box("10:00", "10:19", "0:19")}
        << "16:02:00" << QStringList{};
    QTest::newRow("a short sleep is a break of its own kind")
        << "" << QStringList{"12:00:00", "sleep 12:50:00"} << QStringList{"12:00-12:50 Spánek"}
        << QStringList{box("12:00", "12:50", "0:50")} << "16:22:00" << QStringList{};
    QTest::newRow("a lock, then a suspend: one break")
        << "" << QStringList{"12:00:00", "lock",   "12:05:00", "sleep 12:45:00",
                             "12:47:00", "unlock", "12:47:05"}
        << QStringList{"12:00-12:47 Spánek"} << QStringList{box("12:00", "12:47", "0:47")}
        << "16:19:00" << QStringList{};
    QTest::newRow("a break that touches a stored one becomes one with it")
        << ""
        << QStringList{"10:00:00", "lock", "10:20:00", "unlock", "ok", "10:20:40", "sleep 10:50:00"}
        << QStringList{"10:00-10:50 Spánek"} << QStringList{box("10:00", "10:50", "0:50")}
        << "16:22:00" << QStringList{};
    QTest::newRow("a break over the end: the end moves with it, the question comes after")
        << "" << QStringList{"15:30:00", "lock", "16:05:00", "16:30:00", "unlock", "16:31:00"}
        << QStringList{"15:30-16:30 Pryč"} << QStringList{box("15:30", "16:30", "1:00")}
        << "16:32:00" << QStringList{};
    QTest::newRow("the end question does not wait for a break's box left standing")
        << "" << QStringList{"15:00:00", "lock", "15:20:00", "unlock", "16:02:05"}
        << QStringList{"15:00-15:20 Pryč"} << QStringList{"Chcete snad ještě pokračovat ?"}
        << "16:02:00" << QStringList{};
    QTest::newRow("\"Byla to práce\" takes the break back")
        << "" << QStringList{"10:00:00", "lock", "10:40:00", "unlock", "work", "10:40:05"}
        << QStringList{} << QStringList{} << "16:02:00" << QStringList{};
    QTest::newRow("PRY 0: away never counts, a break by hand does")
        << "PRY=0\n"
        << QStringList{"10:00:00", "lock", "11:00:00", "unlock", "sleep 11:40:00",
                       "12:00:00", "F7",   "12:20:00", "F7"}
        << QStringList{"12:00-12:20 Přestávka"} << QStringList{} << "16:02:00" << QStringList{};
    // 07:32 to 17:00 is 9:28 of presence, within POH.
    QTest::newRow("breaks within the planned one: the end and the overtime as before")
        << "" << QStringList{"10:00:00", "lock",     "10:20:00", "unlock",   "ok", "12:00:00",
                             "F7",       "12:10:00", "F7",       "17:00:00", "F12"}
        << QStringList{"10:00-10:20 Pryč", "12:00-12:10 Přestávka"} << QStringList{} << "16:02:00"
        << QStringList{"05.03.2002 07:32-17:00 09:28 00:58"};
    QTest::newRow("breaks beyond it: the end later, the overtime counts work")
        << "" << QStringList{"10:00:00", "lock", "10:45:00", "unlock", "ok", "17:00:00", "F12"}
        << QStringList{"10:00-10:45 Pryč"} << QStringList{} << "16:17:00"
        << QStringList{"05.03.2002 07:32-17:00 09:28 00:43"};
    // 9:38 of presence would lose POH1; 9:28 of work does not.
    QTest::newRow("a break by hand running at the departure ends there")
        << "" << QStringList{"16:30:00", "F7", "17:10:00", "F12"}
        << QStringList{"16:30-17:10 Přestávka"} << QStringList{} << "16:12:00"
        << QStringList{"05.03.2002 07:32-17:10 09:38 00:58"};
}

void TestBreaks::dayWithBreaks()
{
    QFETCH(QString, more);
    QFETCH(QStringList, steps);
    QFETCH(QString, end);
    m_env->writeSettings(
        laterRun(QStringLiteral("1"))
            .replace(QStringLiteral("POH1=00:30\n"), QStringLiteral("POH1=00:30\n") + more));
    m_env->platform.setNow(QStringLiteral("05.03.2002 07:32:00"));
    DayKeeper& day = testDay();
    day.startUp();
    day.breakWatch()->setIdleSource(std::make_unique<ScriptedIdle>(&m_idle));
    run(steps);

    QTEST(storedBreaks(), "breaks");
    QStringList kept;
    for (const WorkBreak& b : day.dayBreaks())
        kept << breakText(b);
    if (!day.hasFinished())
        QTEST(kept, "breaks");
    QTEST(standingTexts(), "boxes");
    QCOMPARE(day.workday().endOnTheWallClock().toTimeText(), end);
    QTEST(records(), "records");
    // Nothing waits: every break went into the table.
    QVERIFY(!QFile::exists(m_env->files().pendingBreaks));
}

// The idle time costs a question a tick only while an absence runs: a person at work is asked
// once in the set minutes.
void TestBreaks::idleAskedOnlyWhenAnAbsenceCouldCount()
{
    m_env->writeSettings(laterRun(QStringLiteral("1")));
    DayKeeper& day = testDay();
    day.startUp();
    int asked = 0;
    day.breakWatch()->setIdleSource(std::make_unique<ScriptedIdle>(&m_idle, &asked));
    run({"07:59:55"}); // the idle time not known yet
    m_idle = 0;
    asked = 0;
    // Twenty minutes of ticks with an input every few seconds.
    for (int tick = 0; tick < 240; ++tick) {
        run({QDateTime(at("08:00:00").addSecs(5 * tick)).toString(u"hh:mm:ss")});
        m_idle = tick % 3;
    }
    QCOMPARE(asked, 2);
    // Away: from the fifteenth minute on, every tick looks for the input that ends it.
    asked = 0;
    run({"08:40:00", "08:40:05", "08:40:10"});
    QCOMPARE(asked, 3);
    // The input that ends it, and the person at work again.
    asked = 0;
    run({"idle 1", "08:40:15", "08:40:20"});
    QCOMPARE(asked, 1);
    QCOMPARE(storedBreaks(), QStringList{"08:19-08:40 Pryč"});
}

void TestBreaks::idleFromTheFirstSourceThatAnswers_data()
{
    QTest::addColumn<QList<bool>>("answering"); // the desktops', GNOME's first
    QTest::addColumn<int>("chosen");            // -1: the window system's
    QTest::newRow("GNOME answers") << QList<bool>{true, true} << 0;
    QTest::newRow("only KDE answers") << QList<bool>{false, true} << 1;
    QTest::newRow("neither: the window system's") << QList<bool>{false, false} << -1;
}

void TestBreaks::idleFromTheFirstSourceThatAnswers()
{
    QFETCH(QList<bool>, answering);
    QFETCH(int, chosen);
    std::vector<std::optional<qint64>> idle;
    for (const bool answers : answering)
        idle.push_back(answers ? std::optional<qint64>(5) : std::nullopt);
    std::vector<int> asked(idle.size() + 1, 0);
    std::vector<std::unique_ptr<IdleSource>> candidates;
    std::vector<const IdleSource*> made;
    for (std::size_t i = 0; i < idle.size(); ++i) {
        candidates.push_back(std::make_unique<ScriptedIdle>(&idle[i], &asked[i]));
        made.push_back(candidates.back().get());
    }
    std::optional<qint64> own = 1;
    const IdleSource* lastResort = nullptr;
    const IdleSource* found = nullptr;
    std::unique_ptr<IdleSource> kept;
    QPointer<IdleProbe> probe = new IdleProbe(
        std::move(candidates),
        [&]() -> std::unique_ptr<IdleSource> {
            auto source = std::make_unique<ScriptedIdle>(&own, &asked.back());
            lastResort = source.get();
            return source;
        },
        [&](std::unique_ptr<IdleSource> source) {
            found = source.get();
            kept = std::move(source);
        });
    probe->start();
    QVERIFY(QTest::qWaitFor([&probe] { return probe.isNull(); }));
    QCOMPARE(found, chosen < 0 ? lastResort : made[chosen]);
    // None is asked after the one that answered.
    for (std::size_t i = 0; i < idle.size(); ++i)
        QCOMPARE(asked[i], chosen < 0 || int(i) <= chosen ? 1 : 0);
}

// A break taken while the records cannot be written waits in its file: "Byla to práce" takes
// it out again, and the next start-up writes the rest.
void TestBreaks::breakWaitsWhileTheRecordsAreAway()
{
    m_env->writeSettings(laterRun(QStringLiteral("1")));
    DayKeeper& day = testDay();
    day.startUp();
    QVERIFY(QDir().mkdir(m_env->databaseFile())); // the database cannot be opened
    run({"10:00:00", "lock", "10:30:00", "unlock", "work", "12:00:00", "F7", "12:50:00", "F7"});
    const QString waiting = m_env->files().pendingBreaks;
    const QList<WorkBreak> kept = PendingBreaks::load(waiting);
    QCOMPARE(kept.size(), 1);
    QCOMPARE(breakText(kept[0]), QStringLiteral("12:00-12:50 Přestávka"));
    // The end counts it all the same.
    QCOMPARE(day.workday().endOnTheWallClock().toTimeText(), QStringLiteral("16:22:00"));

    QVERIFY(QDir().rmdir(m_env->databaseFile()));
    m_env->platform.setNow(QStringLiteral("06.03.2002 07:30:00"));
    m_env->newRun().startUp();
    QCOMPARE(storedBreaks(), QStringList{"12:00-12:50 Přestávka"});
    QVERIFY(!QFile::exists(waiting));
}

void TestBreaks::wakeOntoARecordedDate_data()
{
    QTest::addColumn<QStringList>("then"); // after the question: "Ano", "Ne", "F3", "wake"
    QTest::addColumn<QString>("dayDate");  // the day state's date after them
    QTest::addColumn<int>("records");      // after F12

    QTest::newRow("Ano begins the day at the wake") << QStringList{"Ano"} << "05.03.2002" << 2;
    QTest::newRow("Ne begins none, and the exit writes nothing")
        << QStringList{"Ne"} << "05.03.2002" << 1;
    QTest::newRow("after Ne, F3 begins one") << QStringList{"Ne", "F3"} << "05.03.2002" << 2;
    QTest::newRow("after Ne, a wake on a later date begins one as usual")
        << QStringList{"Ne", "wake"} << "06.03.2002" << 2;
}

// The lid closed at 17:00 and opened at 23:00 for mail: the day was recorded at 17:00, and a
// new one on that date begins only when the person says so.
void TestBreaks::wakeOntoARecordedDate()
{
    QFETCH(QStringList, then);
    m_env->writeSettings(laterRun(QStringLiteral("1")));
    DayKeeper& day = testDay();
    day.startUp();
    run({"17:00:00", "sleep 23:00:00"});
    QCOMPARE(records(), QStringList{"05.03.2002 07:32-17:00 09:28 00:58"});
    QCOMPARE(standingTexts(), QStringList{"Začít nový pracovní den?"});
    QVERIFY(!day.dayRunning());
    QCOMPARE(TestEnvironment::current().platform.standingBoxes().at(0).title,
             QStringLiteral(" Nový den :"));

    FakePlatform& platform = m_env->platform;
    for (const QString& step : then) {
        if (step == u"Ano" || step == u"Ne")
            QVERIFY(platform.answerBox(step == u"Ano" ? Boxes::Answer::Yes : Boxes::Answer::No));
        else if (step == u"F3")
            day.refresh();
        else {
            // A short sleep on the same date begins nothing; one past midnight does.
            run({"23:10:00", "sleep 23:59:50"});
            QVERIFY(!day.dayRunning());
            platform.sleep(3600);
            day.Timer1_Timer();
        }
    }
    QVERIFY(standingTexts().isEmpty());
    QTEST(testStore().get(Keys::Dat), "dayDate");
    // Ticks of no day show nothing and record nothing; F2 has no arrival to correct.
    platform.advance(60);
    day.Timer1_Timer();
    const int shown = int(platform.boxes.size());
    day.JakDlouhoBeziWindows();
    if (!day.dayRunning())
        QCOMPARE(int(platform.boxes.size()), shown);
    day.finish();
    QTEST(int(records().size()), "records");
    if (then == QStringList{"Ano"})
        QCOMPARE(records().last(), QStringLiteral("05.03.2002 23:00-23:01 00:01 00:00"));
}

QTEST_GUILESS_MAIN(TestBreaks)
#include "tst_breaks.moc"
