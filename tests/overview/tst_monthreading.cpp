#include "db/postgresdatabase.h"
#include "listinglines.h"
#include "monthrecords.h"
#include "overview/monthreading.h"
#include "testenvironment.h"
#include "testserver.h"

#include <QFile>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QTest>
#include <memory>

class TestMonthReading : public QObject
{
    Q_OBJECT

private slots:
    void init() { env = std::make_unique<TestEnvironment>(); }
    void cleanup()
    {
        server.reset();
        env.reset();
    }

    void parts_data();
    void parts();
    void totalsAreTheLinesSum_data();
    void totalsAreTheLinesSum();

private:
    std::unique_ptr<TestEnvironment> env;
    std::unique_ptr<PostgresDatabase> server;
};

void TestMonthReading::parts_data()
{
    QTest::addColumn<int>("records");     // in March 2002, one a day
    QTest::addColumn<int>("atOnce");      // lines in the first part
    QTest::addColumn<int>("perPart");     // lines in each later part
    QTest::addColumn<int>("cancelAfter"); // parts delivered before canceled() is true; -1 never
    QTest::addColumn<bool>("unreadable");
    QTest::addColumn<QList<int>>("lines"); // in each part delivered
    QTest::newRow("2 + 2 + 1") << 5 << 2 << 2 << -1 << false << QList<int>{2, 2, 1};
    // The month's work and its check, which read the months around it, come in a part of their
    // own after the lines.
    QTest::newRow("exactly the first part") << 2 << 2 << 2 << -1 << false << QList<int>{2, 0};
    QTest::newRow("2 + 2") << 4 << 2 << 2 << -1 << false << QList<int>{2, 2};
    // Paragraphs of the text box end inside the first part and inside a later one.
    QTest::newRow("20 + 7 + 4") << 31 << 20 << 7 << -1 << false << QList<int>{20, 7, 4};
    QTest::newRow("an empty month") << 0 << 2 << 2 << -1 << false << QList<int>{0, 0};
    QTest::newRow("canceled after the first part") << 5 << 2 << 2 << 1 << false << QList<int>{2};
    QTest::newRow("an unreadable file") << 5 << 2 << 2 << -1 << true << QList<int>{0};
}

void TestMonthReading::parts()
{
    QFETCH(int, records);
    QFETCH(int, atOnce);
    QFETCH(int, perPart);
    QFETCH(int, cancelAfter);
    QFETCH(bool, unreadable);
    QList<AttendanceRecord> month;
    for (int day = 1; day <= records; ++day)
        month << workday(QStringLiteral("%1.03.2002").arg(day, 2, 10, QLatin1Char('0')),
                         QStringLiteral("07:00"), QStringLiteral("15:00"), 10);
    month << workday(QStringLiteral("01.04.2002"), QStringLiteral("07:00"),
                     QStringLiteral("15:00"));
    store(month);
    if (unreadable) {
        QFile file(env->databaseFile());
        QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(QByteArray(4096, 'x'));
    }

    QList<MonthReading> parts;
    MonthReading::read(
        env->database, MonthSelection(3), [&](MonthReading&& part) { parts << part; },
        [&] { return cancelAfter >= 0 && parts.size() >= cancelAfter; }, atOnce, perPart);

    QList<int> lines;
    QString text;
    for (const MonthReading& part : parts) {
        lines << int(listingLines(part.lines).size());
        text += part.lines;
    }
    QTEST(lines, "lines");
    QCOMPARE(parts.first().status.failed(), unreadable);
    QVERIFY(unreadable == !parts.first().status.error.isEmpty());
    // Only the last part says nothing follows, unless the reading was canceled.
    for (qsizetype i = 0; i < parts.size(); ++i)
        QCOMPARE(parts[i].more, i + 1 < parts.size() || cancelAfter >= 0);
    if (unreadable)
        return;
    QCOMPARE(parts.first().totals.workedMinutes, records * 480);
    QCOMPARE(parts.first().totals.overtimeMinutes, records * 10);
    // The lines in order, none twice, none of April; the box's paragraphs end where the rule
    // says, whichever reading made the line.
    const QStringList listed = listingLines(text);
    qsizetype at = 0;
    for (qsizetype i = 0; i < listed.size(); ++i) {
        at += listed[i].size();
        QCOMPARE(text.at(at), MonthReading::lineEnd(i));
        ++at;
    }
    for (qsizetype i = 0; i < listed.size(); ++i)
        QVERIFY2(listed[i].startsWith(QStringLiteral("%1  |  %2.03.2002")
                                          .arg(i + 1, 4, 10, QLatin1Char('0'))
                                          .arg(i + 1, 2, 10, QLatin1Char('0'))),
                 qPrintable(listed[i]));
}

