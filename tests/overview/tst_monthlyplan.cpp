/*
 * Checks the monthly plan from two sides: the dialogue that asks for planned hours and overtime
 * and stores them, and the reckoning that spreads what is left of them over the working days still
 * to come. A dialogue test sets the fake platform's clock or queues its answers, calls
 * MonthlyPlan, then reads the recorded boxes and the settings. The steps that need neither boxes
 * nor settings (storedAnswer, remainingWorkingDays, optimum) get plain values from tables. The
 * environment in env is built anew for each run, so clock, answers and plan have to be set before
 * the call they are to affect.
 */
#include "monthrecords.h"
#include "overview/monthlyplan.h"
#include "overview/monthsource.h"
#include "settings/settingsstore.h"
#include "testenvironment.h"

#include <QDir>
#include <QFile>
#include <QTest>
#include <memory>

namespace {

// The month's source the overview gives the plan.
MonthSource thisMonthSource()
{
    // The one fake platform fills both of the last two parameters, so the time given with setNow
    // and the boxes a test examines belong to the same object. A free function cannot see the
    // class's env, hence current().
    return MonthSource(testDatabase(), testStore(), TestEnvironment::current().platform,
                       TestEnvironment::current().platform);
}

} // namespace

// A slot ending in _data fills the table for the slot named like it without the ending, and Qt
// runs that slot once per row. A row's name appears in the failure text, so it should tell the
// case apart.
class TestMonthlyPlan : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void firstBoxDefault_data();
    void firstBoxDefault();
    void answers_data();
    void answers();
    void storesThePlanInOneBatch();
    void refusedAnswerStoresNothing_data();
    void refusedAnswerStoresNothing();
    void planThatCannotBeWrittenIsNotReportedDone();

    void remainingDays_data();
    void remainingDays();
    void optimumSigns_data();
    void optimumSigns();
    void needsACurrentPlan_data();
    void needsACurrentPlan();
    void optimumFromThisMonthOfThisYear();
    void noWorkingDayLeft();

private:
    // Puts a plan into the settings without going through mnuOptimal, so the boxes recorded
    // afterwards come from the call under test alone.
    void setPlan(const QString& pdc, const QString& prc, const QString& mes);
    std::unique_ptr<TestEnvironment> env;
};

void TestMonthlyPlan::init()
{
    // Qt calls init before each test function and again before each data row, so a plan stored or
    // a box recorded for one row does not reach the next.
    env = std::make_unique<TestEnvironment>();
}

void TestMonthlyPlan::cleanup()
{
    // Qt calls cleanup after a failed check too, so the environment is gone before the next one is
    // built.
    env.reset();
}

void TestMonthlyPlan::setPlan(const QString& pdc, const QString& prc, const QString& mes)
{
    // The batch spans the three saves, and the result of commit is checked: without a stored plan
    // the tests that follow would meet the "not set" message instead of the case they are about.
    SettingsStore::Batch batch(testStore());
    testStore().save(Keys::PDC, pdc);
    testStore().save(Keys::PRC, prc);
    testStore().save(Keys::MES, mes);
    QVERIFY(batch.commit());
}

void TestMonthlyPlan::firstBoxDefault_data()
{
    QTest::addColumn<QString>("today");
    QTest::addColumn<QString>("DPD");
    QTest::addColumn<QString>("days"); // working days and weekday holidays in the prompt
    QTest::addColumn<QString>("expected");
    // The default is working days plus weekday holidays, times the day length in DPD: here (20 +
    // 0) x 8:00 = 160:00, and for May 2002 (21 + 2) x 8:00 = 184:00.
    QTest::newRow("February 2002") << "14.02.2002"
                                   << "08:00:00"
                                   << "20 pracovních dnů a 0"
                                   << "160:00";
    QTest::newRow("May 2002") << "14.05.2002"
                              << "08:00:00"
                              << "21 pracovních dnů a 2"
                              << "184:00";
    QTest::newRow("December 2002") << "14.12.2002"
                                   << "08:00:00"
                                   << "19 pracovních dnů a 3"
                                   << "176:00";
    // A day length with minutes shows that the product is taken in minutes and carried into hours:
    // 23 x 7:45 = 10695 minutes = 178:15.
    QTest::newRow("May 2002, 07:45") << "14.05.2002"
                                     << "07:45:00"
                                     << "21 pracovních dnů a 2"
                                     << "178:15";
    QTest::newRow("January 2002, 08:30") << "14.01.2002"
                                         << "08:30:00"
                                         << "22 pracovních dnů a 1"
                                         << "195:30";
    QTest::newRow("February 2026") << "14.02.2026"
                                   << "08:00:00"
                                   << "20 pracovních dnů a 0"
                                   << "160:00";
    // 1 and 8 May 2026 are Fridays.
    QTest::newRow("May 2026") << "14.05.2026"
                              << "08:00:00"
                              << "19 pracovních dnů a 2"
                              << "168:00";
    // 24 and 25 December 2026 fall on Thursday and Friday, the 26th on Saturday.
    QTest::newRow("December 2026") << "14.12.2026"
                                   << "08:00:00"
                                   << "21 pracovních dnů a 2"
                                   << "184:00";
    // The same month name in another year gives another sum, as its holidays fall on other
    // weekdays: 21 x 7:45 = 162:45 against 178:15 for May 2002.
    QTest::newRow("May 2026, 07:45") << "14.05.2026"
                                     << "07:45:00"
                                     << "19 pracovních dnů a 2"
                                     << "162:45";
    QTest::newRow("January 2026, 08:30") << "14.01.2026"
                                         << "08:30:00"
                                         << "21 pracovních dnů a 1"
                                         << "187:00";
}

