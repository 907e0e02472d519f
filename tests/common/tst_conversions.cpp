/*
 * Checks the conversions between text, numbers, dates and times, chiefly by tables: a slot ending
 * in _data fills the rows, and Qt Test runs the slot of the matching name once per row. Readers
 * that can refuse give an optional, and the tables write a refusal as an empty text, -1 or false.
 * Number reading has a lenient form that takes a leading prefix and a strict Czech form, while
 * rounding goes half to even for whole numbers and half away from zero for decimals. Dates and
 * times pass through Datum, whose texts are what the tests mostly compare.
 */
#include "common/datum.h"
#include "common/names.h"
#include "common/numbers.h"
#include "common/storedtext.h"
#include "testenvironment.h"

#include <QTest>

class TestConversions : public QObject
{
    Q_OBJECT
private slots:
    // Qt Test calls this slot once, before the first test and its rows.
    void initTestCase() { TestEnvironment::pinProcess(); }

    void leadingNumber_data();
    void leadingNumber();
    void czechNumber_data();
    void czechNumber();
    void halvesToEven_data();
    void halvesToEven();
    void wholeNumbersRefuseOutOfRange();
    void roundHalfAway_data();
    void roundHalfAway();
    void smallNumber_data();
    void smallNumber();

    void clockTexts_data();
    void clockTexts();
    void differenceShowsAbsoluteDistance();
    void readTime_data();
    void readTime();
    void readDateTime_data();
    void readDateTime();
    void storedTextsCutShortAreRefused();
    void weekdayAndMonthNames();
};

void TestConversions::storedTextsCutShortAreRefused()
{
    QCOMPARE(StoredText::readStoredDateTime(u"05.03.2002 07:32")->toDateTimeText(),
             QStringLiteral("05.03.2002 07:32"));
    QCOMPARE(StoredText::readStoredDateTime(u"21.12.2002")->toDateTimeText(),
             QStringLiteral("21.12.2002 00:00"));
    // The first eight characters of "05.03.2002". Read as a date with a two-digit year they would
    // silently give 2020, so the stored form insists on four digits, while readDateTime takes
    // "05.03.02" as 2002.
    QVERIFY(!StoredText::readStoredDateTime(u"05.03.20"));
    // A time cut in the middle refuses the whole text; it does not fall back to midnight as a bare
    // date does.
    QVERIFY(!StoredText::readStoredDateTime(u"05.03.2002 07:"));
    // readDateTime accepts this as a time on the zero date, but a stored moment must have its day.
    QVERIFY(!StoredText::readStoredDateTime(u"7:30"));
}

void TestConversions::leadingNumber_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<double>("expected");
    QTest::newRow("plain") << "23" << 23.0;
    QTest::newRow("leading blanks") << "  15" << 15.0;
    QTest::newRow("digit then letter") << "5a" << 5.0;
    QTest::newRow("point is decimal") << "1.5" << 1.5;
    // Only the point is decimal here, so reading stops at the comma and gives 1; isCzechNumber and
    // readCzechNumber treat the two signs the other way round.
    QTest::newRow("comma ends the number") << "1,5" << 1.0;
    QTest::newRow("sign") << "-3" << -3.0;
    // The result is a plain double, so a caller cannot tell an empty or wordy text from a real
    // "0".
    QTest::newRow("empty counts as 0") << "" << 0.0;
    QTest::newRow("letter first counts as 0") << "x9" << 0.0;
}

void TestConversions::leadingNumber()
{
    QFETCH(QString, text);
    QFETCH(double, expected);
    QCOMPARE(Numbers::leadingNumber(text), expected);
}

