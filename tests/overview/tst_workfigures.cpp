/*
 * Checks the arithmetic that turns attendance records into daily figures, monthly totals and
 * findings about the labour law. The tables give stretches of time as text; inputOf() turns them
 * into a WorkInput, WorkDay::count() makes days of it, and WorkMonth::of() and LawCheck::of() both
 * work from those days. The days passed on may lie outside the month asked for, because rests,
 * weeks and the year's overtime reach beyond it. With the default rules a shift is 510 − 30 = 480
 * minutes. TestEnvironment::pinProcess() runs once before the first test.
 */
#include "overview/lawcheck.h"
#include "overview/workfigures.h"
#include "shiftrecords.h"
#include "testenvironment.h"

#include <QTest>

namespace {

using Minutes = qint64;

// "04.03.2026 22:00-06:30": a stretch of that day, into the next one when it ends earlier.
std::pair<QDate, TimeSpan> spanOf(const QString& text)
{
    // The text is cut at fixed places: the date at 0, the start at 11 and the end at 17. Days and
    // hours therefore need their leading zeros.
    const QDate day = QDate::fromString(text.left(10), QStringLiteral("dd.MM.yyyy"));
    const QTime from = QTime::fromString(text.mid(11, 5), QStringLiteral("hh:mm"));
    const QTime to = QTime::fromString(text.mid(17, 5), QStringLiteral("hh:mm"));
    Q_ASSERT(day.isValid() && from.isValid() && to.isValid());
    // Converts local clock time to a moment, so a stretch over a clock change has its real length:
    // 28.03.2026 22:00 to 06:00 is seven hours.
    const auto moment = [](const QDate& d, const QTime& t) {
        return Moment::ofLocal(Datum::fromDateTime(QDateTime(d, t)));
    };
    // An end equal to the start also falls on the next day: 08:00-08:00 would be a whole day and
    // not an empty stretch.
    return {day, {moment(day, from), moment(to <= from ? day.addDays(1) : day, to)}};
}

// Records as the departure writes them, and breaks, each "dd.mm.yyyy hh:mm-hh:mm".
WorkInput inputOf(const QStringList& records, const QStringList& breaks = {})
{
    // Records go in through shift() with times of day alone, so WorkInput has to find the next day
    // for a night shift itself. Breaks are appended as finished stretches.
    WorkInput input;
    for (const QString& text : records) {
        const auto [day, span] = spanOf(text);
        input.add(shift(day, span.from.toDateTime().time(), span.to.toDateTime().time()));
    }
    for (const QString& text : breaks)
        input.breaks.append(spanOf(text).second);
    return input;
}

// The holidays cover the year before and after 2026, the year of the rows built with these rules.
// Tests change the planned break to see the shift's length change with it.
WorkRules rules(Minutes dayLength = 510, Minutes plannedBreak = 30)
{
    return {dayLength, plannedBreak, WorkRules::holidaysOf(2025, 2027)};
}

} // namespace

class TestWorkFigures : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { TestEnvironment::pinProcess(); }

    void day_data();
    void day();
    void absencesCountTheShiftOrTheirHours();
    void month();
    void runningMonthCountsToToday();
    void recordsAsTheyAreStored();

    void findings_data();
    void findings();
    void summary_data();
    void summary();
};

