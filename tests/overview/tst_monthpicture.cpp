/*
 * Checks the figures behind the drawn month and year, without drawing anything. Tables of
 * attendance records go through MonthPicture::of, and the days, totals, description and title are
 * compared with values worked out by hand; YearPicture::of gets twelve such lists at once. Both
 * take the same rules, so one shift length, one planned break and one set of holidays lie behind
 * all the expected minutes. The overtime stored in the records often differs from the expected
 * one, since the pictures reckon it from arrival and departure.
 */
#include "common/storedtext.h"
#include "monthrecords.h"
#include "overview/monthpicture.h"

#include <QTest>

using Kind = MonthPicture::DayKind;

namespace {

WorkRules rules()
{
    // A day of 510 minutes with a planned break of 30 makes a shift of 480. The holidays reach
    // from 1999 to 2004, which covers the years of all records below; a row from another year
    // needs a wider range.
    return {510, 30, WorkRules::holidaysOf(1999, 2004)};
}

} // namespace

// Needs neither database nor settings: the records, the rules and the current year are handed
// straight to the functions.
class TestMonthPicture : public QObject
{
    Q_OBJECT

private slots:
    void months_data();
    void months();
    void yearOfTwelveMonths();
};

void TestMonthPicture::months_data()
{
    // The lists from pieces to kinds run parallel to checkedDays, so a day added to one has to be
    // added to all of them.
    QTest::addColumn<QList<AttendanceRecord>>("records");
    QTest::addColumn<int>("month");
    QTest::addColumn<std::optional<qint64>>("plan"); // minutes
    QTest::addColumn<int>("year");                   // drawn
    QTest::addColumn<QList<int>>("otherYears");
    QTest::addColumn<int>("days");
    QTest::addColumn<QList<int>>("pieces"); // per day, the days listed in "checkedDays"
    QTest::addColumn<QList<int>>("checkedDays");
    QTest::addColumn<QList<qint64>>("lengths"); // of the checked days
    QTest::addColumn<QList<qint64>>("running"); // running overtime at the checked days
    QTest::addColumn<QList<qint64>>("planned"); // the plan's hours at the checked days
    QTest::addColumn<QList<Kind>>("kinds");     // of the checked days
    QTest::addColumn<int>("daysWorked");
    QTest::addColumn<qint64>("worked");
    QTest::addColumn<qint64>("overtime");

    // Stands for a month without a plan, where plannedSoFar stays 0.
    const auto none = std::optional<qint64>();
    // March 2002: Friday the 1st, Easter Monday the 1st of April. The shift is 8:00 (DPD 8:30
    // less the planned break), which a day over 6 hours is assumed to have taken: its bar is
    // its work.
    QTest::newRow("a normal month with a plan")
        << QList<AttendanceRecord>{workday("04.03.2002", "07:00", "15:30", 0),
                                   workday("05.03.2002", "07:00", "16:30", 60),
                                   workday("06.03.2002", "07:30", "15:00", -60)}
        << 3 << std::optional<qint64>(21 * 510) << 2002 << QList<int>{} << 31
        << QList<int>{0, 1, 1, 1, 0, 0} << QList<int>{2, 4, 5, 6, 9, 31}
        << QList<qint64>{0, 480, 540, 420, 0, 0}
        << QList<qint64>{0, 0, 60, 60, 60, 60}
        // 21 Monday-to-Fridays: the 1st and 4th are the first two of them.
        << QList<qint64>{510, 1020, 1530, 2040, 3060, 21 * 510}
        << QList<Kind>{Kind::Saturday, Kind::Working,  Kind::Working,
                       Kind::Working,  Kind::Saturday, Kind::Sunday}
        << 3 << qint64(1440) << qint64(60);
    // The departure the next morning, the work across midnight.
    AttendanceRecord night = workday("07.03.2002", "22:00", "23:00");
    // workday takes one date, so the departure is moved on by seven hours: 23:00 becomes 06:00 on
    // the 8th. From 22:00 that is 480 minutes, less the 30 of the break 450.
    night.polOCas = night.polOCas.addMinutes(7 * 60);
    // Keeps the stored length in step with the moved departure.
    night.polDpd = night.polOCas - night.polPCas;
    QTest::newRow("a night shift stays on its arrival's day")
        << QList<AttendanceRecord>{night} << 3 << none << 2002 << QList<int>{} << 31
        << QList<int>{1, 0} << QList<int>{7, 8} << QList<qint64>{450, 0} << QList<qint64>{0, 0}
        << QList<qint64>{0, 0} << QList<Kind>{Kind::Working, Kind::Working} << 1 << qint64(450)
        << qint64(0);
    // The hour between them is the day's break.
    QTest::newRow("two records on one day stack")
        << QList<AttendanceRecord>{workday("12.03.2002", "07:00", "11:00", -30),
                                   workday("12.03.2002", "12:00", "17:00", 45)}
        << 3 << none << 2002 << QList<int>{} << 31 << QList<int>{2, 0} << QList<int>{12, 13}
        << QList<qint64>{540, 0} << QList<qint64>{60, 60} << QList<qint64>{0, 0}
        << QList<Kind>{Kind::Working, Kind::Working} << 1 << qint64(540) << qint64(60);
    // 8:00 to 12:00 is not over six hours, so no break is taken off: 240. 8:00 to 15:00 is 420 -
    // 30 = 390. Both are below 480, and the missing minutes are not set against overtime, which
    // stays 0.
    QTest::newRow("short days owe no overtime")
        << QList<AttendanceRecord>{workday("02.04.2002", "08:00", "12:00", -270),
                                   workday("03.04.2002", "08:00", "15:00", -90)}
        << 4 << none << 2002 << QList<int>{} << 30 << QList<int>{0, 1, 1, 0}
        << QList<int>{1, 2, 3, 30} << QList<qint64>{0, 240, 390, 0} << QList<qint64>{0, 0, 0, 0}
        << QList<qint64>{0, 0, 0, 0}
        << QList<Kind>{Kind::Holiday, Kind::Working, Kind::Working, Kind::Working} << 2
        << qint64(630) << qint64(0);
    // No record names a year here, so the current one given to drawnYear decides. Both checked
    // days of May are holidays.
    QTest::newRow("a month with no records draws the current year")
        << QList<AttendanceRecord>{} << 5 << none << 2002 << QList<int>{} << 31 << QList<int>{0, 0}
        << QList<int>{1, 8} << QList<qint64>{0, 0} << QList<qint64>{0, 0} << QList<qint64>{0, 0}
        << QList<Kind>{Kind::Holiday, Kind::Holiday} << 0 << qint64(0) << qint64(0);
    // A Sunday: all of its work is beyond the shift.
    QTest::newRow("February of a leap year has 29 days")
        << QList<AttendanceRecord>{workday("29.02.2004", "07:00", "15:00", 0)} << 2
        << std::optional<qint64>(20 * 480) << 2004 << QList<int>{} << 29 << QList<int>{1}
        << QList<int>{29} << QList<qint64>{450} << QList<qint64>{450} << QList<qint64>{20 * 480}
        << QList<Kind>{Kind::Sunday} << 1 << qint64(450) << qint64(450);
    // The work comes from arrival and departure: a stored length no day can have takes
    // nothing from it.
    AttendanceRecord damaged = workday("13.03.2002", "07:00", "08:00", 0);
    // A length far beyond any day. The expected 60 minutes are the span from 07:00 to 08:00.
    damaged.polDpd = Datum(1e300);
    QTest::newRow("an unreadable length leaves the work")
        << QList<AttendanceRecord>{workday("12.03.2002", "07:00", "15:00", 0), damaged} << 3 << none
        << 2002 << QList<int>{} << 31 << QList<int>{1, 1} << QList<int>{12, 13}
        << QList<qint64>{450, 60} << QList<qint64>{0, 0} << QList<qint64>{0, 0}
        << QList<Kind>{Kind::Working, Kind::Working} << 2 << qint64(510) << qint64(0);
    // The records are out of order on purpose of the case: the latest year is drawn wherever it
    // stands, and the others are named in rising order. The stored 10 minutes of overtime do not
    // count, as 450 minutes are below the shift.
    QTest::newRow("a month of two years draws the latest")
        << QList<AttendanceRecord>{workday("05.03.2001", "07:00", "17:00", 90),
                                   workday("05.03.2002", "07:00", "15:00", 10),
                                   workday("06.03.1999", "07:00", "17:00", 90)}
        << 3 << none << 2002 << QList<int>{1999, 2001} << 31 << QList<int>{1} << QList<int>{5}
        << QList<qint64>{450} << QList<qint64>{0} << QList<qint64>{0} << QList<Kind>{Kind::Working}
        << 1 << qint64(450) << qint64(0);
}

