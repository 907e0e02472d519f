/*
 * Checks the functions of RecordEditor that turn typed text into a record and back, without a
 * window or a database. Most tests are tables: a _data method adds rows, and the method of the
 * same name runs once for each row and compares one call with the expected columns. Optional
 * results are flattened to a plain value first, so that a refusal fits in a column as -1, a null
 * date or an empty string. The tests of lengths and of the record save a setting in the test store
 * before they compute, because the result depends on it.
 */
#include "overview/recordeditor.h"
#include "settings/settingsstore.h"
#include "shiftrecords.h"
#include "testenvironment.h"

#include <QTest>
#include <memory>

class TestRecordEditor : public QObject
{
    Q_OBJECT

private slots:
    // QTest calls this before each data row, not just once for each test method, so a row starts
    // with an environment of its own.
    void init() { env = std::make_unique<TestEnvironment>(); }
    // Destroys the old environment before the next init. Without this, make_unique would build the
    // new one while the old one still existed.
    void cleanup() { env.reset(); }

    void recordNumbers_data();
    void recordNumbers();
    void typedDates_data();
    void typedDates();
    void refusals_data();
    void refusals();
    void questions_data();
    void questions();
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
    // -1 can stand for a refusal because no accepted text yields a negative number: a sign is
    // itself refused.
    QTest::addColumn<int>("number"); // -1: refused
    QTest::newRow("12") << "12" << 12;
    QTest::newRow("0012") << "0012" << 12;
    QTest::newRow("9999") << "9999" << 9999;
    // The limit counts characters, not the value: 0012 is read as 12, but 00012 is refused
    // although it is 12 too.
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
    // The optional is widened to int so that both branches have the type of the column.
    QCOMPARE(read ? int(*read) : -1, number);
}

void TestRecordEditor::typedDates_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QDate>("day"); // null: refused
    QTest::newRow("05.03.2002") << "05.03.2002" << QDate(2002, 3, 5);
    QTest::newRow("14.4.2026, no leading zero") << "14.4.2026" << QDate(2026, 4, 14);
    QTest::newRow("5.3.2002, none at all") << "5.3.2002" << QDate(2002, 3, 5);
    // April has 30 days, so the text has the right form and still names no date.
    QTest::newRow("no such day") << "31.4.2026" << QDate();
    QTest::newRow("a year of two digits") << "1.4.26" << QDate();
    QTest::newRow("three digits of a day") << "014.4.2026" << QDate();
    QTest::newRow("a day and month only") << "5.3." << QDate();
}

void TestRecordEditor::typedDates()
{
    QFETCH(QString, text);
    // QTEST compares with the named column of the current row. A refusal becomes the null date
    // that the refused rows expect.
    QTEST(RecordEditor::typedDate(text).value_or(QDate()), "day");
}

void TestRecordEditor::refusals_data()
{
    QTest::addColumn<QString>("date");
    QTest::addColumn<QString>("weekday");
    QTest::addColumn<QString>("arrival");
    QTest::addColumn<QString>("departure");
    QTest::addColumn<QString>("refusal"); // empty: the record may be stored
    const QString dateWanted = QStringLiteral("Datum: zadejte den ve tvaru dd.mm.rrrr");
    const QString arrivalWanted = QStringLiteral("Př: zadejte příchod ve tvaru hh:mm");
    const QString departureWanted = QStringLiteral("Od: zadejte odchod ve tvaru hh:mm");
    // The message names the weekday that belongs to the date, so Po and the meaningless Xy are
    // refused with the same text.
    const QString tuesday =
        QStringLiteral("Den: 14.04.2026 je Út; zadejte Út, nebo pole nechte prázdné");
    // Fixes the order of the six columns in one place. An empty {} as the last argument becomes an
    // empty QString, which means accepted.
    const auto row = [](const char* name, const char* date, const char* weekday,
                        const char* arrival, const char* departure, const QString& refusal) {
        QTest::newRow(name) << date << weekday << arrival << departure << refusal;
    };
    row("a Tuesday", "14.04.2026", "Út", "07:32", "16:10", {});
    row("no leading zeros, one-digit hours", "14.4.2026", "Út", "7:32", "16:10", {});
    row("the weekday left empty", "14.04.2026", "", "07:32", "16:10", {});
    row("út without its capital", "14.04.2026", "út", "07:32", "16:10", {});
    row("ut without its accent", "14.04.2026", "ut", "07:32", "16:10", {});
    // A departure earlier than the arrival is no mistake: it falls on the next day, here 8 hours
    // later.
    row("a night shift", "14.04.2026", "Út", "22:00", "06:00", {});
    row("no such day", "30.02.2002", "", "07:32", "16:10", dateWanted);
    row("a year of two digits", "14.4.26", "Út", "07:32", "16:10", dateWanted);
    row("Po for a Tuesday", "14.04.2026", "Po", "07:32", "16:10", tuesday);
    row("Xy", "14.04.2026", "Xy", "07:32", "16:10", tuesday);
    row("a date as arrival", "14.04.2026", "Út", "5.3.", "16:10", arrivalWanted);
    row("empty arrival", "14.04.2026", "Út", "", "16:10", arrivalWanted);
    row("no such time", "14.04.2026", "Út", "07:32", "24:00", departureWanted);
    // The times are compared as times, not as text: 07:32 and 7:32 are written differently and
    // still give a length of zero.
    row("a record of 0:00", "14.04.2026", "Út", "07:32", "7:32",
        QStringLiteral("Od: odchod je stejný jako příchod, záznam by trval 0:00; zadejte odchod "
                       "ve tvaru hh:mm"));
}