// Figures are in minutes. Work is the presence less the break counted, and on a working day
// overtime is what work exceeds the shift by. Night, weekend and holiday are parts of the same
// work and not additions to it, so one minute can count in several columns.
void TestWorkFigures::day_data()
{
    QTest::addColumn<QStringList>("records");
    QTest::addColumn<QStringList>("breaks");
    QTest::addColumn<Minutes>("plannedBreak");
    QTest::addColumn<Minutes>("presence");
    QTest::addColumn<Minutes>("breakCounted");
    QTest::addColumn<bool>("assumed");
    QTest::addColumn<Minutes>("work");
    QTest::addColumn<Minutes>("overtime");
    QTest::addColumn<Minutes>("night");
    QTest::addColumn<Minutes>("weekend");
    QTest::addColumn<Minutes>("holiday");

    // Wednesday 8 April 2026 unless the row says otherwise.
    QTest::newRow("8:30 with no break recorded is 8:00 of work")
        << QStringList{"08.04.2026 07:00-15:30"} << QStringList{} << Minutes(30) << Minutes(510)
        << Minutes(30) << true << Minutes(480) << Minutes(0) << Minutes(0) << Minutes(0)
        << Minutes(0);
    // The records add up to 300 + 270 = 570 minutes, but the hour from 11:00 to 12:00 is in both,
    // which leaves 510.
    QTest::newRow("overlapping records count once")
        << QStringList{"08.04.2026 07:00-12:00", "08.04.2026 11:00-15:30"} << QStringList{}
        << Minutes(30) << Minutes(510) << Minutes(30) << true << Minutes(480) << Minutes(0)
        << Minutes(0) << Minutes(0) << Minutes(0);
    // 615 − 30 = 585 minutes of work, and 585 − 480 = 105 of overtime.
    QTest::newRow("10:15 is 9:45 of work, 1:45 beyond the shift")
        << QStringList{"08.04.2026 07:00-17:15"} << QStringList{} << Minutes(30) << Minutes(615)
        << Minutes(30) << true << Minutes(585) << Minutes(105) << Minutes(0) << Minutes(0)
        << Minutes(0);
    // The planned 30 minutes replace the 15 recorded and are not added to them, and the break
    // counts as assumed.
    QTest::newRow("a break shorter than PRE: the plan counts")
        << QStringList{"08.04.2026 07:00-15:30"} << QStringList{"08.04.2026 12:00-12:15"}
        << Minutes(30) << Minutes(510) << Minutes(30) << true << Minutes(480) << Minutes(0)
        << Minutes(0) << Minutes(0) << Minutes(0);
    // The recorded hour stands alone, with no planned break on top: 540 − 60 = 480.
    QTest::newRow("a break longer than PRE counts whole")
        << QStringList{"08.04.2026 07:00-16:00"} << QStringList{"08.04.2026 12:00-13:00"}
        << Minutes(30) << Minutes(540) << Minutes(60) << false << Minutes(480) << Minutes(0)
        << Minutes(0) << Minutes(0) << Minutes(0);
    // Only the part of a break inside the presence counts. Here there is none, so the day is
    // treated as one with no break recorded.
    QTest::newRow("a break outside the presence takes nothing")
        << QStringList{"08.04.2026 07:00-15:30"} << QStringList{"08.04.2026 17:00-18:00"}
        << Minutes(30) << Minutes(510) << Minutes(30) << true << Minutes(480) << Minutes(0)
        << Minutes(0) << Minutes(0) << Minutes(0);
    // The gap is reported as a break of 60 minutes but is not taken off again, since the presence
    // of 240 + 270 = 510 already leaves it out. Work is thus 510, or 30 beyond the shift.
    QTest::newRow("the time between two records is a break")
        << QStringList{"08.04.2026 07:00-11:00", "08.04.2026 12:00-16:30"} << QStringList{}
        << Minutes(30) << Minutes(510) << Minutes(60) << false << Minutes(510) << Minutes(30)
        << Minutes(0) << Minutes(0) << Minutes(0);
    QTest::newRow("a day of 5 hours has no assumed break")
        << QStringList{"08.04.2026 08:00-13:00"} << QStringList{} << Minutes(30) << Minutes(300)
        << Minutes(0) << false << Minutes(300) << Minutes(0) << Minutes(0) << Minutes(0)
        << Minutes(0);
    // The limit itself is still free of a break: one is assumed only when the presence is longer
    // than 360 minutes.
    QTest::newRow("exactly 6 hours has none either")
        << QStringList{"08.04.2026 08:00-14:00"} << QStringList{} << Minutes(30) << Minutes(360)
        << Minutes(0) << false << Minutes(360) << Minutes(0) << Minutes(0) << Minutes(0)
        << Minutes(0);
    // Without a planned break the shift is the full 510 minutes, so working 510 gives no overtime.
    QTest::newRow("PRE 0:00 assumes no break")
        << QStringList{"08.04.2026 07:00-15:30"} << QStringList{} << Minutes(0) << Minutes(510)
        << Minutes(0) << false << Minutes(510) << Minutes(0) << Minutes(0) << Minutes(0)
        << Minutes(0);
    // Night runs from 22:00 to 06:00, so only the hour from 05:00 counts. The assumed break falls
    // at 11:00 and takes nothing from it.
    QTest::newRow("an early start has an hour of night")
        << QStringList{"08.04.2026 05:00-13:00"} << QStringList{} << Minutes(30) << Minutes(480)
        << Minutes(30) << true << Minutes(450) << Minutes(0) << Minutes(60) << Minutes(0)
        << Minutes(0);
    // Night work is 22:00 to 23:30. The assumed break lies at 20:00, six hours after the arrival,
    // and so shortens the work but not the night.
    QTest::newRow("a late end has an hour and a half")
        << QStringList{"08.04.2026 14:00-23:30"} << QStringList{} << Minutes(30) << Minutes(570)
        << Minutes(30) << true << Minutes(540) << Minutes(60) << Minutes(90) << Minutes(0)
        << Minutes(0);
    // There is no shift to work off on a Saturday, so the same 240 minutes are both overtime and
    // weekend work.
    QTest::newRow("Saturday: all of it beyond the shift")
        << QStringList{"11.04.2026 08:00-12:00"} << QStringList{} << Minutes(30) << Minutes(240)
        << Minutes(0) << false << Minutes(240) << Minutes(240) << Minutes(0) << Minutes(240)
        << Minutes(0);
    // A holiday on a weekday has no shift either, but its minutes go to the holiday column and
    // leave the weekend at 0.
    QTest::newRow("a holiday on a Friday (1 May)")
        << QStringList{"01.05.2026 08:00-12:00"} << QStringList{} << Minutes(30) << Minutes(240)
        << Minutes(0) << false << Minutes(240) << Minutes(240) << Minutes(0) << Minutes(0)
        << Minutes(240);
    // The assumed break lies after six hours of work: at 04:00 of this night.
    QTest::newRow("a night shift loses its assumed break at night")
        << QStringList{"08.04.2026 22:00-06:30"} << QStringList{} << Minutes(30) << Minutes(510)
        << Minutes(30) << true << Minutes(480) << Minutes(0) << Minutes(450) << Minutes(0)
        << Minutes(0);
    // The night holds 480 minutes of this shift, less the hour's break: 420. The last hour, from
    // 06:00, is work by day.
    QTest::newRow("a break recorded at night is no night work")
        << QStringList{"08.04.2026 22:00-07:00"} << QStringList{"09.04.2026 02:00-03:00"}
        << Minutes(30) << Minutes(540) << Minutes(60) << false << Minutes(480) << Minutes(0)
        << Minutes(420) << Minutes(0) << Minutes(0);
    // The shift belongs to Friday, where it started, so it is measured against Friday's shift and
    // gives no overtime. The weekend is split at midnight: only the 240 minutes from 00:00 to
    // 04:00 count.
    QTest::newRow("Friday night into Saturday")
        << QStringList{"10.04.2026 22:00-04:00"} << QStringList{} << Minutes(30) << Minutes(360)
        << Minutes(0) << false << Minutes(360) << Minutes(0) << Minutes(360) << Minutes(240)
        << Minutes(0);
    // Eight hours on the clock are 420 real minutes, still over six hours, so 30 are taken off.
    // The shift starts on a Saturday and ends on Sunday at 06:00, which puts all 390 in overtime,
    // night and weekend alike.
    QTest::newRow("the night of the change to summer time is an hour shorter")
        << QStringList{"28.03.2026 22:00-06:00"} << QStringList{} << Minutes(30) << Minutes(420)
        << Minutes(30) << true << Minutes(390) << Minutes(390) << Minutes(390) << Minutes(390)
        << Minutes(0);
    // The repeated hour makes it 540 minutes of presence and, less the break, 510 of work.
    QTest::newRow("the night of the change back is an hour longer")
        << QStringList{"24.10.2026 22:00-06:00"} << QStringList{} << Minutes(30) << Minutes(540)
        << Minutes(30) << true << Minutes(510) << Minutes(510) << Minutes(510) << Minutes(510)
        << Minutes(0);
}