namespace {

// The minutes of a listed "hh:mm" or "-hh:mm"; dashes count as nothing.
qint64 listedMinutes(QStringView field)
{
    if (field.startsWith(u"--"))
        return 0;
    const bool negative = field.startsWith(u'-');
    if (negative)
        field = field.mid(1);
    const qint64 minutes = field.left(2).toInt() * 60 + field.mid(3, 2).toInt();
    return negative ? -minutes : minutes;
}

// A March record by its stored values: days since 30.12.1899, or a text where a number
// belongs.
void storeRaw(const QVariantList& values)
{
    QVERIFY(testDatabase()
                .eachInMonth(MonthSelection(), 0, [](const AttendanceRecord&) { return true; })
                .ok()); // the table
    {
        QSqlDatabase db =
            QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("raw"));
        db.setDatabaseName(TestEnvironment::current().databaseFile());
        QVERIFY(db.open());
        QSqlQuery query(db);
        QVERIFY(query.prepare(
            QStringLiteral("INSERT INTO tabPd (polMes, polDat, polDen, polPCas, polOCas, polDpd, "
                           "polPre) VALUES ('03 Březen', ?, 'Po', ?, ?, ?, ?)")));
        for (int i = 0; i < 5; ++i)
            query.bindValue(i, values.value(i));
        QVERIFY2(query.exec(), qPrintable(query.lastError().text()));
    }
    QSqlDatabase::removeDatabase(QStringLiteral("raw"));
}

// The same on the test server, the values written as the statement's own literals.
void storeRawOnServer(PostgresDatabase& server, const QVariantList& values)
{
    QVERIFY(server.check().ok()); // the table
    QStringList literals;
    for (const QVariant& value : values)
        literals << (value.typeId() == QMetaType::QString
                         ? QStringLiteral("'%1'").arg(value.toString())
                         : QString::number(value.toDouble(), 'g', 17));
    TestServer::rows(
        QStringLiteral("INSERT INTO tabPd (polMes, polDat, polDen, polPCas, polOCas, "
                       "polDpd, polPre) VALUES ('03 Březen', %1, 'Po', %2, %3, %4, %5)")
            .arg(literals[0], literals[1], literals[2], literals[3], literals[4]));
}

} // namespace