void TestConversions::czechNumber_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("numeric");
    QTest::addColumn<double>("value");
    QTest::newRow("digits") << "30" << true << 30.0;
    QTest::newRow("decimal comma") << "1,5" << true << 1.5;
    QTest::newRow("minus and digit") << "-5" << true << -5.0;
    QTest::newRow("surrounding blanks") << " 7 " << true << 7.0;
    // The value column of a refused row is a filler, since czechNumber() compares it only when
    // numeric is true.
    QTest::newRow("decimal point is not Czech") << "1.5" << false << 0.0;
    QTest::newRow("digit and letter") << "5a" << false << 0.0;
    // Digits may be missing on one side of the comma, giving 0.5 here and 3 for "3,", but not on
    // both sides.
    QTest::newRow("comma first") << ",5" << true << 0.5;
    QTest::newRow("comma last") << "3," << true << 3.0;
    QTest::newRow("blank after the sign") << "- 5" << true << -5.0;
    QTest::newRow("comma alone") << "," << false << 0.0;
    // U+0663 is an Arabic-Indic three, which Unicode counts as a digit. The text must be refused
    // outright, not accepted and then turned into 0.
    QTest::newRow("digit of another script is not read as 0")
        << QStringLiteral("\u0663") << false << 0.0;
    QTest::newRow("single blank") << " " << false << 0.0;
    QTest::newRow("empty") << "" << false << 0.0;
}

void TestConversions::czechNumber()
{
    QFETCH(QString, text);
    QFETCH(bool, numeric);
    QFETCH(double, value);
    QCOMPARE(Numbers::isCzechNumber(text), numeric);
    // A refused text has no value, so the optional may be dereferenced only behind this test.
    if (numeric)
        QCOMPARE(*Numbers::readCzechNumber(text), value);
}

void TestConversions::halvesToEven_data()
{
    QTest::addColumn<double>("value");
    QTest::addColumn<int>("expected");
    // 150.5 lies midway between 150 and 151 and takes the even one, where rounding half up would
    // give 151. The next row rules out plain truncation, which would give 151 instead of 152.
    QTest::newRow("150.5 goes down to even") << 150.5 << 150;
    QTest::newRow("151.5 goes up to even") << 151.5 << 152;
    QTest::newRow("below half") << 2.49 << 2;
    QTest::newRow("negative half") << -2.5 << -2;
}

void TestConversions::halvesToEven()
{
    QFETCH(double, value);
    QFETCH(int, expected);
    // Both widths must round alike, so each row goes through the two of them and is compared as
    // int.
    QCOMPARE(int(*Numbers::toInteger16(value)), expected);
    QCOMPARE(int(*Numbers::toInteger32(value)), expected);
}

void TestConversions::wholeNumbersRefuseOutOfRange()
{
    // The range is checked after rounding: 32767.5 goes to the even 32768, one above the largest
    // 16-bit value.
    QVERIFY(!Numbers::toInteger16(32767.5));
    QCOMPARE(*Numbers::toInteger16(-32768), qint16(-32768));
    QVERIFY(!Numbers::toByte(-1));
    // 255.6 rounds to 256 and is refused, while 255.4 lies above 255 too but rounds to 255 and
    // fits.
    QVERIFY(!Numbers::toByte(255.6));
    QCOMPARE(*Numbers::toByte(255.4), quint8(255));
    // NaN compares false with both bounds, so a check that only looks for values below or above
    // the range would let it through.
    QVERIFY(!Numbers::toInteger32(std::numeric_limits<double>::quiet_NaN()));
}

void TestConversions::roundHalfAway_data()
{
    QTest::addColumn<double>("value");
    QTest::addColumn<int>("decimals");
    QTest::addColumn<double>("expected");
    QTest::newRow("99 minutes in hours") << 99.0 / 60 << 2 << 1.65;
    // 2.345 has no exact binary form, so scaling by 100 need not land exactly on 234.5. The result
    // must follow the decimal number as written.
    QTest::newRow("binary 2.345 still rounds up") << 2.345 << 2 << 2.35;
    // -0.125 is exact in binary, a true half at -12.5 hundredths. Away from zero gives -13, where
    // half to even would give -12.
    QTest::newRow("negative half away") << -0.125 << 2 << -0.13;
    QTest::newRow("whole") << 2.5 << 0 << 3.0;
}

void TestConversions::roundHalfAway()
{
    QFETCH(double, value);
    QFETCH(int, decimals);
    QFETCH(double, expected);
    // QCOMPARE allows doubles a tiny relative difference, so the last binary digit of 1.65 does
    // not matter.
    QCOMPARE(Numbers::roundHalfAway(value, decimals), expected);
}