void TestMonthlyPlan::firstBoxDefault()
{
    QFETCH(QString, today);
    QFETCH(QString, DPD);
    QFETCH(QString, days);
    // The clock and DPD both feed the default, so they are set before the dialogue opens.
    env->platform.setNow(today + QStringLiteral(" 10:00:00"));
    testStore().save(Keys::DPD, DPD);
    MonthlyPlan::mnuOptimal(testStore(), TestEnvironment::current().platform,
                            TestEnvironment::current().platform, [] {});
    // value(0) yields an empty box when nothing was shown, so a missing dialogue fails the
    // comparison below instead of reading past the list's end.
    const FakePlatform::Box first = env->platform.boxes.value(0);
    QCOMPARE(first.kind, QStringLiteral("input"));
    QCOMPARE(first.title,
             QStringLiteral("Nastavte vlastní parametry (plán.počet hodin v měsíci):"));
    QCOMPARE(first.text, QStringLiteral("Tento měsíc má %1 svátek (-tky,-ů). Zadejte vlastní "
                                        "nastavení hodin v měsíci celkem. Dodržujte stejný "
                                        "formát (hh:mm) !")
                             .arg(days));
    QTEST(first.defaultText, "expected");
}

void TestMonthlyPlan::answers_data()
{
    // The answer column is what is typed into a box; the stored column is the form kept in the
    // settings.
    QTest::addColumn<QString>("answer");
    QTest::addColumn<QString>("stored"); // empty: refused
    QTest::newRow("8:00 as a clock time") << "8:00"
                                          << "08:00";
    // A single minute digit is accepted here because the whole reads as a clock time and is padded
    // on both sides. With more hours than a clock has, as in 184:5 below, it is refused.
    QTest::newRow("5:0 as a clock time") << "5:0"
                                         << "05:00";
    // 184 hours are no clock time, so the text passes unchanged: hours of three digits with two
    // digits of minutes.
    QTest::newRow("184:00 as typed") << "184:00"
                                     << "184:00";
    QTest::newRow("195:30 as typed") << "195:30"
                                     << "195:30";
    QTest::newRow("a plain number") << "184"
                                    << "";
    QTest::newRow("a decimal number") << "184,5"
                                      << "";
    QTest::newRow("':' first") << ":30"
                               << "";
    QTest::newRow("7 characters") << "1840:00"
                                  << "";
    // A cancelled box arrives as an empty answer, so cancelling takes the same path as a typing
    // mistake.
    QTest::newRow("empty (cancel)") << ""
                                    << "";
    QTest::newRow("one minute digit") << "184:5"
                                      << "";
    QTest::newRow("not minutes") << "9:x"
                                 << "";
    QTest::newRow("negative") << "-5:00"
                              << "";
}

void TestMonthlyPlan::answers()
{
    QFETCH(QString, answer);
    QFETCH(QString, stored);
    // storedAnswer gives nothing for a refused answer. value_or turns that into an empty string,
    // which matches the empty cell in the table.
    QCOMPARE(MonthlyPlan::storedAnswer(answer).value_or(QString()), stored);
}

