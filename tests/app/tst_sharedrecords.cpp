#include "../overview/overviewcontrols.h"
#include "app/daykeeper.h"
#include "db/postgresdatabase.h"
#include "db/sqlitedatabase.h"
#include "listinglines.h"
#include "marchday.h"
#include "overview/monthreading.h"
#include "testenvironment.h"
#include "testserver.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QScopeGuard>
#include <QSysInfo>
#include <QTemporaryDir>
#include <QTest>

#include <chrono>
#include <condition_variable>
#include <csignal>
#include <memory>
#include <mutex>
#include <netinet/in.h>
#include <sys/socket.h>
#include <thread>
#include <unistd.h>

namespace {

int listedLines(AttendanceDatabase& database)
{
    int lines = -1;
    MonthReading::read(database, MonthSelection(3), [&lines](MonthReading&& part) {
        if (lines < 0)
            lines = part.status.ok() ? int(listingLines(part.lines).size()) : -2;
    });
    return lines;
}

qint64 serverRows()
{
    const auto rows = TestServer::rows(QStringLiteral("SELECT COUNT(*) FROM tabPd"));
    return rows.isEmpty() ? -1 : rows[0][0].toLongLong();
}

// Each row of the table as one text, in the order of the IDs.
QStringList serverTable()
{
    QStringList table;
    for (const QVariantList& row :
         TestServer::rows(QStringLiteral("SELECT tabPd::text FROM tabPd ORDER BY ID")))
        table.append(row[0].toString());
    return table;
}

// The program's connections to the server that are still open.
qint64 programConnections()
{
    const auto rows = TestServer::rows(
        QStringLiteral("SELECT COUNT(*) FROM pg_stat_activity WHERE application_name = 'tikovec'"));
    return rows.isEmpty() ? -1 : rows[0][0].toLongLong();
}

// The server's process that fires the trigger stops itself in the middle of the statement,
// so that its own timeouts never fire: connected, and then nothing. Woken, it lets the
// timeout that went off meanwhile pass and carries the statement out after all. It is woken
// once: by the test, or by the watchdog after 6 s should the program not come back, so that a
// missing bound fails the test instead of hanging it.
class SilencedServer
{
public:
    // trigger: how the trigger silent is created, e.g. "TRIGGER silent BEFORE INSERT ON tabPd
    // FOR EACH ROW".
    explicit SilencedServer(const QString& trigger)
        : m_pidFile(TestServer::environment("TIKOVEC_TEST_POSTGRES_SOCKET") +
                    QStringLiteral("/stopped.pid"))
    {
        QFile::remove(m_pidFile);
        // The command reads what COPY writes before it stops the server's process: one that
        // ended first would break the pipe, and the COMMIT with it. The statement's time bound
        // (under a second from its start) may run out while the process stands or after the
        // wake: the second of sleep takes it inside the block that swallows it, wherever it
        // falls, so that a COMMIT woken goes through.
        TestServer::rows(
            QStringLiteral("CREATE FUNCTION go_silent() RETURNS trigger LANGUAGE plpgsql AS $$ "
                           "BEGIN BEGIN EXECUTE 'COPY (SELECT 1) TO PROGRAM ''cat >/dev/null; "
                           "echo $PPID > %1; kill -STOP $PPID'''; PERFORM pg_sleep(1); "
                           "EXCEPTION WHEN query_canceled THEN NULL; END; "
                           "RETURN COALESCE(NEW, OLD); END $$")
                .arg(m_pidFile));
        TestServer::rows(QStringLiteral("CREATE %1 EXECUTE FUNCTION go_silent()").arg(trigger));
        m_watchdog = std::thread([this] {
            {
                std::unique_lock lock(m_mutex);
                if (m_wakeCalled.wait_for(lock, std::chrono::seconds(6),
                                          [this] { return m_woken; }))
                    return;
            }
            wake();
        });
    }
    ~SilencedServer()
    {
        wake();
        m_watchdog.join();
        dropTrigger();
        TestServer::rows(QStringLiteral("DROP FUNCTION IF EXISTS go_silent()"));
    }

