/*
 * Checks the conversion of minutes to hours texts and back, then the month listing whose lines and
 * totals are shown in hours. The conversion is tried on chosen values and over whole ranges of
 * minutes, with texts that must be refused. The listing tests build records in memory, without a
 * database, and pass the summed minutes through the same conversion to compare them as texts. The
 * last test puts one damaged value at a time into a record and checks what the line and the totals
 * make of it.
 */
#include "overview/hoursconversion.h"
#include "overview/monthlisting.h"

#include <QTest>
#include <limits>

class TestHoursConversion : public QObject
{
    Q_OBJECT

private slots:
    void splitsMinutes_data();
    void splitsMinutes();
    void everyWholeMinuteReadsBack();
    void readsOnlyWholeHoursTexts_data();
    void readsOnlyWholeHoursTexts();
    void listingLine();
    void listingTotals_data();
    void listingTotals();
    void unreadableValues_data();
    void unreadableValues();
};

// Hours are rounded to two decimals before they are split, so "rest" is a multiple of 0.6: 35
// minutes are 0.58 hours, 58 hundredths make 34.8 minutes, and rounding shows 35 where cutting
// would show 34.
void TestHoursConversion::splitsMinutes_data()
{
    QTest::addColumn<double>("minutes");
    QTest::addColumn<double>("hours");
    QTest::addColumn<double>("rest");
    QTest::addColumn<QString>("text");
    QTest::newRow("nothing") << 0.0 << 0.0 << 0.0 << "0:00";
    QTest::newRow("125 minutes") << 125.0 << 2.0 << 4.8 << "2:05";
    QTest::newRow("35 minutes, not 34") << 35.0 << 0.0 << 34.8 << "0:35";
    // 479.9 / 60 = 7.998, which rounds to 8.00, so the hour carries over and no minutes are left.
    QTest::newRow("479.9 rounds to 8.00") << 479.9 << 8.0 << 0.0 << "8:00";
    QTest::newRow("over 24 hours") << 10260.0 << 171.0 << 0.0 << "171:00";
    QTest::newRow("-90 keeps its sign") << -90.0 << -1.0 << 30.0 << "-1:30";
    // The hours part is 0 and can't carry a sign, and the rest is positive, so the minus appears
    // in the text alone.
    QTest::newRow("-30 under an hour") << -30.0 << 0.0 << 30.0 << "-0:30";
    QTest::newRow("850000 hours") << 850000.0 * 60 << 850000.0 << 0.0 << "850000:00";
    // -0.2 / 60 rounds to 0.00 hours; a text of "-0:00" would be wrong here.
    QTest::newRow("-0.2 is no loss") << -0.2 << 0.0 << 0.0 << "0:00";
}

void TestHoursConversion::splitsMinutes()
{
    QFETCH(double, minutes);
    QFETCH(double, rest);
    HoursConversion c;
    // Fills the fields of c, from which the checks and the member hoursText() read, so it has to
    // come first.
    c.PrevedDblNaHodiny(minutes);
    QTEST(c.ZbytekHodF1, "hours");
    // 60 x the two decimals / 100: 2.08 hours leave 4.8 minutes, shown as 05.
    QCOMPARE(qRound(c.ZbytekMinF2 * 10), qRound(rest * 10));
    QTEST(c.hoursText(), "text");
}

// Goes through each minute of four days in both signs. Day 41 runs from 984:00 to 1007:59 and so
// covers the step from three to four digits of hours.
void TestHoursConversion::everyWholeMinuteReadsBack()
{
    for (const qint64 day : {0, 1, 6, 41}) {
        for (qint64 m = 0; m < 1440; ++m) {
            for (const int sign : {1, -1}) {
                const qint64 total = sign * (day * 1440 + m);
                const qint64 magnitude = day * 1440 + m;
                // The sign is taken from the total, since the hours alone would lose it: -30
                // minutes must give "-0:30". Zero with sign -1 is still 0 and gets no minus.
                const QString expected = QStringLiteral("%1%2:%3")
                                             .arg(total < 0 ? "-" : "")
                                             .arg(magnitude / 60)
                                             .arg(magnitude % 60, 2, 10, QLatin1Char('0'));
                const QString text = HoursConversion::hoursText(double(total));
                if (text != expected)
                    QFAIL(qPrintable(QStringLiteral("%1 minutes gave %2").arg(total).arg(text)));
                // readHoursText() returns an optional. An empty one is unequal to any number, so a
                // text that isn't read at all fails here too.
                if (HoursConversion::readHoursText(text) != total)
                    QFAIL(qPrintable(QStringLiteral("%1 did not read back").arg(text)));
            }
        }
    }
}