void TestWorkFigures::day()
{
    QFETCH(QStringList, records);
    QFETCH(QStringList, breaks);
    QFETCH(Minutes, plannedBreak);
    const QList<WorkDay> days = WorkDay::count(inputOf(records, breaks), rules(510, plannedBreak));
    // A shift over midnight must still give a single day, that of the arrival.
    QCOMPARE(days.size(), 1);
    const WorkDay& day = days.first();
    QTEST(day.presenceMinutes, "presence");
    QTEST(day.breakMinutes, "breakCounted");
    QTEST(day.breakAssumed, "assumed");
    QTEST(day.workMinutes, "work");
    QTEST(day.overtimeMinutes, "overtime");
    QTEST(day.nightMinutes, "night");
    QTEST(day.weekendMinutes, "weekend");
    QTEST(day.holidayMinutes, "holiday");
}

void TestWorkFigures::absencesCountTheShiftOrTheirHours()
{
    // Neither record is longer than six hours, so no break is assumed and the work is 360 and 240
    // minutes.
    WorkInput input = inputOf({"08.04.2026 07:00-13:00", "09.04.2026 07:00-11:00"});
    input.add(absence({2026, 4, 8}, QStringLiteral("Lékař"), 150, false));
    // A whole day counts the shift, not the DPD it was stored with; work on it is overtime.
    input.add(absence({2026, 4, 9}, QStringLiteral("Dovolená"), 510, true));
    input.add(absence({2026, 4, 10}, QStringLiteral("Dovolená"), 510, true));
    // The third day has an absence and no record, yet it must appear. On the second, 240 of work
    // and 480 of absence against 480 leave 240 of overtime.
    const QList<WorkDay> days = WorkDay::count(input, rules());
    QCOMPARE(days.size(), 3);
    QCOMPARE(days[0].absenceMinutes, 150);
    QCOMPARE(days[0].overtimeMinutes, 30); // 6:00 of work and 2:30 away against 8:00
    QCOMPARE(days[1].absenceMinutes, 480);
    QCOMPARE(days[1].overtimeMinutes, 240);
    QCOMPARE(days[2].absenceMinutes, 480);
    QVERIFY(!days[2].hasWork());
}