    // The stopped process, or 0 while none has stopped.
    int stoppedProcess() const
    {
        QFile file(m_pidFile);
        return file.open(QIODevice::ReadOnly) ? file.readAll().trimmed().toInt() : 0;
    }
    void wake()
    {
        const std::lock_guard lock(m_mutex);
        if (!m_woken && stoppedProcess() > 0)
            ::kill(stoppedProcess(), SIGCONT);
        m_woken = true;
        m_wakeCalled.notify_all();
    }
    void dropTrigger()
    {
        TestServer::rows(QStringLiteral("DROP TRIGGER IF EXISTS silent ON tabPd"));
    }

private:
    QString m_pidFile;
    std::mutex m_mutex;
    std::condition_variable m_wakeCalled;
    bool m_woken = false;
    std::thread m_watchdog;
};

} // namespace

// The records of several computers on one PostgreSQL server, and a server that is away.
class TestSharedRecords : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase()
    {
        if (!TestServer::available())
            QSKIP("no test server: run through tests/support/postgres.sh");
    }
    void init()
    {
        TestServer::dropTable();
        m_env = std::make_unique<TestEnvironment>();
    }
    void cleanup() { m_env.reset(); }

    void twoComputersShareTheMonth();
    void serverAwayAtStartUpAndDeparture();
    void silentServerIsGivenUpWithinTheBound();
    void serverStoppedMidStatement();
    void editorWriteGivenUpOn_data();
    void editorWriteGivenUpOn();
    void commandLineChoosesAndImports();

private:
    std::unique_ptr<TestEnvironment> m_env;
};

void TestSharedRecords::twoComputersShareTheMonth()
{
    PostgresDatabase office(TestServer::url(), QStringLiteral("kancelar"));
    PostgresDatabase laptop(TestServer::url(), QStringLiteral("notebook"));
    m_env->useDatabase(&office);
    m_env->platform.setNow(QStringLiteral("05.03.2002 07:32:00"));
    testDay().startUp();
    m_env->platform.setNow(QStringLiteral("05.03.2002 16:10:00"));
    QVERIFY(testDay().ZapisPracDobu(DayStep::Departure));
    {
        // The other computer: its own settings folder, the same server.
        TestEnvironment other;
        other.useDatabase(&laptop);
        other.platform.setNow(QStringLiteral("06.03.2002 08:00:00"));
        other.day().startUp();
        other.platform.setNow(QStringLiteral("06.03.2002 15:00:00"));
        QVERIFY(other.day().ZapisPracDobu(DayStep::Departure));
        QVERIFY(other.platform.boxes.isEmpty());
    }
    QVERIFY(m_env->platform.boxes.isEmpty());
    const auto rows =
        TestServer::rows(QStringLiteral("SELECT polDen, polPc FROM tabPd ORDER BY polDat"));
    QCOMPARE(rows.size(), 2);
    QCOMPARE(rows[0][1].toString(), QStringLiteral("kancelar"));
    QCOMPARE(rows[1][1].toString(), QStringLiteral("notebook"));
    // The overview of either lists both days.
    QCOMPARE(listedLines(office), 2);
    QCOMPARE(listedLines(laptop), 2);
}