void TestMonthReading::totalsAreTheLinesSum_data()
{
    QTest::addColumn<QList<AttendanceRecord>>("records");
    QTest::addColumn<QList<QVariantList>>("raw"); // more records by their stored values
    QTest::addColumn<int>("atOnce");
    QTest::addColumn<qint64>("unreadable");
    QTest::addColumn<bool>("onServer"); // which adds them up itself
    const auto day = [](const char* date, const char* from, const char* to, double overtime) {
        return workday(QString::fromLatin1(date), QString::fromLatin1(from),
                       QString::fromLatin1(to), overtime);
    };
    const QList<AttendanceRecord> march{day("01.03.2002", "07:00", "11:00", -95),
                                        day("02.03.2002", "07:00", "16:00", 30),
                                        day("04.03.2002", "06:10", "15:45", -1)};
    // Each case once wholly in the first part and once with the totals read on their own, from
    // the file and from the server.
    for (const auto& [atOnce, onServer] :
         {std::pair(100, false), std::pair(1, false), std::pair(100, true), std::pair(1, true)}) {
        const QByteArray split =
            QByteArray(atOnce == 1 ? " (later parts)" : "") + (onServer ? " (server)" : "");
        QTest::newRow("negative overtime" + split)
            << march << QList<QVariantList>{} << atOnce << qint64(0) << onServer;
        QTest::newRow("two years, a night shift" + split)
            << QList<AttendanceRecord>{day("31.03.2001", "22:00", "23:59", 0), march[1]}
            << QList<QVariantList>{{37320.875, 37320.875, 37321.25, 0.375, 0.0}} << atOnce
            << qint64(0) << onServer;
        // 25 h 10 min counts as 1 h 10 min; -26 h as -2 h; a second's rounding makes a minute.
        QTest::newRow("durations over a day" + split)
            << QList<AttendanceRecord>{}
            << QList<QVariantList>{{37320.0, 37320.25, 37321.3, 1.0486111, -1.0833333},
                                   {37321.0, 37321.25, 37321.5, 0.25 - 0.4 / 86400, 0.0}}
            << atOnce << qint64(0) << onServer;
        QTest::newRow("an unreadable value" + split)
            << march << QList<QVariantList>{{37320.0, 37320.25, 37320.6, 0.35, 1e300}} << atOnce
            << qint64(1) << onServer;
        QTest::newRow("a text where a time belongs" + split)
            << march
            << QList<QVariantList>{{37320.0, QStringLiteral("inf"), 37320.6, QStringLiteral("0.5"),
                                    0.01}}
            << atOnce << qint64(1) << onServer;
    }
}

// The totals may come from a reading of their own; they must be what the listed lines add up
// to, to the minute.
void TestMonthReading::totalsAreTheLinesSum()
{
    QFETCH(QList<AttendanceRecord>, records);
    QFETCH(QList<QVariantList>, raw);
    QFETCH(int, atOnce);
    QFETCH(qint64, unreadable);
    QFETCH(bool, onServer);
    AttendanceDatabase* database = &env->database;
    if (onServer) {
        if (!TestServer::available())
            QSKIP("no test server: run through tests/support/postgres.sh");
        TestServer::dropTable();
        server = std::make_unique<PostgresDatabase>(TestServer::url(), QStringLiteral("pc-a"));
        database = server.get();
        QVERIFY(server->appendAll(records).ok());
        for (const QVariantList& values : raw)
            storeRawOnServer(*server, values);
    } else {
        store(records);
        for (const QVariantList& values : raw)
            storeRaw(values);
    }

    QList<MonthReading> parts;
    MonthReading::read(
        *database, MonthSelection(3), [&](MonthReading&& part) { parts << part; }, {}, atOnce, 1);
    QVERIFY(parts.first().status.ok());
    qint64 worked = 0;
    qint64 overtime = 0;
    qint64 lines = 0;
    for (const MonthReading& part : parts) {
        QVERIFY(!part.fresh || &part == &parts.first()); // nothing changed meanwhile
        for (const QString& line : listingLines(part.lines)) {
            worked += listedMinutes(line.mid(line.indexOf(u"DPD: ") + 5));
            overtime += listedMinutes(line.mid(line.indexOf(u"Přes: ") + 6));
            ++lines;
        }
    }
    QCOMPARE(lines, records.size() + raw.size());
    const MonthSums& totals = parts.first().totals;
    QCOMPARE(totals.workedMinutes, worked);
    QCOMPARE(totals.overtimeMinutes, overtime);
    QCOMPARE(totals.unreadableRecords, unreadable);
    QVERIFY(!parts.last().hasTotals || parts.size() == 1);
}

QTEST_GUILESS_MAIN(TestMonthReading)
#include "tst_monthreading.moc"