void TestMonthPicture::months()
{
    QFETCH(QList<AttendanceRecord>, records);
    QFETCH(int, month);
    QFETCH(std::optional<qint64>, plan);
    QFETCH(QList<int>, checkedDays);
    // 2002 plays the current year. It is used for want of records; the row of February 2004 shows
    // that a later year in the records goes before it.
    const int year = MonthPicture::drawnYear(records, 2002);
    QTEST(year, "year");
    const MonthPicture picture = MonthPicture::of(records, {}, month, year, rules(), plan);
    QTEST(picture.otherYears, "otherYears");
    // QTEST needs the same type as the column, hence the casts to int.
    QTEST(int(picture.days.size()), "days");
    QList<int> pieces;
    QList<qint64> lengths, running, planned;
    QList<Kind> kinds;
    for (int day : checkedDays) {
        // Days are stored from index 0, so day 1 is at 0. The next line makes sure that the entry
        // is the day meant.
        const MonthPicture::Day& d = picture.days.at(day - 1);
        QCOMPARE(d.day, day);
        pieces << int(d.pieces.size());
        lengths << d.minutes;
        // A running total up to and including this day: in the first row it is 0 on the 4th, 60 on
        // the 5th and stays 60 to the 31st.
        running << d.runningOvertime;
        planned << d.plannedSoFar;
        kinds << d.kind;
    }
    QTEST(pieces, "pieces");
    QTEST(lengths, "lengths");
    QTEST(running, "running");
    QTEST(planned, "planned");
    QTEST(kinds, "kinds");
    QTEST(picture.daysWorked, "daysWorked");
    QTEST(picture.workedMinutes, "worked");
    QTEST(picture.overtimeMinutes, "overtime");
    // The reader's sentence carries the figures, and says which year it draws.
    const QString description = picture.description();
    QVERIFY2(description.contains(
                 QStringLiteral("celkem %1 hodin").arg(pictureHours(picture.workedMinutes))),
             qPrintable(description));
    QVERIFY2(description.contains(
                 QStringLiteral("přesčas %1 hodin").arg(pictureHours(picture.overtimeMinutes))),
             qPrintable(description));
    // The plan is mentioned exactly when there is one, and the title names the year exactly when
    // records of other years were left out.
    QCOMPARE(description.contains(QStringLiteral("Plán měsíce")), bool(plan));
    QCOMPARE(picture.title().contains(QStringLiteral("jen rok %1").arg(year)),
             !picture.otherYears.isEmpty());
}