// April 2026 with the defaults: 20 working days (Easter Monday out) of 8:00.
void TestWorkFigures::month()
{
    QStringList records;
    for (int day : {1, 2, 7, 8, 9, 10})
        records << QStringLiteral("%1.04.2026 07:00-15:30").arg(day, 2, 10, QLatin1Char('0'));
    records << "03.04.2026 07:00-17:15"  // Good Friday: a holiday
            << "11.04.2026 08:00-12:00"  // Saturday
            << "31.03.2026 07:00-15:30"; // another month's
    WorkInput input = inputOf(records);
    for (int day = 13; day <= 17; ++day)
        input.add(absence({2026, 4, day}, QStringLiteral("Dovolená"), 510, true));
    input.add(absence({2026, 4, 20}, QStringLiteral("Lékař"), 90, false));
    input.add(absence({2026, 4, 21}, QStringLiteral("Lékař"), 60, false));

    // The day given as today lies after April, so the month is complete and has no separate fund
    // to date.
    const WorkMonth april =
        WorkMonth::of(2026, 4, WorkDay::count(input, rules()), rules(), QDate(2026, 6, 1));
    QCOMPARE(april.fundMinutes, std::optional<qint64>(160 * 60));
    QVERIFY(!april.fundToDateMinutes);
    // Six ordinary days, then 615 − 30 = 585 on Good Friday and 240 on the Saturday, 3705 in all.
    // The record of 31 March is among the days passed in but must not add to it.
    QCOMPARE(april.workMinutes, 6 * 480 + 585 + 240);
    QCOMPARE(april.overtimeMinutes, 585 + 240);
    QCOMPARE(april.holidayMinutes, 585);
    QCOMPARE(april.weekendMinutes, 240);
    QCOMPARE(april.absenceMinutes, 5 * 480 + 150);
    // In numbers: 3705 of work and 2550 of absence against a fund of 9600 give −3345 minutes.
    QCOMPARE(*april.balanceMinutes, april.workMinutes + april.absenceMinutes - 160 * 60);
    // Absences of one kind are joined into one entry: the 90 and 60 minutes of the two visits
    // become 2 days and 2:30. The vacation days count 8:00 each and not the 8:30 stored, hence
    // 40:00.
    QCOMPARE(april.absenceByKind.size(), 2);
    QCOMPARE(absenceKindText(april.absenceByKind[0]), QStringLiteral("Dovolená 5 dní / 40:00"));
    QCOMPARE(absenceKindText(april.absenceByKind[1]), QStringLiteral("Lékař 2 dny / 2:30"));
    // Only days with a record or an absence are listed: 6 + 2 worked, 5 of vacation and 2 with a
    // visit.
    QCOMPARE(april.days.size(), 15);
    // 2002 keeps its own table: 19 working days in December.
    QCOMPARE(
        WorkMonth::of(2002, 12, {}, {480, 0, WorkRules::holidaysOf(2002, 2002)}, {}).fundMinutes,
        std::optional<qint64>(19 * 480));
}

