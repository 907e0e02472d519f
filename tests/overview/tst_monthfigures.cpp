/*
 * Tests a month's figures (work, absences, fund, running balance) and the reading of typed
 * absences, all without a window. One group of tests stores records and settings in a fresh
 * environment and reads them back through MonthSource and readRunningBalance(), against values
 * worked out by hand from the stored days. The other group hands text or absences straight to
 * BalanceStart and AbsenceEntry and stores nothing. init() fixes the clock in the middle of April
 * 2026, which decides how much of that month counts so far. Settings have to be saved before
 * rules() is called, since the readings take them from its result.
 */
#include "common/names.h"
#include "overview/absenceentry.h"
#include "overview/monthfigures.h"
#include "overview/monthsource.h"
#include "settings/settingsstore.h"
#include "shiftrecords.h"
#include "testenvironment.h"

#include <QTest>
#include <memory>

namespace {

using Minutes = qint64;

} // namespace

// A function with a _data partner runs once for each row, with init() and cleanup() around every
// run, so no row sees the records of another.
class TestMonthFigures : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void balanceOverSeveralMonths_data();
    void balanceOverSeveralMonths();
    void monthOfTheBalance();
    void balanceStartReadsOnlyMonthAndYear_data();
    void balanceStartReadsOnlyMonthAndYear();

    void absenceRefusals_data();
    void absenceRefusals();
    void rangeSkipsWeekendAndHolidays();
    void hoursTyped_data();
    void hoursTyped();
    void absencesThatClash();
    void storedBreaksCountInTheWork_data();
    void storedBreaksCountInTheWork();

private:
    // January to April 2026 with a holiday, absences and a weekend record; today 15.04.2026.
    void storeFourMonths();
    std::unique_ptr<TestEnvironment> env;
};

void TestMonthFigures::init()
{
    env = std::make_unique<TestEnvironment>();
    // This is the ninth working day of April 2026, as Good Friday and Easter Monday fall on the
    // 3rd and the 6th. The fund to date and the balances below depend on it.
    env->platform.setNow(QStringLiteral("15.04.2026 10:00:00"));
}

void TestMonthFigures::cleanup()
{
    env.reset();
}

// Each month adds a known amount to the balance: January 4:00 from its Saturday, February nothing,
// March 22 days of 0:30, which is 11:00, and April 0:30.
void TestMonthFigures::storeFourMonths()
{
    // 8:00 less the planned break of 0:30 is a shift of 7:30. Its 450 minutes are the unit of the
    // expected values.
    testStore().save(Keys::DPD, QStringLiteral("08:00:00"));
    QList<AttendanceRecord> records;
    QList<Absence> absences;
    for (int month = 1; month <= 4; ++month) {
        for (QDate d(2026, month, 1); d.month() == month && d <= QDate(2026, 4, 15);
             d = d.addDays(1)) {
            // Rest days get no record here, because work on them would come on top of the fund.
            if (MonthFigures::isRestDay(d))
                continue;
            // The day off takes the place of a shift. Stored as 480 minutes, it counts as the 450
            // of that shift, so February comes out even.
            if (d == QDate(2026, 2, 10)) {
                absences << absence(d, QStringLiteral("Dovolená"), 480, true);
                continue;
            }
            // A day with both work and an absence: 6:00 of work, from which no break is taken, and
            // 2:00 at the doctor make 8:00, half an hour over the shift.
            if (d == QDate(2026, 4, 8)) {
                absences << absence(d, QStringLiteral("Lékař"), 120, false);
                records << shift(d, {8, 0}, {14, 0});
                continue;
            }
            // March at 8:30 a day: half an hour over the fund each day.
            records << shift(d, {7, 0}, month == 3 ? QTime(15, 30) : QTime(15, 0));
        }
    }
    // A rest day has no fund against it, so the whole 4:00 goes into the balance.
    records << shift({2026, 1, 10}, {8, 0}, {12, 0}); // a Saturday
    // A vacation still to come counts from its day on.
    absences << absence({2026, 4, 20}, QStringLiteral("Dovolená"), 480, true);
    QVERIFY(testDatabase().appendAll(records).ok());
    QVERIFY(testDatabase().appendAbsences(absences).ok());
}