void TestConversions::smallNumber_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("expected"); // -1: refused
    QTest::newRow("default tick") << "5" << 5;
    QTest::newRow("upper bound") << "255" << 255;
    QTest::newRow("above a byte") << "256" << -1;
    QTest::newRow("negative") << "-1" << -1;
    QTest::newRow("empty") << "" << -1;
    QTest::newRow("malformed") << "5x" << -1;
    // Two rules meet here: the comma makes 2.5, and the half then goes to the even 2, not to 3.
    QTest::newRow("Czech decimal rounds to even") << "2,5" << 2;
}

void TestConversions::smallNumber()
{
    QFETCH(QString, text);
    QFETCH(int, expected);
    const auto n = Numbers::readSmallNumber(text);
    QCOMPARE(n ? int(*n) : -1, expected);
}

void TestConversions::clockTexts_data()
{
    QTest::addColumn<QDateTime>("moment");
    QTest::addColumn<QString>("time");
    QTest::addColumn<QString>("hourMinute");
    QTest::addColumn<QString>("date");
    QTest::addColumn<QString>("dateTime");
    QTest::newRow("morning") << QDateTime(QDate(2002, 3, 5), QTime(7, 32, 9)) << "07:32:09"
                             << "07:32"
                             << "05.03.2002"
                             << "05.03.2002 07:32";
    QTest::newRow("midnight") << QDateTime(QDate(2002, 12, 31), QTime(0, 0)) << "00:00:00"
                              << "00:00"
                              << "31.12.2002"
                              << "31.12.2002 00:00";
    // Seconds are cut off, not rounded: 23:59:59 shows as 23:59 and keeps its date, where rounding
    // would carry into the next day.
    QTest::newRow("last second") << QDateTime(QDate(2026, 12, 22), QTime(23, 59, 59)) << "23:59:59"
                                 << "23:59"
                                 << "22.12.2026"
                                 << "22.12.2026 23:59";
}

void TestConversions::clockTexts()
{
    QFETCH(QDateTime, moment);
    const Datum d = Datum::fromDateTime(moment);
    // QTEST compares with the named column of the current row, so these four need no QFETCH.
    QTEST(d.toTimeText(), "time");
    QTEST(d.toHourMinuteText(), "hourMinute");
    QTEST(d.toDateText(), "date");
    QTEST(d.toDateTimeText(), "dateTime");
    // The way back must keep the seconds as well, though three of the four texts above leave them
    // out.
    QCOMPARE(d.toDateTime(), moment);
}

void TestConversions::differenceShowsAbsoluteDistance()
{
    const Datum end = Datum::fromDateTime(QDateTime(QDate(2002, 3, 5), QTime(16, 2)));
    const Datum before = Datum::fromDateTime(QDateTime(QDate(2002, 3, 5), QTime(15, 47, 30)));
    const Datum after = Datum::fromDateTime(QDateTime(QDate(2002, 3, 5), QTime(17, 10, 5)));
    QCOMPARE((end - before).toTimeText(), QStringLiteral("00:14:30"));
    // 16:02:00 less 17:10:05 is minus 1:08:05. The sign is dropped; the time does not wrap round
    // the day to 22:51:55.
    QCOMPARE((end - after).toTimeText(), QStringLiteral("01:08:05"));
    // Modulo 24 hours.
    QCOMPARE((end - after.addDays(1)).toTimeText(), QStringLiteral("01:08:05"));
    // 1530 minutes are one day and 90 minutes, and the time text shows only the part beyond the
    // whole day.
    QCOMPARE(Datum::fromMinutes(1440 + 90).toTimeText(), QStringLiteral("01:30:00"));
}

void TestConversions::readTime_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("expected"); // empty: refused
    QTest::newRow("first-run form") << "08:30:00"
                                    << "08:30:00";
    QTest::newRow("dialog form") << "8:30:00"
                                 << "08:30:00";
    QTest::newRow("no seconds") << "09:15"
                                << "09:15:00";
    QTest::newRow("one-digit hour") << "0:30"
                                    << "00:30:00";
    QTest::newRow("hour 24") << "24:00"
                             << "";
    QTest::newRow("minute 60") << "8:60"
                               << "";
    QTest::newRow("empty") << ""
                           << "";
    QTest::newRow("words") << "osm"
                           << "";
    // A date is no time, although readDateTime takes this same text as midnight of that day.
    QTest::newRow("date") << "05.03.2002"
                          << "";
}