void TestRecordEditor::refusals()
{
    QFETCH(QString, date);
    QFETCH(QString, weekday);
    QFETCH(QString, arrival);
    QFETCH(QString, departure);
    QTEST(RecordEditor::refusal(date, weekday, arrival, departure).value_or(QString()), "refusal");
}

void TestRecordEditor::questions_data()
{
    QTest::addColumn<int>("length"); // minutes
    QTest::addColumn<bool>("wholeDayAway");
    QTest::addColumn<bool>("hoursAway");
    QTest::addColumn<QStringList>("asked");
    const QString over12 = QStringLiteral("Záznam je delší než 12 hodin. Uložit?");
    const QString away =
        QStringLiteral("Na den 14.04.2026 je zapsána nepřítomnost na celý den (Dovolená). Uložit?");
    // The limit is exclusive: 720 minutes are exactly 12:00 and ask nothing, 721 are 12:01 and
    // ask.
    QTest::newRow("12:00 is not over 12 hours") << 720 << false << false << QStringList{};
    QTest::newRow("12:01") << 721 << false << false << QStringList{over12};
    QTest::newRow("a day of vacation") << 480 << true << false << QStringList{away};
    QTest::newRow("two hours at the doctor's ask nothing") << 480 << false << true << QStringList{};
    // 1439 minutes, one short of a full day. The questions come in a fixed order, the length
    // before the absence.
    QTest::newRow("both") << 23 * 60 + 59 << true << true << QStringList{over12, away};
}

void TestRecordEditor::questions()
{
    QFETCH(int, length);
    QFETCH(bool, wholeDayAway);
    QFETCH(bool, hoursAway);
    const QDate day(2026, 4, 14);
    QList<Absence> stored;
    // The absence of some hours goes in first. In the row with both, the whole day is therefore
    // the second entry, and a look at the first one alone would miss it.
    if (hoursAway)
        stored << absence(day, QStringLiteral("Lékař"), 120, false);
    if (wholeDayAway)
        stored << absence(day, QStringLiteral("Dovolená"), 510, true);
    QTEST(RecordEditor::questions(Datum::fromMinutes(length), stored), "asked");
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
    // Longer than POH, so POH1 is taken off as well: 10:00 - 08:30 - 00:30 = 01:00.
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
    // Half an hour short of DPD, yet the overtime is 00:00 and not -00:30: a day that keeps its
    // break does not go below zero.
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
    // One minute over the limit costs the whole break: 09:31 - 08:30 - 00:30 = 00:31, where 09:30
    // still gave 01:00.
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
    // With POH at 08:45, a length of 08:50 loses the break: 08:50 - 08:30 - 00:30 = -00:10. This
    // negative result is not raised to zero.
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
    // Must come before compute, which gets its limits from the store.
    testStore().save(Keys::POH, POH);
    const RecordEditor::Computed c = RecordEditor::compute(arrival, departure, testStore());
    QTEST(c.lengthText, "length");
    QTEST(c.overtimeText, "overtime");
}

void TestRecordEditor::recordOfTheBoxes()
{
    // The lowered limit makes the overtime negative, so the record can be checked for keeping the
    // sign.
    testStore().save(Keys::POH, QStringLiteral("08:45"));
    const auto c = RecordEditor::compute(u"07:00", u"15:50", testStore());
    const AttendanceRecord r = RecordEditor::record(u"5.4.2002", u"07:00", u"15:50", c);
    QCOMPARE(r.polMes, QStringLiteral("04 Duben"));
    QCOMPARE(r.polDat.toDateText(), QStringLiteral("05.04.2002"));
    // The weekday follows the date.
    QCOMPARE(r.polDen, QStringLiteral("Pá"));
    // Times and durations on the zero date; the loss is a negative duration.
    QCOMPARE(r.polPCas.days(), 7.0 / 24);
    QCOMPARE(r.polOCas.date(), Datum::zeroDate());
    // Datum counts in days, so a duration is a fraction that need not be exact. Times 1440 and
    // rounded it gives whole minutes: 08:50 is 530.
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
    // The departure lies on the day after the arrival, and both carry a full date here. The boxes
    // must still show just the time of day.
    r.polOCas = r.polDat + Datum(1.0) + Datum::fromTime(4, 0);
    r.polDpd = r.polOCas - r.polPCas;
    r.polPre = Datum::fromMinutes(-10);
    // The number is padded to four digits, and the length of 08:00 comes from the difference
    // across midnight.
    QCOMPARE(RecordEditor::boxTexts(r),
             (QStringList{"0012", "05.03.2002", "Út", "20:00", "04:00", "08:00", "-00:10"}));
}

// Runs the tests under a QCoreApplication, so no display is needed. The moc include must follow
// because the Q_OBJECT class is defined in this source file.
QTEST_GUILESS_MAIN(TestRecordEditor)
#include "tst_recordeditor.moc"