void TestMonthFigures::balanceOverSeveralMonths_data()
{
    QTest::addColumn<QString>("start");
    QTest::addColumn<int>("month");
    QTest::addColumn<bool>("everyYear");
    QTest::addColumn<QString>("balance"); // empty: none

    // Each month's work against its shift of 7:30 (DPD 8:00 less the planned break).
    QTest::newRow("January to April") << "01.2026" << 4 << false << "+15:30";
    // March's 11:00 and April's 0:30; January's 4:00 lies before the start and is left out.
    QTest::newRow("from March") << "03.2026" << 4 << false << "+11:30";
    QTest::newRow("to February") << "01.2026" << 2 << false << "+4:00";
    // Without a year the chosen month does not limit the sum: it runs to the clock's month, April,
    // and equals the first row.
    QTest::newRow("every year runs to this month") << "01.2026" << 2 << true << "+15:30";
    // The start lies after the last month, so there is nothing to sum. That is a good result
    // without a value, not an error.
    QTest::newRow("a month before the start") << "03.2026" << 2 << false << "";
    QTest::newRow("none chosen") << "" << 4 << false << "";
}

void TestMonthFigures::balanceOverSeveralMonths()
{
    QFETCH(QString, start);
    QFETCH(int, month);
    QFETCH(bool, everyYear);
    QFETCH(QString, balance);
    storeFourMonths();
    // The start reaches readRunningBalance() only through the settings and source.rules(), so it
    // must be saved before the rules are read.
    testStore().save(Keys::SAL, start);
    const MonthSource source(testDatabase(), testStore(), env->platform, env->platform);
    const auto running = readRunningBalance(
        testDatabase(), MonthSelection(month, everyYear ? std::nullopt : std::optional<int>(2026)),
        source.rules());
    QVERIFY(running.ok());
    QCOMPARE(running.value ? balanceText(running.value->minutes) : QString(), balance);
    if (running.value)
        QCOMPARE(running.value->start.caption(),
                 QStringLiteral("Saldo od %1").arg(QString(start).replace(u'.', u'/')));
}

// Follows April through in minutes: 3960 of work and the doctor's 120 make 4080, which is 30 over
// the fund of 4050 to date.
void TestMonthFigures::monthOfTheBalance()
{
    storeFourMonths();
    const MonthSource source(testDatabase(), testStore(), env->platform, env->platform);
    const auto april = source.readMonth(MonthSelection(4, 2026), source.rules());
    QVERIFY(april.status.ok());
    // The listing's totals keep the stored lengths.
    QCOMPARE(april.figures.workedMinutes, Minutes(8 * 480 + 360));
    // The work: eight days of 8:00 less the planned break, and the doctor's day of 6:00.
    const WorkMonth& work = april.figures.work.month;
    QCOMPARE(work.workMinutes, Minutes(8 * 450 + 360));
    // The vacation of 20 April is already in this sum, though today is the 15th; only the balance
    // leaves it out.
    QCOMPARE(work.absenceMinutes, Minutes(450 + 120));
    QCOMPARE(work.absenceByKind.size(), 2);
    QCOMPARE(absenceKindText(work.absenceByKind[0]), QStringLiteral("Dovolená 1 den / 7:30"));
    QCOMPARE(absenceKindText(work.absenceByKind[1]), QStringLiteral("Lékař 1 den / 2:00"));
    // April 2026 has 22 weekdays, and the two Easter holidays leave 20 shifts.
    QCOMPARE(work.fundMinutes, std::optional<qint64>(20 * 450));
    QCOMPARE(work.fundToDateMinutes, std::optional<qint64>(9 * 450));
    // The doctor's day is half an hour over its shift; the vacation to come is not yet in.
    QCOMPARE(work.balanceMinutes, std::optional<qint64>(30));
    // An empty list says that the check ran and found nothing. No value at all, as for every year
    // below, says that there was no check.
    QCOMPARE(april.figures.work.findings, std::optional<QList<LawFinding>>(QList<LawFinding>{}));
    const auto january = source.readMonth(MonthSelection(1, 2026), source.rules());
    QCOMPARE(january.figures.work.month.weekendMinutes, Minutes(240));
    // New Year's Day out.
    QCOMPARE(january.figures.work.month.fundMinutes, std::optional<qint64>(21 * 450));
    // Every year has no fund, no balance and no check of its own.
    const auto everyYear = source.readMonth(MonthSelection(1), source.rules());
    // Figures that need the calendar of one particular month have no value without a year, while
    // plain sums over the records, such as the weekend minutes, still come.
    QVERIFY(!everyYear.figures.work.month.fundMinutes);
    QVERIFY(!everyYear.figures.work.month.balanceMinutes);
    QVERIFY(!everyYear.figures.work.findings);
    QCOMPARE(everyYear.figures.work.month.weekendMinutes, Minutes(240));
}

void TestMonthFigures::balanceStartReadsOnlyMonthAndYear_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("stored");
    QTest::newRow("as stored") << "01.2026"
                               << "01.2026";
    QTest::newRow("one digit") << "3.2026"
                               << "03.2026";
    QTest::newRow("month 13") << "13.2026"
                              << "";
    QTest::newRow("two-digit year") << "01.26"
                                    << "";
    QTest::newRow("a date") << "01.01.2026"
                            << "";
    QTest::newRow("empty") << ""
                           << "";
}