void TestWorkFigures::runningMonthCountsToToday()
{
    WorkInput input = inputOf({"02.03.2026 07:00-15:30", "09.03.2026 07:00-15:30"});
    input.add(absence({2026, 3, 3}, QStringLiteral("Nemoc"), 510, true));
    input.add(absence({2026, 3, 20}, QStringLiteral("Dovolená"), 510, true));
    const auto days = WorkDay::count(input, rules());
    const WorkMonth march = WorkMonth::of(2026, 3, days, rules(), QDate(2026, 3, 9));
    QVERIFY(march.isRunning());
    // The fund is that of the whole month, 22 weekdays with no holiday, even while the month is
    // still running.
    QCOMPARE(march.fundMinutes, std::optional<qint64>(22 * 480));
    QCOMPARE(march.fundToDateMinutes, std::optional<qint64>(6 * 480)); // 2.-6. and 9.3.
    // The vacation to come does not count yet.
    QCOMPARE(march.balanceMinutes, std::optional<qint64>(2 * 480 + 480 - 6 * 480));
    // A month wholly ahead has no balance to build up yet, so it is 0 and not minus the month's
    // fund.
    const WorkMonth may = WorkMonth::of(2026, 5, days, rules(), QDate(2026, 3, 9));
    QCOMPARE(may.balanceMinutes, std::optional<qint64>(0));
    QVERIFY(!may.fundToDateMinutes);
}

