#include "monthrecords.h"
#include "overview/monthreading.h"
#include "testenvironment.h"

#include <QFile>
#include <QTest>
#include <memory>

class TestMonthReading : public QObject
{
    Q_OBJECT

private slots:
    void init() { env = std::make_unique<TestEnvironment>(); }
    void cleanup() { env.reset(); }

    void parts_data();
    void parts();

private:
    std::unique_ptr<TestEnvironment> env;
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
    QTest::newRow("exactly the first part") << 2 << 2 << 2 << -1 << false << QList<int>{2};
    QTest::newRow("2 + 2") << 4 << 2 << 2 << -1 << false << QList<int>{2, 2};
    QTest::newRow("an empty month") << 0 << 2 << 2 << -1 << false << QList<int>{0};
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
        env->database, QStringLiteral("03 Březen"), [&](MonthReading&& part) { parts << part; },
        [&] { return cancelAfter >= 0 && parts.size() >= cancelAfter; }, atOnce, perPart);

    QList<int> lines;
    QString text;
    for (const MonthReading& part : parts) {
        lines << int(part.lines.count(u'\n'));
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
    // The lines in order, none twice, none of April.
    const QStringList listed = text.split(u'\n', Qt::SkipEmptyParts);
    for (qsizetype i = 0; i < listed.size(); ++i)
        QVERIFY2(listed[i].startsWith(QStringLiteral("%1  |  %2.03.2002")
                                          .arg(i + 1, 4, 10, QLatin1Char('0'))
                                          .arg(i + 1, 2, 10, QLatin1Char('0'))),
                 qPrintable(listed[i]));
}

QTEST_GUILESS_MAIN(TestMonthReading)
#include "tst_monthreading.moc"