void TestConversions::readTime()
{
    QFETCH(QString, text);
    QFETCH(QString, expected);
    const auto t = StoredText::readTime(text);
    // A refusal becomes a null QString, which compares equal to the empty text in the table.
    QCOMPARE(t ? t->toTimeText() : QString(), expected);
    if (t)
        QCOMPARE(t->date(), Datum::zeroDate());
}

void TestConversions::readDateTime_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("expected"); // "dd.mm.yyyy hh:mm", empty: refused
    // Read month first, this would be 3 May; the day leads.
    QTest::newRow("stored form is day first") << "05.03.2002 07:32"
                                              << "05.03.2002 07:32";
    QTest::newRow("with seconds") << "05.03.2002 07:32:40"
                                  << "05.03.2002 07:32";
    QTest::newRow("date only at midnight") << "21.12.2002"
                                           << "21.12.2002 00:00";
    QTest::newRow("one-digit parts") << "5.3.2002 7:05"
                                     << "05.03.2002 07:05";
    QTest::newRow("Czech blanks after dots") << "5. 3. 2002"
                                             << "05.03.2002 00:00";
    QTest::newRow("time only on the zero date") << "7:30"
                                                << "30.12.1899 07:30";
    // The missing year comes from the second argument of readDateTime, which readDateTime() below
    // sets to 2026.
    QTest::newRow("day and month in the default year") << "5.3."
                                                       << "05.03.2026 00:00";
    QTest::newRow("two-digit year") << "05.03.02"
                                    << "05.03.2002 00:00";
    QTest::newRow("day and month, then a time") << "5.3. 12:30"
                                                << "05.03.2026 12:30";
    // The last four digits of "32002" are taken as the year, which leaves 3 for the month.
    QTest::newRow("month and year run together") << "5.32002"
                                                 << "05.03.2002 00:00";
    // Years of two or four digits are read, and one of three is refused instead of being guessed
    // at.
    QTest::newRow("three-digit year") << "05.03.200"
                                      << "";
    // Day and month are each within range, but the calendar has no such day, and it must not roll
    // over into March.
    QTest::newRow("31 February") << "31.02.2002"
                                 << "";
    QTest::newRow("month 13") << "01.13.2002"
                              << "";
    QTest::newRow("bad time") << "05.03.2002 25:00"
                              << "";
    QTest::newRow("empty") << ""
                           << "";
    QTest::newRow("garbage") << "zitra"
                             << "";
    // The whole text has to be used up; a valid beginning is not enough, unlike with
    // leadingNumber.
    QTest::newRow("trailing garbage") << "05.03.2002 07:32 x"
                                      << "";
}

void TestConversions::readDateTime()
{
    QFETCH(QString, text);
    QFETCH(QString, expected);
    const auto d = StoredText::readDateTime(text, 2026);
    QCOMPARE(d ? d->toDateTimeText() : QString(), expected);
}

void TestConversions::weekdayAndMonthNames()
{
    QCOMPARE(NazvyMesicu(3), QStringLiteral("03 Březen"));
    QCOMPARE(NazvyMesicu(12), QStringLiteral("12 Prosinec"));
    // Month 0 gives an empty name, not a neighbouring month.
    QCOMPARE(NazvyMesicu(0), QString());
    // 5 March 2002 was a Tuesday.
    const Datum tuesday = Datum::fromDate(QDate(2002, 3, 5));
    // Days count from Sunday as 1 to Saturday as 7, so Tuesday is 3. QDate::dayOfWeek() counts
    // from Monday and would give 2, which weekdayAbbreviation would name wrongly.
    QCOMPARE(tuesday.weekday(), 3);
    QCOMPARE(weekdayAbbreviation(tuesday.weekday()), QStringLiteral("Út"));
    QCOMPARE(weekdayAbbreviation(1), QStringLiteral("Ne"));
    QCOMPARE(weekdayAbbreviation(7), QStringLiteral("So"));
}

QTEST_GUILESS_MAIN(TestConversions)
#include "tst_conversions.moc"