// Minutes need two digits and must stay below 60, while hours may have more than two digits:
// 171:05 is 171 * 60 + 5 = 10265. In the refused rows the 0 in "minutes" is not compared.
void TestHoursConversion::readsOnlyWholeHoursTexts_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("reads");
    QTest::addColumn<qint64>("minutes");
    QTest::newRow("8:30") << "8:30" << true << qint64(510);
    QTest::newRow("171:05") << "171:05" << true << qint64(10265);
    QTest::newRow("1234:56") << "1234:56" << true << qint64(74096);
    QTest::newRow("184:00") << "184:00" << true << qint64(11040);
    QTest::newRow("-1:30 is -90 minutes") << "-1:30" << true << qint64(-90);
    QTest::newRow("-0:30") << "-0:30" << true << qint64(-30);
    QTest::newRow("184:5") << "184:5" << false << qint64(0);
    QTest::newRow("9:x") << "9:x" << false << qint64(0);
    QTest::newRow("9:60") << "9:60" << false << qint64(0);
    QTest::newRow("empty") << "" << false << qint64(0);
}

void TestHoursConversion::readsOnlyWholeHoursTexts()
{
    QFETCH(QString, text);
    QFETCH(bool, reads);
    QFETCH(qint64, minutes);
    const auto read = HoursConversion::readHoursText(text);
    // A failed QCOMPARE leaves the test, so the value below is dereferenced only when there is
    // one.
    QCOMPARE(read.has_value(), reads);
    if (reads)
        QCOMPARE(*read, minutes);
}

// 16:10 less 07:32 is 08:38. The ID is padded to four digits and the times to two digits of hours,
// unlike the totals, which hoursText() writes without a leading zero.
void TestHoursConversion::listingLine()
{
    AttendanceRecord r;
    r.ID = 12;
    r.polDat = Datum::fromDate(QDate(2002, 3, 5));
    r.polDen = QStringLiteral("Út");
    r.polPCas = r.polDat + Datum::fromTime(7, 32);
    r.polOCas = r.polDat + Datum::fromTime(16, 10);
    r.polDpd = r.polOCas - r.polPCas;
    r.polPre = Datum::fromMinutes(8);
    QCOMPARE(MonthListing::line(r),
             QStringLiteral("0012  |  05.03.2002  |  Út  |  Př: 07:32  |  Od: 16:10  |  DPD: "
                            "08:38  |  Přes: 00:08\r\n"));

    // An ID of five digits widens the line rather than being cut, and a loss puts its minus before
    // the padded hours.
    r.ID = 12345;
    r.polPre = Datum::fromMinutes(-10);
    QCOMPARE(MonthListing::line(r),
             QStringLiteral("12345  |  05.03.2002  |  Út  |  Př: 07:32  |  Od: 16:10  |  DPD: "
                            "08:38  |  Přes: -00:10\r\n"));
}

// Each duration is cut to its time of day before it is added. 25 hours count as 1 and with 8 more
// make 9:00, not 33:00; 8:00:30 and 0:00:30 give 8:00, not 8:01.
void TestHoursConversion::listingTotals_data()
{
    QTest::addColumn<QList<double>>("durations"); // minutes, whole days included
    QTest::addColumn<QString>("total");
    QTest::newRow("19 days of 9 hours") << QList<double>(19, 540) << "171:00";
    QTest::newRow("25 hours count as 1") << QList<double>{25 * 60, 8 * 60} << "9:00";
    QTest::newRow("seconds are not summed") << QList<double>{8 * 60 + 0.5, 0.5} << "8:00";
    QTest::newRow("a loss takes off") << QList<double>{8, -10} << "-0:02";
    // The cut keeps the sign: -25 hours count as -60 minutes, and 90 more leave 30.
    QTest::newRow("a loss of 25 hours counts as 1") << QList<double>{-25 * 60, 90} << "0:30";
}