void TestWorkFigures::recordsAsTheyAreStored()
{
    // The editor keeps times of day alone; the departure before the arrival is the next day.
    AttendanceRecord typed = shift({2026, 4, 8}, {22, 0}, {6, 0});
    // The seconds differ so that the order of cutting shows: the raw difference is 7:59:30, while
    // each time cut to its minute gives exactly 8:00.
    typed.polPCas = Datum::fromTime(22, 0, 40);
    typed.polOCas = Datum::fromTime(6, 0, 10);
    const auto night = WorkInput::presenceOf(typed);
    QVERIFY(night);
    QCOMPARE(night->day, QDate(2026, 4, 8));
    QCOMPARE(night->span.seconds(), 8 * 3600); // cut to the minute, as the sheet shows it
    // In the hour the change back repeats, the length written picks the later 02:30.
    AttendanceRecord repeated = shift({2026, 10, 24}, {22, 0}, {2, 30});
    // From 22:00 the first 02:30 comes after 4.5 hours and the second after 5.5, so the stored
    // length is what tells them apart.
    repeated.polDpd = Datum::fromMinutes(5.5 * 60);
    QCOMPARE(WorkInput::presenceOf(repeated)->span.seconds(), qint64(5.5 * 3600));
    repeated.polDpd = Datum::fromMinutes(4.5 * 60);
    QCOMPARE(WorkInput::presenceOf(repeated)->span.seconds(), qint64(4.5 * 3600));
    AttendanceRecord broken = typed;
    // Copied from the record that was accepted above, so only the date can be the reason it is
    // refused. A date out of range gives no presence at all.
    broken.polDat = Datum(1e12);
    QVERIFY(!WorkInput::presenceOf(broken));
}