void TestMonthPicture::yearOfTwelveMonths()
{
    // Index 0 is January, so months[2] is March and months[3] April.
    std::array<QList<AttendanceRecord>, 12> months;
    // The two records of 2002 fall on one day, which counts once in daysWorked. The one of 2001
    // must be left out, in spite of its 600 minutes of stored overtime.
    months[2] = {workday("05.03.2002", "07:00", "15:00", 20),
                 workday("05.03.2002", "16:00", "18:00", -5),
                 workday("05.03.2001", "07:00", "15:00", 600)};
    // 07:00 to 12:00 is 300 minutes; the break from 9:00 to 10:00 takes off 60, which leaves the
    // 240 expected below.
    months[3] = {workday("02.04.2002", "07:00", "12:00", -150)};
    // A break by hand on the day in April: work, not presence.
    const QList<TimeSpan> breaks{{Moment::ofLocal(*StoredText::readDateTime(u"02.04.2002 09:00")),
                                  Moment::ofLocal(*StoredText::readDateTime(u"02.04.2002 10:00"))}};
    // The 3 is a month counted from 1: the plan of 10800 minutes goes to March, index 2, and April
    // has none.
    const YearPicture picture = YearPicture::of(months, breaks, 2002, rules(), 3, 10800);
    QCOMPARE(picture.months[2].daysWorked, 1);
    // 10 hours of work with the hour between the records as the break: 2 beyond the shift.
    QCOMPARE(picture.months[2].minutes, 600);
    // 480 + 120 = 600 minutes of work, less the shift of 480, leaves 120.
    QCOMPARE(picture.months[2].overtime, 120);
    QCOMPARE(picture.months[2].plan, std::optional<qint64>(10800));
    QCOMPARE(picture.months[3].minutes, 240);
    QCOMPARE(picture.months[3].overtime, 0);
    QVERIFY(!picture.months[3].plan);
    QCOMPARE(picture.months[0].minutes, 0);
    QVERIFY2(picture.description().contains(QStringLiteral("přesčas 2:00 hodin")),
             qPrintable(picture.description()));
    // Months without work are left out of this closing list, so March and April stand alone.
    QVERIFY2(
        picture.description().endsWith(QStringLiteral(" Po měsících: březen 10:00; duben 4:00.")),
        qPrintable(picture.description()));
    // The tooltip takes the month counted from 1, so 4 is the April held at index 3.
    QVERIFY(picture.tooltip(4).contains(QStringLiteral("(4:00 hodin), přesčas 0:00")));
}

QTEST_MAIN(TestMonthPicture)
#include "tst_monthpicture.moc"