void TestHoursConversion::listingTotals()
{
    QFETCH(QList<double>, durations);
    QList<AttendanceRecord> records;
    for (const double minutes : durations) {
        AttendanceRecord r;
        // The same minutes go into the worked time and the overtime, so one expected text serves
        // both sums.
        r.polDpd = Datum::fromMinutes(minutes);
        r.polPre = Datum::fromMinutes(minutes);
        records.append(r);
    }
    const MonthListing listing = MonthListing::of(records);
    QTEST(HoursConversion::hoursText(double(listing.workedMinutes)), "total");
    QTEST(HoursConversion::hoursText(double(listing.overtimeMinutes)), "total");
    // Each record adds one line ending in CR LF.
    QCOMPARE(listing.text.count(QStringLiteral("\r\n")), durations.size());
}

void TestHoursConversion::unreadableValues_data()
{
    // A value from a foreign or damaged file, put into one field of a record of 1:00 worked
    // and 0:30 over, listed beside a sound record of 8:38 and 0:08.
    QTest::addColumn<int>("field"); // 0 date, 1 arrival, 2 departure, 3 worked, 4 overtime
    QTest::addColumn<double>("value");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<QString>("worked");
    QTest::addColumn<QString>("overtime");
    const double before = -693594; // 31 December of the year 0
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    // The sound record alone gives 8:38 worked; the damaged one's 0:30 of overtime is readable and
    // still counts, 0:08 + 0:30 = 0:38.
    QTest::newRow("huge worked") << 3 << 1e300 << "DPD: --:--"
                                 << "8:38"
                                 << "0:38";
    QTest::newRow("worked before the year 1") << 3 << before << "DPD: --:--"
                                              << "8:38"
                                              << "0:38";
    // The other way round: the overtime falls back to 0:08 while the worked time stays 8:38 + 1:00
    // = 9:38.
    QTest::newRow("overtime not a number") << 4 << nan << "Přes: --:--"
                                           << "9:38"
                                           << "0:08";
    QTest::newRow("overtime endless") << 4 << -inf << "Přes: --:--"
                                      << "9:38"
                                      << "0:08";
    // A damaged date, arrival or departure takes nothing from the totals, which are summed from
    // the two durations alone.
    QTest::newRow("date before the year 1") << 0 << before << "|  --.--.----  |"
                                            << "9:38"
                                            << "0:38";
    QTest::newRow("arrival huge") << 1 << 1e300 << "Př: --:--"
                                  << "9:38"
                                  << "0:38";
    QTest::newRow("departure after 9999") << 2 << 2958466.0 << "Od: --:--"
                                          << "9:38"
                                          << "0:38";
}

void TestHoursConversion::unreadableValues()
{
    QFETCH(int, field);
    QFETCH(double, value);
    AttendanceRecord sound;
    sound.polDat = Datum::fromDate(QDate(2002, 3, 5));
    sound.polPCas = sound.polDat + Datum::fromTime(7, 32);
    sound.polOCas = sound.polDat + Datum::fromTime(16, 10);
    sound.polDpd = sound.polOCas - sound.polPCas;
    sound.polPre = Datum::fromMinutes(8);
    AttendanceRecord damaged = sound;
    damaged.polDpd = Datum::fromMinutes(60);
    damaged.polPre = Datum::fromMinutes(30);
    // The order must match the numbers in the "field" column, 0 for the date up to 4 for the
    // overtime, as the column indexes this array directly.
    Datum* fields[] = {&damaged.polDat, &damaged.polPCas, &damaged.polOCas, &damaged.polDpd,
                       &damaged.polPre};
    *fields[field] = Datum(value);

    QVERIFY(MonthListing::readable(sound));
    QVERIFY(!MonthListing::readable(damaged));
    const QString line = MonthListing::line(damaged);
    QFETCH(QString, shown);
    QVERIFY2(line.contains(shown), qPrintable(line));
    // A damaged value must show as dashes, not as a negative number that slipped through the
    // conversion.
    QVERIFY2(!line.contains(u"-0") && !line.contains(u"-1"), qPrintable(line));
    const MonthListing listing = MonthListing::of({sound, damaged});
    QTEST(HoursConversion::hoursText(double(listing.workedMinutes)), "worked");
    QTEST(HoursConversion::hoursText(double(listing.overtimeMinutes)), "overtime");
    // A record with an unreadable field is counted once, even where both totals still include it.
    QCOMPARE(listing.unreadableRecords, 1);
    QCOMPARE(MonthListing::of({sound, sound}).unreadableRecords, 0);
}

// Runs on a QCoreApplication, so these tests need no display.
QTEST_GUILESS_MAIN(TestHoursConversion)
#include "tst_hoursconversion.moc"
