/*
 * Checks the calendar's tables as plain functions, with no window: name-day texts, weekday
 * numbers, month rows, Easter and public holidays. Sampled rows come from the data functions,
 * while other tests walk a whole year, so that single entries and totals confirm each other. The
 * year 2002 is held to literal figures and to the dates its own table lists; other years are held
 * to figures worked out from Easter and the law of the year. The tests pass nothing on to one
 * another and can run in any order once the process has been pinned.
 */
#include "calendar/calendartables.h"
#include "testenvironment.h"

#include <QTest>

#include <array>

using namespace CalendarTables;

// Qt Test finds the tests by their slots: a slot ending in _data fills the table for the slot of
// the same name, which then runs once for each row. A renamed test therefore needs its data slot
// renamed with it.
class TestCalendarTables : public QObject
{
    Q_OBJECT
private slots:
    // Runs once before the first test. The main function comes from a macro here, so this is the
    // place left for the call.
    void initTestCase() { TestEnvironment::pinProcess(); }

    void nameDayTexts_data();
    void nameDayTexts();
    void everyNameDayTextIsItsOwnDate();
    void nameDayTextsByDate_data();
    void nameDayTextsByDate();
    void longNameIsCutAtThirty();

    void weekdays_data();
    void weekdays();

    void table2002_data();
    void table2002();
    void table2002AddsUp();
    void table2002CountsItsOwnHolidays();

    void easter_data();
    void easter();
    void computedYear_data();
    void computedYear();
    void computedHolidays();
    void holidaysOfTheYearsLaw_data();
    void holidaysOfTheYearsLaw();
    void namesInTheAct_data();
    void namesInTheAct();
    void leapYear();
    void monthOutOfRange();
};

// The number is the day's place in a year of 365 days. 28 October is 301, because the nine months
// before it have 273 days and 273 + 28 = 301.
void TestCalendarTables::nameDayTexts_data()
{
    QTest::addColumn<int>("number");
    QTest::addColumn<QString>("text");
    QTest::newRow("1 New Year") << 1 << QStringLiteral("01.01. Nový rok");
    QTest::newRow("59 last of February") << 59 << QStringLiteral("28.02. Lumír");
    // February counts 28 days here, so 31 + 28 = 59 is its last day and 60 is already 1 March.
    QTest::newRow("60 first of March") << 60 << QStringLiteral("01.03. Bedřich");
    QTest::newRow("301 the long one")
        << 301 << QStringLiteral("28.10. Den vzniku samostaného ČS státu");
    QTest::newRow("358 two names with a slash")
        << 358 << QStringLiteral("24.12. Štědrý den/Adam a Eva");
    QTest::newRow("365 New Year's Eve") << 365 << QStringLiteral("31.12. Silvestr");
    // Numbers on either side of 1 to 365 give an empty text instead of a neighbouring entry.
    QTest::newRow("0 is none") << 0 << QString();
    QTest::newRow("366 is none") << 366 << QString();
}

void TestCalendarTables::nameDayTexts()
{
    QFETCH(int, number);
    QFETCH(QString, text);
    QCOMPARE(TabulkaJmenin(number), text);
}

// The date in front of each text must be the day its number counts to, which pins the
// order and the count of the whole list, not only the sampled entries.
void TestCalendarTables::everyNameDayTextIsItsOwnDate()
{
    int count = 0;
    for (int number = 1; number <= 365; ++number) {
        const QString text = TabulkaJmenin(number);
        // The date with its two dots and the space take seven characters, indexes 0 to 6, so the
        // name starts at index 7. The size is checked first because at() needs a valid index.
        QVERIFY2(text.size() > 7, qPrintable(QString::number(number)));
        QCOMPARE(text.at(6), u' ');
        QVERIFY2(!text.at(7).isSpace(), qPrintable(text));
        // The year must be one without a leap day. Number 60 is 1 January plus 59 days, which is 1
        // March in 2002 but would be 29 February in a leap year.
        QCOMPARE(nameDayDate(text, 2002), QDate(2002, 1, 1).addDays(number - 1));
        ++count;
    }
    QCOMPARE(count, 365);
}