void TestSharedRecords::serverAwayAtStartUpAndDeparture()
{
    PostgresDatabase office(TestServer::url(), QStringLiteral("kancelar"));
    QVERIFY(office.check().ok());
    m_env->useDatabase(&office);
    QVERIFY(TestServer::stop());

    // One box, and the day goes on.
    m_env->platform.setNow(QStringLiteral("05.03.2002 07:32:00"));
    testDay().startUp();
    QCOMPARE(m_env->platform.boxes.size(), 1);
    QVERIFY2(m_env->platform.boxes[0].text.contains(QStringLiteral("nelze se spojit")),
             qPrintable(m_env->platform.boxes[0].text));
    m_env->platform.boxes.clear();
    // The overview says so, and shows nothing it did not read.
    QCOMPARE(listedLines(office), -2);
    QVERIFY(office.selectMonth(MonthSelection(3)).error.contains(u"nelze se spojit"));

    m_env->platform.setNow(QStringLiteral("05.03.2002 16:10:00"));
    QElapsedTimer departure;
    departure.start();
    QVERIFY(testDay().ZapisPracDobu(DayStep::Departure));
    QVERIFY2(departure.elapsed() < 3000, qPrintable(QString::number(departure.elapsed())));
    QCOMPARE(m_env->platform.boxes.size(), 1);
    const PendingRecords pending = m_env->pending();
    QVERIFY(QFile::exists(pending.filePath()));

    // The next start that reaches the server appends it, once.
    QVERIFY(TestServer::start());
    m_env->platform.setNow(QStringLiteral("06.03.2002 07:40:00"));
    m_env->newRun().startUp();
    QCOMPARE(serverRows(), 1);
    QVERIFY(!QFile::exists(pending.filePath()));
    m_env->platform.setNow(QStringLiteral("06.03.2002 15:00:00"));
    QVERIFY(testDay().ZapisPracDobu(DayStep::Departure));
    m_env->newRun().startUp();
    const auto rows =
        TestServer::rows(QStringLiteral("SELECT polDen, polPc FROM tabPd ORDER BY polDat"));
    QCOMPARE(rows.size(), 2);
    QCOMPARE(rows[0][0].toString(), QStringLiteral("Út"));
    QCOMPARE(rows[0][1].toString(), QStringLiteral("kancelar"));
    QCOMPARE(rows[1][0].toString(), QStringLiteral("St"));
}

void TestSharedRecords::silentServerIsGivenUpWithinTheBound()
{
    // Takes the connection and never answers, as a server behind a dead link.
    const int silent = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    QVERIFY(::bind(silent, reinterpret_cast<sockaddr*>(&address), length) == 0 &&
            ::listen(silent, 4) == 0 &&
            ::getsockname(silent, reinterpret_cast<sockaddr*>(&address), &length) == 0);
    const auto closeSocket = qScopeGuard([silent] { ::close(silent); });
    PostgresDatabase away(
        QStringLiteral("postgresql://clerk@127.0.0.1:%1/dochazka").arg(ntohs(address.sin_port)),
        QStringLiteral("kancelar"));
    QElapsedTimer timer;
    timer.start();
    const auto appended = away.append(marchDay({2002, 3, 5}, "Út", 452, 970, 8));
    QVERIFY(appended.failed());
    QVERIFY2(timer.elapsed() < 3000, qPrintable(QString::number(timer.elapsed())));
    QVERIFY2(appended.error.contains(u"nelze se spojit"), qPrintable(appended.error));
}

void TestSharedRecords::serverStoppedMidStatement()
{
    PostgresDatabase office(TestServer::url(), QStringLiteral("kancelar"));
    m_env->useDatabase(&office);
    m_env->platform.setNow(QStringLiteral("05.03.2002 07:32:00"));
    testDay().startUp();
    QVERIFY(m_env->platform.boxes.isEmpty());

    // The departure's insert goes silent.
    SilencedServer server(QStringLiteral("TRIGGER silent BEFORE INSERT ON tabPd FOR EACH ROW"));
    m_env->platform.setNow(QStringLiteral("05.03.2002 16:10:00"));
    QElapsedTimer departure;
    departure.start();
    QVERIFY(testDay().ZapisPracDobu(DayStep::Departure));
    QVERIFY2(departure.elapsed() < 3000, qPrintable(QString::number(departure.elapsed())));
    QVERIFY2(server.stoppedProcess() > 0, "the server's process never went silent");
    QCOMPARE(m_env->platform.boxes.size(), 1);
    QVERIFY2(m_env->platform.boxes[0].text.contains(QStringLiteral("neodpověděl včas")),
             qPrintable(m_env->platform.boxes[0].text));
    const PendingRecords pending = m_env->pending();
    QCOMPARE(PendingRecords::load(pending.filePath()).size(), 1);

    // The server wakes and carries the insert out after all; the next start finds the row
    // there and does not add it a second time.
    server.wake();
    QTRY_COMPARE(serverRows(), 1);
    server.dropTrigger();
    m_env->platform.boxes.clear();
    m_env->platform.setNow(QStringLiteral("06.03.2002 07:40:00"));
    m_env->newRun().startUp();
    QVERIFY(m_env->platform.boxes.isEmpty());
    QCOMPARE(serverRows(), 1);
    QVERIFY(!QFile::exists(pending.filePath()));
}

