#include "overview/recordeditor.h"
#include "settings/settingsstore.h"
#include "testenvironment.h"

#include <QTest>
#include <memory>

class TestRecordEditor : public QObject
{
    Q_OBJECT

private slots:
    void init() { env = std::make_unique<TestEnvironment>(); }
    void cleanup() { env.reset(); }

    void recordNumbers_data();
    void recordNumbers();
    void finishingTest_data();
    void finishingTest();
    void lengthAndOvertime_data();
    void lengthAndOvertime();
    void recordOfTheBoxes();
    void boxesOfARecord();

private:
    std::unique_ptr<TestEnvironment> env;
};

void TestRecordEditor::recordNumbers_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("number"); // -1: refused
    QTest::newRow("12") << "12" << 12;
    QTest::newRow("0012") << "0012" << 12;
    QTest::newRow("9999") << "9999" << 9999;
    QTest::newRow("00012, five characters") << "00012" << -1;
    QTest::newRow("12345") << "12345" << -1;
    QTest::newRow("1,5 names no record 2") << "1,5" << -1;
    QTest::newRow("1.5") << "1.5" << -1;
    QTest::newRow("an exponent") << "1e3" << -1;
    QTest::newRow("a sign") << "-1" << -1;
    QTest::newRow("a blank") << " 12" << -1;
    QTest::newRow("empty (cancel)") << "" << -1;
    QTest::newRow("letters") << "ab" << -1;
}

void TestRecordEditor::recordNumbers()
{
    QFETCH(QString, text);
    QFETCH(int, number);
    const auto read = RecordEditor::recordNumber(text);
    QCOMPARE(read ? int(*read) : -1, number);
}

void TestRecordEditor::finishingTest_data()
{
    QTest::addColumn<QString>("date");
    QTest::addColumn<QString>("arrival");
    QTest::addColumn<QString>("departure");
    QTest::addColumn<bool>("passes");
    QTest::newRow("05.03.2002") << "05.03.2002"
                                << "07:32"
                                << "16:10" << true;
    QTest::newRow("one-digit hours") << "05.03.2002"
                                     << "7:32"
                                     << "16:10" << true;
    QTest::newRow("5.3.2002, no leading zeros") << "5.3.2002"
                                                << "07:32"
                                                << "16:10" << false;
    QTest::newRow("no such day") << "30.02.2002"
                                 << "07:32"
                                 << "16:10" << false;
    QTest::newRow("a date as arrival") << "05.03.2002"
                                       << "5.3."
                                       << "16:10" << false;
    QTest::newRow("a date as departure") << "05.03.2002"
                                         << "07:32"
                                         << "5.3." << false;
    QTest::newRow("no such time") << "05.03.2002"
                                  << "24:00"
                                  << "16:10" << false;
    QTest::newRow("empty arrival") << "05.03.2002"
                                   << ""
                                   << "16:10" << false;
}

void TestRecordEditor::finishingTest()
{
    QFETCH(QString, date);
    QFETCH(QString, arrival);
    QFETCH(QString, departure);
    QTEST(RecordEditor::finishingTestPasses(date, arrival, departure), "passes");
}

void TestRecordEditor::lengthAndOvertime_data()
{
    QTest::addColumn<QString>("POH"); // DPD 08:30:00 and POH1 00:30 throughout
    QTest::addColumn<QString>("arrival");
    QTest::addColumn<QString>("departure");
    QTest::addColumn<QString>("length");
    QTest::addColumn<QString>("overtime");
    QTest::newRow("07:32-16:10") << "09:30"
                                 << "07:32"
                                 << "16:10"
                                 << "08:38"
                                 << "00:08";
    QTest::newRow("07:00-17:00 loses the break") << "09:30"
                                                 << "07:00"
                                                 << "17:00"
                                                 << "10:00"
                                                 << "01:00";
    QTest::newRow("07:00-16:00") << "09:30"
                                 << "07:00"
                                 << "16:00"
                                 << "09:00"
                                 << "00:30";
    QTest::newRow("07:00-15:00") << "09:30"
                                 << "07:00"
                                 << "15:00"
                                 << "08:00"
                                 << "00:00";
    QTest::newRow("exactly 09:30 keeps the break") << "09:30"
                                                   << "07:00"
                                                   << "16:30"
                                                   << "09:30"
                                                   << "01:00";
    QTest::newRow("09:31 loses the break") << "09:30"
                                           << "07:00"
                                           << "16:31"
                                           << "09:31"
                                           << "00:31";
    QTest::newRow("night shift 20:00-04:00") << "09:30"
                                             << "20:00"
                                             << "04:00"
                                             << "08:00"
                                             << "00:00";
    QTest::newRow("a loss keeps its sign") << "08:45"
                                           << "07:00"
                                           << "15:50"
                                           << "08:50"
                                           << "-00:10";
}

void TestRecordEditor::lengthAndOvertime()
{
    QFETCH(QString, POH);
    QFETCH(QString, arrival);
    QFETCH(QString, departure);
    testStore().save(Keys::POH, POH);
    const RecordEditor::Computed c = RecordEditor::compute(arrival, departure, testStore());
    QTEST(c.lengthText, "length");
    QTEST(c.overtimeText, "overtime");
}

void TestRecordEditor::recordOfTheBoxes()
{
    testStore().save(Keys::POH, QStringLiteral("08:45"));
    const auto c = RecordEditor::compute(u"07:00", u"15:50", testStore());
    const AttendanceRecord r =
        RecordEditor::record(u"05.04.2002", QStringLiteral("xy"), u"07:00", u"15:50", c);
    QCOMPARE(r.polMes, QStringLiteral("04 Duben"));
    QCOMPARE(r.polDat.toDateText(), QStringLiteral("05.04.2002"));
    QCOMPARE(r.polDen, QStringLiteral("xy"));
    // Times and durations on the zero date; the loss is a negative duration.
    QCOMPARE(r.polPCas.days(), 7.0 / 24);
    QCOMPARE(r.polOCas.date(), Datum::zeroDate());
    QCOMPARE(qRound(r.polDpd.days() * 1440), 530);
    QCOMPARE(qRound(r.polPre.days() * 1440), -10);
}

void TestRecordEditor::boxesOfARecord()
{
    AttendanceRecord r;
    r.ID = 12;
    r.polDat = Datum::fromDate(QDate(2002, 3, 5));
    r.polDen = QStringLiteral("Út");
    r.polPCas = r.polDat + Datum::fromTime(20, 0);
    r.polOCas = r.polDat + Datum(1.0) + Datum::fromTime(4, 0);
    r.polDpd = r.polOCas - r.polPCas;
    r.polPre = Datum::fromMinutes(-10);
    QCOMPARE(RecordEditor::boxTexts(r),
             (QStringList{"0012", "05.03.2002", "Út", "20:00", "04:00", "08:00", "-00:10"}));
}

QTEST_GUILESS_MAIN(TestRecordEditor)
#include "tst_recordeditor.moc"