void TestCalendarTables::nameDayTextsByDate_data()
{
    QTest::addColumn<QDate>("date");
    QTest::addColumn<QString>("text");
    QTest::newRow("28.10.2002") << QDate(2002, 10, 28)
                                << QStringLiteral("28.10. Den vzniku samostaného ČS státu");
    // The list of 365 texts has no entry for the leap day, so the lookup by date gives an empty
    // text.
    QTest::newRow("29.2.2024 has none") << QDate(2024, 2, 29) << QString();
    // 1 March is the 61st day of 2024 but still takes text 60: the lookup goes by day and month,
    // not by the day's place in the given year.
    QTest::newRow("1.3.2024 after the leap day")
        << QDate(2024, 3, 1) << QStringLiteral("01.03. Bedřich");
    QTest::newRow("31.12.2024") << QDate(2024, 12, 31) << QStringLiteral("31.12. Silvestr");
    QTest::newRow("6.4.2026") << QDate(2026, 4, 6) << QStringLiteral("06.04. Vendula");
}

void TestCalendarTables::nameDayTextsByDate()
{
    QFETCH(QDate, date);
    QFETCH(QString, text);
    QCOMPARE(nameDayText(date), text);
}

// The shown name is the text without its date, cut to thirty characters. This one has 31, so just
// its last letter goes, while a short name such as the first one stays whole.
void TestCalendarTables::longNameIsCutAtThirty()
{
    const QString cut = shownName(TabulkaJmenin(301));
    QCOMPARE(cut, QStringLiteral("Den vzniku samostaného ČS stát"));
    QCOMPARE(cut.size(), 30);
    QCOMPARE(shownName(TabulkaJmenin(1)), QStringLiteral("Nový rok"));
    // The month comes before the day in the arguments.
    QCOMPARE(nameDayNumber(10, 28), 301);
}

// Weekdays are numbered from Sunday as 1 to Saturday as 7, unlike QDate::dayOfWeek, where Monday
// is 1 and Sunday 7. The seven rows cover every number once.
void TestCalendarTables::weekdays_data()
{
    QTest::addColumn<QDate>("date");
    QTest::addColumn<int>("weekday");
    QTest::addColumn<QString>("abbreviation");
    QTest::newRow("Sunday 6.1.2002") << QDate(2002, 1, 6) << 1 << QStringLiteral("NE ");
    QTest::newRow("Monday 28.10.2002") << QDate(2002, 10, 28) << 2 << QStringLiteral("PO ");
    QTest::newRow("Tuesday 1.1.2002") << QDate(2002, 1, 1) << 3 << QStringLiteral("ÚT ");
    QTest::newRow("Wednesday 2.1.2002") << QDate(2002, 1, 2) << 4 << QStringLiteral("ST ");
    QTest::newRow("Thursday 3.1.2002") << QDate(2002, 1, 3) << 5 << QStringLiteral("ČT ");
    QTest::newRow("Friday 3.4.2026") << QDate(2026, 4, 3) << 6 << QStringLiteral("PÁ ");
    QTest::newRow("Saturday 5.1.2002") << QDate(2002, 1, 5) << 7 << QStringLiteral("SO ");
}

void TestCalendarTables::weekdays()
{
    QFETCH(QDate, date);
    QFETCH(int, weekday);
    QFETCH(QString, abbreviation);
    QCOMPARE(weekdayNumber(date), weekday);
    // The trailing space belongs to the abbreviation, so a name can be put straight after it.
    QCOMPARE(ZkratkyDnu(weekday), abbreviation);
    // Numbers just outside 1 to 7 give an empty text.
    QCOMPARE(ZkratkyDnu(0), QString());
    QCOMPARE(ZkratkyDnu(8), QString());
}