// The last column holds the complete lines expected, in order; an empty list means that no finding
// may appear. Each row must therefore stay within the limits it is not about.
void TestWorkFigures::findings_data()
{
    QTest::addColumn<int>("month");
    QTest::addColumn<QStringList>("records");
    QTest::addColumn<QStringList>("breaks");
    QTest::addColumn<Minutes>("plannedBreak");
    QTest::addColumn<QStringList>("lines");

    QStringList regular;
    // Weekdays of 8:30 with the assumed break are exactly 8:00 of work, with 15:30 of rest between
    // shifts and 63:30 over a weekend, so no limit is touched.
    for (int day = 2; day <= 31; ++day) {
        const QDate date(2026, 3, day);
        if (date.dayOfWeek() <= 5)
            regular << date.toString(QStringLiteral("dd.MM.yyyy")) + QStringLiteral(" 07:00-15:30");
    }
    QTest::newRow("a month with none")
        << 3 << regular << QStringList{} << Minutes(30) << QStringList{};

    // From 20:30 to 06:00 is 9:30. The finding carries the date of the shift that came too early,
    // not of the one before it.
    QTest::newRow("§ 90") << 3 << QStringList{"04.03.2026 12:00-20:30", "05.03.2026 06:00-14:30"}
                          << QStringList{} << Minutes(30)
                          << QStringList{"05.03.2026 § 90 odpočinek mezi směnami 9:30, méně "
                                         "než 11:00"};
    // The rest of 8:30 begins in March, so the check has to see days before the month it reports
    // on.
    QTest::newRow("§ 90 before the month's first arrival")
        << 4 << QStringList{"31.03.2026 13:00-21:30", "01.04.2026 06:00-14:30"} << QStringList{}
        << Minutes(30)
        << QStringList{"01.04.2026 § 90 odpočinek mezi směnami 8:30, méně než 11:00"};
    // The clock shows 11:30 between the shifts, which would pass; the hour skipped leaves 10:30.
    QTest::newRow("§ 90 over the change to summer time counts the hour lost")
        << 3 << QStringList{"28.03.2026 15:00-19:30", "29.03.2026 07:00-09:00"} << QStringList{}
        << Minutes(30)
        << QStringList{"29.03.2026 § 90 odpočinek mezi směnami 10:30, méně než 11:00"};
    // The reverse case: 10:30 by the clock is really 11:30, so there must be no finding.
    QTest::newRow("§ 90 over the change back counts the hour gained")
        << 10 << QStringList{"24.10.2026 16:00-20:30", "25.10.2026 07:00-09:00"} << QStringList{}
        << Minutes(30) << QStringList{};

    // Monday to Sunday, with 20:00 between one shift and the next. The weekend's 2 × 4:00 of
    // overtime is exactly 8:00, which is not more than the weekly limit, so no § 93 line joins
    // this one.
    QStringList everyDay;
    for (int day = 9; day <= 15; ++day)
        everyDay << QStringLiteral("%1.03.2026 08:00-12:00").arg(day, 2, 10, QLatin1Char('0'));
    QTest::newRow("§ 92") << 3 << everyDay << QStringList{} << Minutes(30)
                          << QStringList{"09.03.2026 § 92 nepřetržitý odpočinek v týdnu "
                                         "09.03.–15.03. nejvýše 20:00, méně než 35:00"};
    // The week is reported under the month its Monday falls in, and its rests are read from the
    // April days too.
    QStringList intoApril;
    for (int day = 0; day < 7; ++day)
        intoApril << QDate(2026, 3, 30).addDays(day).toString(QStringLiteral("dd.MM.yyyy")) +
                         QStringLiteral(" 08:00-10:00");
    QTest::newRow("§ 92 in the week that runs into the next month")
        << 3 << intoApril << QStringList{} << Minutes(30)
        << QStringList{"30.03.2026 § 92 nepřetržitý odpočinek v týdnu 30.03.–05.04. nejvýše "
                       "22:00, méně než 35:00"};

    // 13:00 of presence less the assumed 0:30 gives 12:30.
    QTest::newRow("§ 83") << 3 << QStringList{"04.03.2026 06:00-19:00"} << QStringList{}
                          << Minutes(30)
                          << QStringList{"04.03.2026 § 83 práce za den 12:30, více než 12:00"};
    // The time worked before the break decides, 07:00 to 13:45, and not the length of the break,
    // which is sufficient here.
    QTest::newRow("§ 88 a break begun after 6:45 of work")
        << 3 << QStringList{"04.03.2026 07:00-16:00"} << QStringList{"04.03.2026 13:45-14:15"}
        << Minutes(30)
        << QStringList{"04.03.2026 § 88 přestávka v práci až po 6:45 práce, nejpozději po 6:00"};
    // The assumed break is only as long as planned, and these 15 minutes fall short of the 30
    // required.
    QTest::newRow("§ 88 no break recorded and PRE 0:15")
        << 3 << QStringList{"04.03.2026 07:00-15:30"} << QStringList{} << Minutes(15)
        << QStringList{"04.03.2026 § 88 přestávka v práci 0:15, méně než 0:30"};
    // An hour earlier than in the row above, the break comes after 5:45 of work and passes.
    QTest::newRow("§ 88 a break in time")
        << 3 << QStringList{"04.03.2026 07:00-16:00"} << QStringList{"04.03.2026 12:45-13:15"}
        << Minutes(30) << QStringList{};
    // 9:30 of presence less 0:30 is 9:00 of work. The assumed break lies at 04:00 and so comes off
    // the night as well, 8:00 − 0:30 = 7:30. It is the whole day's work that is held against 8:00.
    QTest::newRow("§ 94") << 3 << QStringList{"04.03.2026 22:00-07:30"} << QStringList{}
                          << Minutes(30)
                          << QStringList{"04.03.2026 § 94 noční práce 7:30 a práce za den 9:00, "
                                         "více než 8:00"};
    // The lost hour makes the presence 8:30 and the work exactly 8:00, which is not over the
    // limit. The Saturday's 8:00 of overtime likewise just meets the weekly one.
    QTest::newRow("§ 94 not over the change to summer time")
        << 3 << QStringList{"28.03.2026 22:00-07:30"} << QStringList{} << Minutes(30)
        << QStringList{};
    // A Saturday's night: all of it is overtime too.
    QTest::newRow("§ 94 over the change back")
        << 10 << QStringList{"24.10.2026 22:00-06:30"} << QStringList{} << Minutes(30)
        << QStringList{"19.10.2026 § 93 přesčas v týdnu 19.10.–25.10. 9:00, více než 8:00 (jen "
                       "pro informaci: přesčas zde není nařízená práce)",
                       "24.10.2026 § 94 noční práce 8:30 a práce za den 9:00, více než 8:00"};

    // Five days of 10:30 less 0:30 give 2:00 of overtime each, 10:00 for the week.
    QStringList longWeek;
    for (int day = 9; day <= 13; ++day)
        longWeek << QStringLiteral("%1.03.2026 06:00-16:30").arg(day, 2, 10, QLatin1Char('0'));
    QTest::newRow("§ 93 in a week")
        << 3 << longWeek << QStringList{} << Minutes(30)
        << QStringList{"09.03.2026 § 93 přesčas v týdnu 09.03.–15.03. 10:00, více než 8:00 (jen "
                       "pro informaci: přesčas zde není nařízená práce)"};
    // There are 21 Saturdays of 7:30 each, 157:30 in all. No single week passes 8:00, so only the
    // year's limit can be reported.
    QStringList saturdays;
    for (QDate day(2026, 1, 3); day <= QDate(2026, 5, 23); day = day.addDays(7))
        saturdays << day.toString(QStringLiteral("dd.MM.yyyy")) + QStringLiteral(" 08:00-16:00");
    // The finding about the year is dated by the last day of the month asked for.
    QTest::newRow("§ 93 in the year up to the month")
        << 5 << saturdays << QStringList{} << Minutes(30)
        << QStringList{"31.05.2026 § 93 přesčas v roce 2026 do 31.05. 157:30, více než 150:00 "
                       "(jen pro informaci: přesčas zde není nařízená práce)"};
    // The same records, but only those up to the end of April count: 17 × 7:30 = 127:30.
    QTest::newRow("§ 93 in the year before it passes 150 hours")
        << 4 << saturdays << QStringList{} << Minutes(30) << QStringList{};
}