void TestSharedRecords::editorWriteGivenUpOn_data()
{
    QTest::addColumn<QString>("action"); // the editor's button
    QTest::addColumn<QString>("trigger");
    QTest::addColumn<QString>("box");     // how the user's box begins
    QTest::addColumn<bool>("carriedOut"); // whether the woken server makes the change
    const QString statement = QStringLiteral("TRIGGER silent BEFORE %1 ON tabPd FOR EACH ROW");
    // Deferred: it runs within the COMMIT, once the COMMIT has gone out.
    const QString commit = QStringLiteral("CONSTRAINT TRIGGER silent AFTER %1 ON tabPd "
                                          "DEFERRABLE INITIALLY DEFERRED FOR EACH ROW");
    QTest::newRow("rewrite silent in its statement")
        << "rewrite" << statement.arg("UPDATE") << "Záznam se nepodařilo zapsat do databáze"
        << false;
    QTest::newRow("removal silent in its statement")
        << "removal" << statement.arg("DELETE") << "Záznam se nepodařilo vymazat z databáze"
        << false;
    QTest::newRow("insert silent in its statement")
        << "insert" << statement.arg("INSERT") << "Záznam se nepodařilo zapsat do databáze"
        << false;
    QTest::newRow("rewrite silent in its commit")
        << "rewrite" << commit.arg("UPDATE") << "Není jisté, zda se záznam zapsal do databáze"
        << true;
    QTest::newRow("removal silent in its commit")
        << "removal" << commit.arg("DELETE") << "Není jisté, zda se záznam vymazal z databáze"
        << true;
}

void TestSharedRecords::editorWriteGivenUpOn()
{
    QFETCH(QString, action);
    QFETCH(QString, trigger);
    QFETCH(QString, box);
    QFETCH(bool, carriedOut);
    PostgresDatabase office(TestServer::url(), QStringLiteral("kancelar"));
    QVERIFY(office.append(marchDay({2002, 3, 5}, "Út", 452, 970, 8)).ok());
    QVERIFY(office.append(marchDay({2002, 3, 6}, "St", 450, 960, 0)).ok());
    const QStringList before = serverTable();
    m_env->platform.setNow(QStringLiteral("20.03.2002 10:00:00"));
    frmHodinyDTB window(testStore(), office, m_env->platform, m_env->platform);
    QTRY_VERIFY(window.listingComplete());
    m_env->platform.boxes.clear();

    SilencedServer server(trigger);
    QElapsedTimer timer;
    timer.start();
    const QString typed = QStringLiteral("18:00");
    if (action == u"removal") {
        m_env->platform.answers = {Boxes::Answer::Ok};
        m_env->platform.inputAnswers = {QStringLiteral("1")};
        cmdT(window, 3)->click();
    } else if (action == u"insert") {
        cmdT(window, 2)->click();
        m_env->platform.boxes.clear();
        text2(window, 1)->setText(QStringLiteral("07.03.2002"));
        text2(window, 2)->setText(QStringLiteral("Čt"));
        text2(window, 3)->setText(QStringLiteral("07:32"));
        text2(window, 4)->setText(typed);
        cmdT(window, 5)->click();
    } else {
        m_env->platform.inputAnswers = {QStringLiteral("1")};
        cmdT(window, 1)->click();
        text2(window, 4)->setText(typed);
        cmdT(window, 4)->click();
    }
    QVERIFY2(timer.elapsed() < 3000, qPrintable(QString::number(timer.elapsed())));
    QVERIFY2(server.stoppedProcess() > 0, "the server's process never went silent");
    QVERIFY(!m_env->platform.boxes.isEmpty());
    const QString told = m_env->platform.boxes.last().text;
    QVERIFY2(told.startsWith(box), qPrintable(told));
    QVERIFY2(told.contains(carriedOut ? u"nelze zjistit" : u"nic nezměnilo"), qPrintable(told));
    if (action != u"removal") // the typing stays for another try
        QCOMPARE(text2(window, 4)->text(), typed);

    // Woken, the server finishes what it held, and the program's connection ends.
    server.wake();
    QTRY_COMPARE(programConnections(), 0);
    server.dropTrigger();
    if (carriedOut)
        QVERIFY(serverTable() != before);
    else
        QCOMPARE(serverTable(), before);
}