// Holidays are listed whatever weekday they fall on, but only those from Monday to Friday are
// counted and taken off the working days. January has 23 weekdays and one such holiday, which
// leaves 22. The last column is the place in the year of the month's first day, for March 31 + 28
// + 1 = 60.
void TestCalendarTables::table2002_data()
{
    QTest::addColumn<int>("month");
    QTest::addColumn<int>("workingDays");
    QTest::addColumn<int>("weekdayHolidays");
    QTest::addColumn<int>("days");
    QTest::addColumn<QStringList>("holidays");
    QTest::addColumn<int>("firstDay");
    QTest::newRow("January") << 1 << 22 << 1 << 31 << QStringList{"1.1.2002"} << 1;
    QTest::newRow("February") << 2 << 20 << 0 << 28 << QStringList{} << 32;
    QTest::newRow("March") << 3 << 21 << 0 << 31 << QStringList{} << 60;
    QTest::newRow("April") << 4 << 21 << 1 << 30 << QStringList{"1.4.2002"} << 91;
    QTest::newRow("May") << 5 << 21 << 2 << 31 << QStringList{"1.5.2002", "8.5.2002"} << 121;
    QTest::newRow("June") << 6 << 20 << 0 << 30 << QStringList{} << 152;
    // 6 July 2002 was a Saturday, so it is listed but takes no working day away.
    QTest::newRow("July: two listed, one counted")
        << 7 << 22 << 1 << 31 << QStringList{"5.7.2002", "6.7.2002"} << 182;
    QTest::newRow("August") << 8 << 22 << 0 << 31 << QStringList{} << 213;
    // 28 September 2002 was a Saturday too.
    QTest::newRow("September: one listed, none counted")
        << 9 << 21 << 0 << 30 << QStringList{"28.9.2002"} << 244;
    QTest::newRow("October") << 10 << 22 << 1 << 31 << QStringList{"28.10.2002"} << 274;
    // 17 November 2002 was a Sunday, so both counts are the same whether or not it is listed.
    QTest::newRow("November: 17th not listed") << 11 << 21 << 0 << 30 << QStringList{} << 305;
    // The three holidays ran from Tuesday to Thursday, so 22 weekdays leave 19 working days.
    QTest::newRow("December") << 12 << 19 << 3 << 31
                              << QStringList{"24.12.2002", "25.12.2002", "26.12.2002"} << 335;
}

void TestCalendarTables::table2002()
{
    QFETCH(int, month);
    QFETCH(int, workingDays);
    QFETCH(int, weekdayHolidays);
    QFETCH(int, days);
    QFETCH(QStringList, holidays);
    QFETCH(int, firstDay);
    const MonthRow row = TabulkaMesicu(2002, month);
    QCOMPARE(row.workingDays, workingDays);
    QCOMPARE(row.weekdayHolidays, weekdayHolidays);
    QCOMPARE(row.days, days);
    QCOMPARE(row.holidays, holidays);
    QCOMPARE(PrvniDenMesice(2002, month), firstDay);
    // The whole year's table is indexed from 0 and the single lookup takes months from 1. Both
    // must lead to the same row.
    QCOMPARE(tableFor(2002).at(month - 1).workingDays, workingDays);
}

// Ties the twelve rows together, so that an error in one month cannot hide behind its own expected
// figures.
void TestCalendarTables::table2002AddsUp()
{
    int working = 0, holidays = 0, days = 0;
    for (int month = 1; month <= 12; ++month) {
        const MonthRow row = TabulkaMesicu(2002, month);
        // Compared before this month's days are added: the first day of a month is one more than
        // the days of all months before it.
        QCOMPARE(PrvniDenMesice(2002, month), days + 1);
        working += row.workingDays;
        holidays += row.weekdayHolidays;
        days += row.days;
    }
    // 2002 began on a Tuesday and has 52 weeks and one day, which makes 52 * 5 + 1 = 261 weekdays.
    // The 252 working days and the 9 holidays share them out exactly.
    QCOMPARE(working, 252);
    QCOMPARE(holidays, 9);
    QCOMPARE(days, 365);
}