void TestMonthFigures::balanceStartReadsOnlyMonthAndYear()
{
    QFETCH(QString, text);
    const auto start = BalanceStart::read(text);
    // A refused text is compared as an empty string. An accepted one goes through stored(), which
    // pads the month, so 3.2026 comes back as 03.2026.
    QTEST(start ? start->stored() : QString(), "stored");
}

// Each row spoils one thing and leaves the other fields usable, so the piece of the reason shows
// which rule refused the entry.
void TestMonthFigures::absenceRefusals_data()
{
    QTest::addColumn<QString>("from");
    QTest::addColumn<QString>("to");
    QTest::addColumn<QString>("hours");
    QTest::addColumn<QString>("refusal"); // a piece of the Czech reason
    QTest::newRow("unreadable Od") << "5.3.26"
                                   << ""
                                   << ""
                                   << "v poli Od nelze přečíst";
    QTest::newRow("no such day") << "30.02.2026"
                                 << ""
                                 << ""
                                 << "v poli Od nelze přečíst";
    QTest::newRow("unreadable Do") << "05.03.2026"
                                   << "6.3."
                                   << ""
                                   << "v poli Do nelze přečíst";
    QTest::newRow("Do before Od") << "05.03.2026"
                                  << "04.03.2026"
                                  << ""
                                  << "je před datem Od";
    QTest::newRow("hours over 24") << "05.03.2026"
                                   << ""
                                   << "24:30"
                                   << "nejvýš 24 hodin";
    // A bare number is read as hours, so 25 meets the same limit as 24:30.
    QTest::newRow("25 hours") << "05.03.2026"
                              << ""
                              << "25"
                              << "nejvýš 24 hodin";
    QTest::newRow("no hours") << "05.03.2026"
                              << ""
                              << "0:00"
                              << "víc než 0";
    QTest::newRow("hours as words") << "05.03.2026"
                                    << ""
                                    << "dvě"
                                    << "nelze použít";
    // With both ends counted this is 366 days. The 365 days of 2026 pass in
    // rangeSkipsWeekendAndHolidays().
    QTest::newRow("a range over a year") << "05.03.2026"
                                         << "05.03.2027"
                                         << ""
                                         << "delší než rok";
    // The range itself is in order, but no day is left once the rest days are skipped, and that is
    // refused rather than returned as an empty success.
    QTest::newRow("a weekend alone") << "07.03.2026"
                                     << "08.03.2026"
                                     << ""
                                     << "není žádný pracovní den";
}

void TestMonthFigures::absenceRefusals()
{
    QFETCH(QString, from);
    QFETCH(QString, to);
    QFETCH(QString, hours);
    QFETCH(QString, refusal);
    const auto outcome =
        AbsenceEntry::absences({from, to, QStringLiteral("Dovolená"), hours, {}}, 510);
    QVERIFY2(outcome.refusal.contains(refusal), qPrintable(outcome.refusal));
    // A refusal comes without absences, so no part of a refused range is left to be stored.
    QVERIFY(outcome.absences.isEmpty());
}

// Each working day of a range becomes an absence of its own. The whole year at the end gives 250
// of them: 2026 has 261 weekdays, and 11 Czech public holidays fall on them.
void TestMonthFigures::rangeSkipsWeekendAndHolidays()
{
    // Maundy Thursday to the Tuesday after Easter 2026: Good Friday, the weekend and Easter
    // Monday are skipped.
    const auto outcome =
        AbsenceEntry::absences({QStringLiteral("02.04.2026"), QStringLiteral("07.04.2026"),
                                QStringLiteral("Dovolená"), QString(), QStringLiteral(" u moře ")},
                               510);
    QVERIFY(outcome.refusal.isEmpty());
    QCOMPARE(outcome.absences.size(), 2);
    QCOMPARE(outcome.absences[0].polDat.date(), QDate(2026, 4, 2));
    QCOMPARE(outcome.absences[1].polDat.date(), QDate(2026, 4, 7));
    // With no hours typed, each absence is a whole day of the 510 minutes passed in, and the note
    // loses its outer spaces.
    for (const Absence& a : outcome.absences) {
        QCOMPARE(a.polMes, QStringLiteral("04 Duben"));
        QCOMPARE(a.polHod.wholeMinutes(), 510);
        QVERIFY(a.wholeDay);
        QCOMPARE(a.polPoz, QStringLiteral("u moře"));
    }
    // A whole year is a range still.
    QCOMPARE(AbsenceEntry::absences({QStringLiteral("01.01.2026"),
                                     QStringLiteral("31.12.2026"),
                                     QStringLiteral("Jiná"),
                                     QStringLiteral("1"),
                                     {}},
                                    510)
                 .absences.size(),
             252 - 2); // weekdays of 2026 less the holidays on them
}