// Follows the order of events: both questions come first, then the writing, then the callback, and
// the success message last.
void TestMonthlyPlan::storesThePlanInOneBatch()
{
    env->platform.setNow(QStringLiteral("14.05.2026 10:00:00"));
    // The answers are used in the order of the boxes, hours first and overtime second. Both are
    // clock-like, so the settings file below must hold their padded forms.
    env->platform.inputAnswers = {QStringLiteral("8:00"), QStringLiteral("5:0")};
    QStringList seen;
    // Runs while a box is up and notes what PDC holds at that moment. This is how the test sees
    // that nothing is stored while the questions are still open.
    env->platform.whileShown = [&](const FakePlatform::Box& box) {
        seen << box.title + u'|' + testStore().get(Keys::PDC);
    };
    const bool stored = MonthlyPlan::mnuOptimal(testStore(), TestEnvironment::current().platform,
                                                TestEnvironment::current().platform,
                                                [&] { seen << QStringLiteral("shown"); });
    QVERIFY(stored);
    // Nothing follows the '|' in the first two entries, as PDC is still empty there. The last
    // entry ends in 08:00, so the plan is in the settings before success is reported.
    QCOMPARE(seen,
             (QStringList{
                 QStringLiteral("Nastavte vlastní parametry (plán.počet hodin v měsíci):|"),
                 QStringLiteral("Nastavte vlastní parametry (plán.počet přesčasů v měsíci):|"),
                 QStringLiteral("shown"), QStringLiteral("Nastavení optimalizace PD :|08:00")}));
    const FakePlatform::Box second = env->platform.boxes.at(1);
    QCOMPARE(second.text, QStringLiteral("Zadejte Počet přesčas.hodin v měsíci. Dodržujte stejný "
                                         "formát (hh:mm) !"));
    QCOMPARE(second.defaultText, QStringLiteral("05:00"));
    const FakePlatform::Box done = env->platform.boxes.at(2);
    QCOMPARE(done.text, QStringLiteral("Vaše nastavení proběhlo úspěšně !"));
    QCOMPARE(done.style, 64);

    // The file itself is read, not the store, to see that the plan reached the disk. MES is 05
    // because the clock stands in May.
    const QString file = env->readSettings();
    QVERIFY2(file.contains(QStringLiteral("[Op]\nMES=05\nPDC=08:00\nPRC=05:00\nSVC=02\n")),
             qPrintable(file));
}

void TestMonthlyPlan::refusedAnswerStoresNothing_data()
{
    // Two answers per row, for the two boxes in turn. In each row exactly one of them is unusable,
    // so either one alone must be enough to refuse the plan.
    QTest::addColumn<QStringList>("answers");
    QTest::newRow("first box cancelled") << QStringList{QString(), QStringLiteral("05:00")};
    QTest::newRow("second box cancelled") << QStringList{QStringLiteral("184:00"), QString()};
    QTest::newRow("a plain number") << QStringList{QStringLiteral("184"), QStringLiteral("5:00")};
    QTest::newRow("one minute digit")
        << QStringList{QStringLiteral("184:5"), QStringLiteral("5:00")};
}

void TestMonthlyPlan::refusedAnswerStoresNothing()
{
    QFETCH(QStringList, answers);
    env->platform.inputAnswers = answers;
    // The callback sets this flag. It has to stay false, since the callback belongs to a stored
    // plan.
    bool shown = false;
    QVERIFY(!MonthlyPlan::mnuOptimal(testStore(), TestEnvironment::current().platform,
                                     TestEnvironment::current().platform, [&] { shown = true; }));
    QVERIFY(!shown);
    // The second box comes whatever the first answer was; then the error.
    QCOMPARE(env->platform.boxes.size(), 3);
    QCOMPARE(env->platform.boxes.at(1).kind, QStringLiteral("input"));
    const FakePlatform::Box error = env->platform.boxes.at(2);
    QCOMPARE(
        error.text,
        QStringLiteral("Zadané údaje obsahují chybu. Zkontrolujte je prosím znovu a opravte."));
    QCOMPARE(error.title, QStringLiteral("Chybné vstupní údaje :"));
    QCOMPARE(error.style, 16);
    // The good answer of the pair must not be kept either: after 184:00 and a cancelled second box
    // PDC is still empty.
    QVERIFY(testStore().get(Keys::PDC).isEmpty());
    QVERIFY(testStore().get(Keys::MES).isEmpty());
}