void TestWorkFigures::findings()
{
    QFETCH(int, month);
    QFETCH(QStringList, records);
    QFETCH(QStringList, breaks);
    QFETCH(Minutes, plannedBreak);
    QFETCH(QStringList, lines);
    // Days are counted from all the records, whatever their month; LawCheck::of() decides what
    // belongs to the month asked for.
    const auto days = WorkDay::count(inputOf(records, breaks), rules(510, plannedBreak));
    QStringList found;
    for (const LawFinding& finding : LawCheck::of(2026, month, days))
        found << finding.line();
    // The order matters too: a finding about a week is dated by its Monday and so stands before
    // one about a later day of that week.
    QCOMPARE(found, lines);
}

// One row for each form of the Czech noun: 1 nález, 2 to 4 nálezy, 5 and more nálezů, and a
// wording of its own for none.
void TestWorkFigures::summary_data()
{
    QTest::addColumn<int>("count");
    QTest::addColumn<QString>("text");
    QTest::newRow("none") << 0 << "Kontrola: bez nálezů";
    QTest::newRow("one") << 1 << "Kontrola: 1 nález";
    QTest::newRow("three") << 3 << "Kontrola: 3 nálezy";
    QTest::newRow("five") << 5 << "Kontrola: 5 nálezů";
}

void TestWorkFigures::summary()
{
    QFETCH(int, count);
    // The findings are default-made and empty, as the summary depends on their number alone.
    QTEST(LawCheck::summary(QList<LawFinding>(count)), "text");
}

// Runs on a core application without a display, since these tests open no window.
QTEST_GUILESS_MAIN(TestWorkFigures)
#include "tst_workfigures.moc"