void TestMonthFigures::hoursTyped_data()
{
    QTest::addColumn<QString>("text");
    // QTEST() needs the column to have the very type of the tested value, hence Minutes and not
    // int.
    QTest::addColumn<Minutes>("minutes"); // -1: refused
    QTest::newRow("h:mm") << "4:30" << Minutes(270);
    QTest::newRow("whole hours") << "4" << Minutes(240);
    QTest::newRow("decimal comma") << "2,5" << Minutes(150);
    QTest::newRow("decimal point") << "2.25" << Minutes(135);
    // 24:00 is the longest length accepted and is not taken for midnight; the next row is one
    // minute over.
    QTest::newRow("24 hours") << "24:00" << Minutes(1440);
    QTest::newRow("over 24") << "24:01" << Minutes(-1);
    QTest::newRow("negative") << "-1:00" << Minutes(-1);
}

void TestMonthFigures::hoursTyped()
{
    QFETCH(QString, text);
    QTEST(AbsenceEntry::hoursMinutes(text).value_or(-1), "minutes");
}

// A result that converts to true is a clash. The whole day is tried on either side of the call,
// since it must clash with mere hours both ways.
void TestMonthFigures::absencesThatClash()
{
    const QDate day(2026, 3, 5);
    const QList<Absence> doctor{absence(day, QStringLiteral("Lékař"), 120, false)};
    // Hours beside hours are fine; a whole day beside anything, or over 24 hours, is not.
    QVERIFY(!AbsenceEntry::clash({absence(day, QStringLiteral("Jiná"), 60, false)}, doctor));
    QVERIFY(AbsenceEntry::clash({absence(day, QStringLiteral("Dovolená"), 510, true)}, doctor));
    QVERIFY(AbsenceEntry::clash({absence(day, QStringLiteral("Jiná"), 60, false)},
                                {absence(day, QStringLiteral("Nemoc"), 510, true)}));
    // 1380 and 120 minutes are 25:00 together, an hour more than the day has.
    QVERIFY(AbsenceEntry::clash({absence(day, QStringLiteral("Jiná"), 1380, false)}, doctor));
    // Only absences of the same date are weighed together: a whole day on the 6th does not touch
    // the hours of the 5th.
    QVERIFY(!AbsenceEntry::clash({absence(day.addDays(1), QStringLiteral("Nemoc"), 510, true)},
                                 doctor));
}

void TestMonthFigures::storedBreaksCountInTheWork_data()
{
    QTest::addColumn<QString>("planned"); // PRE, or nothing for the default 0:30
    QTest::addColumn<bool>("taken");      // a break of 12:00 to 13:00 in tabPrest
    QTest::addColumn<int>("work");
    // 07:00 to 16:00 is 9:00 of presence.
    QTest::newRow("none taken: the planned 0:30 assumed") << "" << false << 510;
    // The stored hour replaces the planned break and is not added to it: 540 less 60 is 480, not
    // 450.
    QTest::newRow("an hour taken counts whole") << "" << true << 480;
    // 540 less 45 is 495, which the default of 0:30 would not give.
    QTest::newRow("a planned break of 0:45 from the settings") << "00:45" << false << 495;
}

// The breaks the day stored come to the month's work through the database, and the planned one
// through the settings.
void TestMonthFigures::storedBreaksCountInTheWork()
{
    QFETCH(QString, planned);
    QFETCH(bool, taken);
    // The planned break has to be in the settings before source.rules() reads them below.
    if (!planned.isEmpty())
        env->writeSettings(QStringLiteral("[Ns]\nPRE=") + planned + u'\n');
    QVERIFY(testDatabase().append(shift({2026, 4, 1}, QTime(7, 0), QTime(16, 0))).ok());
    if (taken)
        QVERIFY(testDatabase()
                    .appendBreaks({workBreak({2026, 4, 1}, QTime(12, 0), QTime(13, 0),
                                             WorkBreak::Kind::ByHand)})
                    .ok());
    const MonthSource source(testDatabase(), testStore(), env->platform, env->platform);
    const MonthSource::Month month = source.readMonth(MonthSelection(4, 2026), source.rules());
    QVERIFY2(month.status.ok(), qPrintable(month.status.detail));
    // The cast matches the int column, as QTEST() compares only like types.
    QTEST(int(month.figures.work.month.workMinutes), "work");
}

// A QCoreApplication is enough here; a test that opened a widget would need QTEST_MAIN instead.
QTEST_GUILESS_MAIN(TestMonthFigures)
#include "tst_monthfigures.moc"