void TestMonthlyPlan::planThatCannotBeWrittenIsNotReportedDone()
{
    // A file where the settings folder should be: nothing can be written.
    const QString folder = QFileInfo(env->settingsFile()).absolutePath();
    // The parent folder has to exist before a file can be created under the settings folder's
    // name.
    QDir().mkpath(QFileInfo(folder).absolutePath());
    QFile blocker(folder);
    QVERIFY(blocker.open(QIODevice::WriteOnly));
    blocker.close();

    // Both answers are acceptable, so a refusal can only come from the writing.
    env->platform.inputAnswers = {QStringLiteral("184:00"), QStringLiteral("05:00")};
    bool shown = false;
    QVERIFY(!MonthlyPlan::mnuOptimal(testStore(), TestEnvironment::current().platform,
                                     TestEnvironment::current().platform, [&] { shown = true; }));
    QVERIFY(!shown);
    QCOMPARE(env->platform.boxes.size(), 3);
    const FakePlatform::Box failure = env->platform.boxes.at(2);
    QVERIFY2(failure.text.startsWith(QStringLiteral("Nastavení optimalizace se nepodařilo uložit")),
             qPrintable(failure.text));
    QCOMPARE(failure.style, 16);
    // The failure must replace the success message, not come in addition to it.
    QVERIFY(!env->platform.messageTexts().contains(
        QStringLiteral("Vaše nastavení proběhlo úspěšně !")));
    // The store must not go on offering in memory a plan that the file does not hold.
    QVERIFY(testStore().get(Keys::PDC).isEmpty());
}

void TestMonthlyPlan::remainingDays_data()
{
    QTest::addColumn<QDate>("today");
    QTest::addColumn<int>("days");
    // Today counts as a remaining day: 3 June to 28 June 2002 are four full weeks, 4 x 5 = 20. On
    // Friday the 28th that leaves 1, on a weekend at the month's end 0.
    QTest::newRow("Monday 3 June 2002") << QDate(2002, 6, 3) << 20;
    QTest::newRow("Friday 28 June 2002") << QDate(2002, 6, 28) << 1;
    QTest::newRow("Sunday 30 June 2002") << QDate(2002, 6, 30) << 0;
    QTest::newRow("Saturday 29 February 2020") << QDate(2020, 2, 29) << 0;
    // Holidays stay in: 24 to 26 December are part of the plan.
    QTest::newRow("Monday 21 December 2026") << QDate(2026, 12, 21) << 9;
}

void TestMonthlyPlan::remainingDays()
{
    QFETCH(QDate, today);
    QTEST(MonthlyPlan::remainingWorkingDays(today), "days");
}

void TestMonthlyPlan::optimumSigns_data()
{
    // The columns hold minutes, already as differences. The test spreads them over ten days, so
    // the first row gives 4530 / 10 = 453 = 7:33 and -150 / 10 = -15 = -0:15.
    QTest::addColumn<qint64>("left");         // plan less worked
    QTest::addColumn<qint64>("overtimeLeft"); // planned overtime less overtime
    QTest::addColumn<QString>("dayLength");
    QTest::addColumn<QString>("overtime");
    QTest::newRow("the example, over 10 days") << qint64(4530) << qint64(-150) << "7:33"
                                               << "-0:15";
    // Overtime carries a sign in both directions, and zero counts as plus. The day length shows a
    // sign only when it is below zero.
    QTest::newRow("E = 0") << qint64(4800) << qint64(0) << "8:00"
                           << "+0:00";
    QTest::newRow("E = -90") << qint64(4800) << qint64(-900) << "8:00"
                             << "-1:30";
    QTest::newRow("D = -30") << qint64(-300) << qint64(100) << "-0:30"
                             << "+0:10";
}

void TestMonthlyPlan::optimumSigns()
{
    QFETCH(qint64, left);
    QFETCH(qint64, overtimeLeft);
    // 1000 and 50 are added to the planned figures and given again as the worked ones, so the
    // differences are those of the table only if optimum subtracts in the right order.
    const auto o = MonthlyPlan::optimum(left + 1000, 1000, overtimeLeft + 50, 50, 10);
    QTEST(o.dayLength, "dayLength");
    QTEST(o.overtime, "overtime");
}

void TestMonthlyPlan::needsACurrentPlan_data()
{
    QTest::addColumn<QString>("PDC");
    QTest::addColumn<QString>("MES");
    QTest::addColumn<QString>("message");
    const QString notSet =
        QStringLiteral("Nastavení optimalizace nebylo ještě provedeno. Prosím nastavte.");
    QTest::newRow("never set") << ""
                               << "" << notSet;
    // MES names the current month here, yet 160 has no minutes, so the plan counts as never set.
    QTest::newRow("edited so it does not read") << "160"
                                                << "06" << notSet;
    QTest::newRow("set in May, asked in June")
        << "160:00"
        << "05"
        << "Nastavení optimalizace v novém měsíci nebylo ještě provedeno. Prosím nastavte.";
}