// The literal counts agree with the calendar of 2002 and the dates the table lists.
void TestCalendarTables::table2002CountsItsOwnHolidays()
{
    for (int month = 1; month <= 12; ++month) {
        const MonthRow row = TabulkaMesicu(2002, month);
        // The comparisons below add 1 or 0, so both sums count days from Monday to Friday.
        int weekdays = 0;
        for (int day = 1; day <= row.days; ++day)
            weekdays += QDate(2002, month, day).dayOfWeek() <= 5;
        int onWeekdays = 0;
        for (const QString& text : row.holidays) {
            // The table writes its dates without leading zeros. A text in another form gives an
            // invalid date and fails the next check.
            const QDate date = QDate::fromString(text, QStringLiteral("d.M.yyyy"));
            QVERIFY2(date.isValid() && date.month() == month, qPrintable(text));
            // The list and the question about a single day must give the same answer.
            QVERIFY(isPublicHoliday(date));
            onWeekdays += date.dayOfWeek() <= 5;
        }
        QCOMPARE(row.weekdayHolidays, onWeekdays);
        QCOMPARE(row.workingDays, weekdays - onWeekdays);
    }
    // The day missing from the November row must not count as a holiday here either.
    QVERIFY(!isPublicHoliday(QDate(2002, 11, 17)));
}

// A span of 31 years in a row, then two dates at the edges of the range in which Easter can fall.
void TestCalendarTables::easter_data()
{
    QTest::addColumn<int>("year");
    QTest::addColumn<QDate>("sunday");
    // The published Gregorian Easter Sundays of 2000 to 2030 as (month, day).
    const std::array<std::pair<int, int>, 31> published = {{
        {4, 23}, {4, 15}, {3, 31}, {4, 20}, {4, 11}, {3, 27}, {4, 16}, {4, 8},
        {3, 23}, {4, 12}, {4, 4},  {4, 24}, {4, 8},  {3, 31}, {4, 20}, {4, 5},
        {3, 27}, {4, 16}, {4, 1},  {4, 21}, {4, 12}, {4, 4},  {4, 17}, {4, 9},
        {3, 31}, {4, 20}, {4, 5},  {3, 28}, {4, 16}, {4, 1},  {4, 21},
    }};
    for (int year = 2000; year <= 2030; ++year) {
        // The array starts at the year 2000, so index 0 is that year and the loop must not leave
        // 2000 to 2030.
        const auto [month, day] = published[year - 2000];
        QTest::addRow("%d", year) << year << QDate(year, month, day);
    }
    // 25 April is the latest date Easter Sunday can have, as 22 March in the next row is the
    // earliest.
    QTest::newRow("2038 late") << 2038 << QDate(2038, 4, 25);
    QTest::newRow("2285 earliest") << 2285 << QDate(2285, 3, 22);
}

void TestCalendarTables::easter()
{
    QFETCH(int, year);
    QFETCH(QDate, sunday);
    QCOMPARE(easterSunday(year), sunday);
}