void TestSharedRecords::commandLineChoosesAndImports()
{
    QTemporaryDir root;
    const QString programFolder = root.filePath(QStringLiteral("program"));
    const QString config = root.filePath(QStringLiteral("config"));
    QVERIFY(QDir().mkpath(programFolder) && QDir().mkpath(config));
    const QString program = programFolder + QStringLiteral("/tikovec");
    QVERIFY(QFile::copy(QStringLiteral(TIKOVEC_PROGRAM), program));
    struct Run
    {
        int code;
        QString out, err;
    };
    const auto run = [&](const QStringList& arguments) {
        QProcess process;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("XDG_CONFIG_HOME"), config);
        environment.insert(QStringLiteral("XDG_DATA_HOME"), root.filePath(QStringLiteral("data")));
        environment.remove(QStringLiteral("DISPLAY"));
        process.setProcessEnvironment(environment);
        process.start(program, arguments);
        process.waitForFinished(20000);
        return Run{process.exitCode(), QString::fromUtf8(process.readAllStandardOutput()),
                   QString::fromUtf8(process.readAllStandardError())};
    };
    const auto storedUrl = [&] {
        return SettingsStore(config + QStringLiteral("/Tikovec")).get(Keys::DbUrl);
    };

    Run result = run({"--database", "postgresql://jana:tajne@server/dochazka"});
    QCOMPARE(result.code, 2);
    QVERIFY2(result.err.contains(QStringLiteral("~/.pgpass")), qPrintable(result.err));
    result = run({"--database", TestServer::url() + QStringLiteral("&password=tajne")});
    QCOMPARE(result.code, 2);
    QVERIFY(storedUrl().isEmpty());

    // A role that may not create the missing table is told so, and nothing is stored.
    result = run({"--database", TestServer::url(QStringLiteral("clerk"))});
    QCOMPARE(result.code, 1);
    QVERIFY2(result.err.contains(QStringLiteral("nemá právo ji vytvořit")), qPrintable(result.err));
    QVERIFY(storedUrl().isEmpty());

    result = run({"--database", TestServer::url()});
    QCOMPARE(result.code, 0);
    QCOMPARE(storedUrl(), TestServer::url());
    QCOMPARE(serverRows(), 0);

    {
        SqliteDatabase local(programFolder + QStringLiteral("/pd.mdb"));
        QVERIFY(local.append(marchDay({2002, 3, 5}, "Út", 452, 970, 8)).ok());
        QVERIFY(local.append(marchDay({2002, 3, 6}, "St", 450, 960, 0)).ok());
    }
    result = run({"--import-local"});
    QCOMPARE(result.code, 0);
    QVERIFY2(result.out.contains(QStringLiteral("Zkopírováno záznamů: 2, přeskočeno (už na "
                                                "serveru): 0")),
             qPrintable(result.out + result.err));
    result = run({"--import-local"});
    QVERIFY2(result.out.contains(QStringLiteral("Zkopírováno záznamů: 0, přeskočeno (už na "
                                                "serveru): 2")),
             qPrintable(result.out + result.err));
    QCOMPARE(serverRows(), 2);

    // The month's export reads the server and names the computer of each record.
    const QString csv = root.filePath(QStringLiteral("brezen.csv"));
    result = run({"--export-csv", csv, "--month", "3", "--year", "2002"});
    QCOMPARE(result.code, 0);
    QVERIFY2(result.out.contains(QStringLiteral("Zapsáno záznamů: 2")),
             qPrintable(result.out + result.err));
    QFile exported(csv);
    QVERIFY(exported.open(QIODevice::ReadOnly));
    const QStringList lines = QString::fromUtf8(exported.readAll()).split(u'\n');
    QVERIFY2(lines[0].trimmed().endsWith(QStringLiteral(";Počítač")), qPrintable(lines[0]));
    QVERIFY2(lines.size() > 2 && lines[1].contains(QSysInfo::machineHostName()),
             qPrintable(lines.join(u'|')));

    result = run({"--database", "local"});
    QCOMPARE(result.code, 0);
    QVERIFY(storedUrl().isEmpty());
}

QTEST_MAIN(TestSharedRecords)
#include "tst_sharedrecords.moc"