// A missing, unreadable or outdated plan must end in one message and no figures.
void TestMonthlyPlan::needsACurrentPlan()
{
    QFETCH(QString, PDC);
    QFETCH(QString, MES);
    env->platform.setNow(QStringLiteral("17.06.2002 10:00:00"));
    // With an empty PDC the settings are left untouched, which is the state before the first plan.
    if (!PDC.isEmpty())
        setPlan(PDC, QStringLiteral("05:00"), MES);
    QVERIFY(!MonthlyPlan::cmdOptimal(thisMonthSource()));
    QCOMPARE(env->platform.boxes.size(), 1);
    QTEST(env->platform.boxes.at(0).text, "message");
    QCOMPARE(env->platform.boxes.at(0).title, QStringLiteral("Nastavte optimalizaci v menu :"));
    QCOMPARE(env->platform.boxes.at(0).style, 16);
}

void TestMonthlyPlan::optimumFromThisMonthOfThisYear()
{
    // 17 June 2002 leaves ten working days. June 2002 holds 84:30 worked and 7:30 overtime;
    // June 2001 and March, whose totals the listing stored last, must not count.
    env->platform.setNow(QStringLiteral("17.06.2002 10:00:00"));
    // A plan set in June of an earlier year counts as current.
    setPlan(QStringLiteral("160:00"), QStringLiteral("05:00"), QStringLiteral("06"));
    // These two hold totals stored earlier, with values that would change the result if the
    // reckoning took them up.
    testStore().save(Keys::DPDC, QStringLiteral("12:00"));
    testStore().save(Keys::DPRC, QStringLiteral("1:00"));
    QList<AttendanceRecord> records;
    // 3 to 12 June 2002 contains one weekend, the 8th and 9th. Skipping it leaves the eight days
    // checked below.
    for (int day = 3; day <= 12; ++day) {
        if (QDate(2002, 6, day).dayOfWeek() >= 6)
            continue;
        records << workday(QStringLiteral("%1.06.2002").arg(day, 2, 10, QLatin1Char('0')),
                           QStringLiteral("07:00"), QStringLiteral("15:27"), 45);
    }
    QCOMPARE(records.size(), 8); // 8 x 8:27 = 67:36, 8 x 0:45 = 6:00
    records << workday(QStringLiteral("13.06.2002"), QStringLiteral("07:00"),
                       QStringLiteral("23:54"), 90) // 16:54 and 1:30
            << workday(QStringLiteral("13.06.2001"), QStringLiteral("07:00"),
                       QStringLiteral("17:00"), 60)
            << workday(QStringLiteral("13.03.2002"), QStringLiteral("07:00"),
                       QStringLiteral("17:00"), 60);
    // The records must be in the database before cmdOptimal, as the source reads the month from
    // there.
    store(records);

    const auto o = MonthlyPlan::cmdOptimal(thisMonthSource());
    QVERIFY(o);
    QVERIFY(env->platform.boxes.isEmpty());
    // 160:00 less 84:30 is 75:30 or 4530 minutes, over ten days 7:33. Overtime is 5:00 less 7:30,
    // -150 minutes, over ten days -0:15.
    QCOMPARE(o->dayLength, QStringLiteral("7:33"));
    QCOMPARE(o->overtime, QStringLiteral("-0:15"));
    // It stores nothing.
    QCOMPARE(testStore().get(Keys::DPDC), QStringLiteral("12:00"));
}

// 30 June 2002 is a Sunday with no weekday after it, so there is nothing to divide by. A result
// still comes back, with zeros and a notice, unlike the missing plan, which gives no result.
void TestMonthlyPlan::noWorkingDayLeft()
{
    env->platform.setNow(QStringLiteral("30.06.2002 10:00:00"));
    setPlan(QStringLiteral("160:00"), QStringLiteral("05:00"), QStringLiteral("06"));
    const auto o = MonthlyPlan::cmdOptimal(thisMonthSource());
    QVERIFY(o);
    QCOMPARE(o->dayLength, QStringLiteral("0:00"));
    // This zero has no sign, while optimum writes +0:00 for overtime that is exactly used up.
    QCOMPARE(o->overtime, QStringLiteral("0:00"));
    QCOMPARE(env->platform.boxes.size(), 1);
    QVERIFY(env->platform.boxes.at(0).text.contains(QStringLiteral("nezbývá žádný pracovní den")));
    QCOMPARE(env->platform.boxes.at(0).style, 64);
}

// The boxes are recorded instead of drawn, so an application without a GUI is enough. The moc file
// is included below because the Q_OBJECT class is defined in this source file.
QTEST_GUILESS_MAIN(TestMonthlyPlan)
#include "tst_monthlyplan.moc"