// The lists hold January at index 0. In April 2026 Good Friday and Easter Monday both fall on
// weekdays, so 22 weekdays leave 20.
void TestCalendarTables::computedYear_data()
{
    QTest::addColumn<int>("year");
    QTest::addColumn<QList<int>>("workingDays");
    QTest::addColumn<QList<int>>("weekdayHolidays");
    QTest::addColumn<QList<int>>("days");
    QTest::newRow("2026") << 2026 << QList<int>{21, 20, 22, 20, 19, 22, 22, 21, 21, 21, 20, 21}
                          << QList<int>{1, 0, 0, 2, 2, 0, 1, 0, 1, 1, 1, 2}
                          << QList<int>{31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    // Easter 2024 is split over two months: Good Friday falls in March and Easter Monday in April,
    // one holiday in each.
    QTest::newRow("2024 leap") << 2024 << QList<int>{22, 21, 20, 21, 21, 20, 22, 22, 21, 22, 21, 19}
                               << QList<int>{1, 0, 1, 1, 2, 0, 1, 0, 0, 1, 0, 3}
                               << QList<int>{31, 29, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
}

void TestCalendarTables::computedYear()
{
    QFETCH(int, year);
    QFETCH(QList<int>, workingDays);
    QFETCH(QList<int>, weekdayHolidays);
    QFETCH(QList<int>, days);
    const QList<MonthRow> rows = tableFor(year);
    // Checked before the loop, which indexes the rows without a check of its own.
    QCOMPARE(rows.size(), 12);
    int first = 1;
    for (int month = 1; month <= 12; ++month) {
        // Passed as the failure message, so that a wrong figure names its month.
        const QByteArray where = QByteArray::number(month);
        QVERIFY2(rows[month - 1].workingDays == workingDays[month - 1], where);
        QVERIFY2(rows[month - 1].weekdayHolidays == weekdayHolidays[month - 1], where);
        QVERIFY2(rows[month - 1].days == days[month - 1], where);
        QCOMPARE(TabulkaMesicu(year, month).workingDays, workingDays[month - 1]);
        // The expected first day is the running sum of the month lengths, so in 2024 it also shows
        // that the leap day moves March and all later months.
        QCOMPARE(PrvniDenMesice(year, month), first);
        first += days[month - 1];
    }
}

void TestCalendarTables::computedHolidays()
{
    QCOMPARE(TabulkaMesicu(2026, 4).holidays, (QStringList{"3.4.2026", "6.4.2026"}));
    QVERIFY(isPublicHoliday(QDate(2026, 4, 3)));
    QVERIFY(isPublicHoliday(QDate(2026, 4, 6)));
    // Easter Sunday itself is not a public holiday, only the Friday before it and the Monday after
    // it.
    QVERIFY(!isPublicHoliday(QDate(2026, 4, 5)));
    QVERIFY(isPublicHoliday(QDate(2026, 11, 17)));
    // 5 July 2026 is a Sunday and is listed all the same: the list holds every holiday, not just
    // those on weekdays.
    QCOMPARE(TabulkaMesicu(2026, 7).holidays, (QStringList{"5.7.2026", "6.7.2026"}));
    QCOMPARE(TabulkaMesicu(2026, 12).holidays,
             (QStringList{"24.12.2026", "25.12.2026", "26.12.2026"}));
    // Good Friday in March, Easter Monday in April.
    QCOMPARE(TabulkaMesicu(2024, 3).holidays, QStringList{"29.3.2024"});
    QCOMPARE(TabulkaMesicu(2024, 4).holidays, QStringList{"1.4.2024"});
}

// Each computed year counts the holidays its law had: Good Friday only from 2016, the years
// before 2001 as the program always counted them.
void TestCalendarTables::holidaysOfTheYearsLaw_data()
{
    QTest::addColumn<int>("year");
    QTest::addColumn<int>("month");
    QTest::addColumn<int>("workingDays");
    QTest::addColumn<int>("weekdayHolidays");
    QTest::addColumn<QStringList>("holidays");
    // April 2010 has 22 weekdays. Good Friday, 2 April, still counts as a working day, so only the
    // Monday is taken off and 21 remain.
    QTest::newRow("April 2010: Easter Monday alone")
        << 2010 << 4 << 21 << 1 << QStringList{"5.4.2010"};
    QTest::newRow("April 2015: Good Friday 3.4. not yet")
        << 2015 << 4 << 21 << 1 << QStringList{"6.4.2015"};
    QTest::newRow("March 2016: the first Good Friday")
        << 2016 << 3 << 21 << 2 << QStringList{"25.3.2016", "28.3.2016"};
    // Easter Sunday 2016 was 27 March, so both Easter holidays belong to March.
    QTest::newRow("April 2016: none left") << 2016 << 4 << 21 << 0 << QStringList{};
    QTest::newRow("April 2026 as today")
        << 2026 << 4 << 20 << 2 << QStringList{"3.4.2026", "6.4.2026"};
    QTest::newRow("April 2003 after the literal year")
        << 2003 << 4 << 21 << 1 << QStringList{"21.4.2003"};
    QTest::newRow("April 2001 under the act of 2000")
        << 2001 << 4 << 20 << 1 << QStringList{"16.4.2001"};
    // April 2000 has 20 weekdays. Both Easter days are counted as holidays, which leaves 18,
    // whereas the row for 2001 counts only the Monday.
    QTest::newRow("April 2000 as always counted")
        << 2000 << 4 << 18 << 2 << QStringList{"21.4.2000", "24.4.2000"};
}

void TestCalendarTables::holidaysOfTheYearsLaw()
{
    QFETCH(int, year);
    QFETCH(int, month);
    QFETCH(QStringList, holidays);
    const MonthRow row = TabulkaMesicu(year, month);
    // QTEST compares with the column of that name directly, so these two need no QFETCH.
    QTEST(row.workingDays, "workingDays");
    QTEST(row.weekdayHolidays, "weekdayHolidays");
    QCOMPARE(row.holidays, holidays);
    QCOMPARE(tableFor(year).at(month - 1).holidays, holidays);
    // Each day of the month is asked in turn, so a listed day that is not a holiday fails as
    // surely as a holiday missing from the list.
    for (int day = 1; day <= row.days; ++day) {
        const QDate date(year, month, day);
        QVERIFY2(isPublicHoliday(date) == holidays.contains(date.toString("d.M.yyyy")),
                 qPrintable(date.toString(Qt::ISODate)));
    }
}

// The sheets for the employer name the holidays as the act does; the calendar keeps its texts.
void TestCalendarTables::namesInTheAct_data()
{
    QTest::addColumn<QDate>("date");
    QTest::addColumn<QString>("name");
    QTest::newRow("1 January") << QDate(2026, 1, 1) << "Den obnovy samostatného českého státu";
    QTest::newRow("Good Friday") << QDate(2026, 4, 3) << "Velký pátek";
    QTest::newRow("8 May") << QDate(2026, 5, 8) << "Den vítězství";
    QTest::newRow("8 May before 2004") << QDate(2002, 5, 8) << "Den osvobození";
    QTest::newRow("5 July") << QDate(2026, 7, 5) << "Den slovanských věrozvěstů Cyrila a Metoděje";
    QTest::newRow("6 July") << QDate(2026, 7, 6) << "Den upálení mistra Jana Husa";
    QTest::newRow("28 October") << QDate(2026, 10, 28)
                                << "Den vzniku samostatného československého státu";
    QTest::newRow("17 November")
        << QDate(2026, 11, 17) << "Den boje za svobodu a demokracii a Mezinárodní den studentstva";
    QTest::newRow("17 November 2018") << QDate(2018, 11, 17) << "Den boje za svobodu a demokracii";
    QTest::newRow("25 December") << QDate(2026, 12, 25) << "1. svátek vánoční";
    QTest::newRow("26 December 2002") << QDate(2002, 12, 26) << "2. svátek vánoční";
    // A day that is no holiday has an empty name.
    QTest::newRow("an ordinary day") << QDate(2026, 7, 7) << "";
}

void TestCalendarTables::namesInTheAct()
{
    QFETCH(QDate, date);
    QTEST(holidayLawName(date), "name");
}

// A leap day moves 1 March from place 60 to 31 + 29 + 1 = 61.
void TestCalendarTables::leapYear()
{
    QCOMPARE(TabulkaMesicu(2024, 2).days, 29);
    QCOMPARE(PrvniDenMesice(2024, 3), 61);
    // A year divisible by 100 is a leap year only if 400 divides it too: 2100 is not, 2000 is.
    QCOMPARE(TabulkaMesicu(2100, 2).days, 28);
    QCOMPARE(TabulkaMesicu(2000, 2).days, 29);
    int days = 0;
    for (const MonthRow& row : tableFor(2024))
        days += row.days;
    QCOMPARE(days, 366);
}

// A month outside 1 to 12 gives a row without days and a first day of 0, for the literal year 2002
// as for a computed one.
void TestCalendarTables::monthOutOfRange()
{
    QCOMPARE(TabulkaMesicu(2002, 0).days, 0);
    QCOMPARE(TabulkaMesicu(2026, 13).days, 0);
    QCOMPARE(PrvniDenMesice(2026, 0), 0);
}

// Runs on a QCoreApplication, so these tests need no display.
QTEST_GUILESS_MAIN(TestCalendarTables)
#include "tst_calendartables.moc"
