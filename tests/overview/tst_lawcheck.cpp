/*
 * Checks that a month's labour-code findings come out word for word the same from the overview
 * window, the printed timesheet and the command-line check. Before each row init() builds a fresh
 * environment and puts a copy of the program into it; the row's text records are then parsed,
 * stored in the test database and read back through three helpers. The helpers work from the same
 * records and the same fixed time, and each turns its output into a plain list of lines, so one
 * expected list serves them all.
 */
#include "fakedtime.h"
#include "overview/frmhodinydtb.h"
#include "overview/monthsource.h"
#include "overview/timesheetpage.h"
#include "overviewcontrols.h"
#include "settings/settingsstore.h"
#include "shiftrecords.h"
#include "testenvironment.h"

#include <QDir>
#include <QFile>
#include <QListWidget>
#include <QProcess>
#include <QTest>
#include <memory>

// A table of months, each built for one finding of the labour code's check and one without:
// each month read through the overview's figures, the timesheet's PDF read back with pdftotext,
// and tikovec --check's lines and exit code, all three saying the same.
class TestLawCheck : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { TestEnvironment::pinProcess(); }
    void init();
    // Drops the environment before the next init(); otherwise make_unique there would build the
    // new one while the old one still stood.
    void cleanup() { m_env.reset(); }

    void everyViewSaysTheFindings_data();
    void everyViewSaysTheFindings();

private:
    // These three readers return a failure as a line of its own. No expected list holds such a
    // line, so the comparison fails and prints the reason.
    QStringList overviewFindings(int month, QString& summary);
    QStringList sheetFindings(int month, QString& title);
    QStringList checkFindings(int month, int& code);

    std::unique_ptr<TestEnvironment> m_env;
};

namespace {

// The clock of the views, after every month of the table.
const QString now = QStringLiteral("2026-12-15 10:00:00");

// "04.03.2026 22:00-06:30": a record of that day, over midnight when it ends earlier.
AttendanceRecord recordOf(const QString& text)
{
    // The parts are cut by position: the date at 0, the start at 11, the end at 17. Hours
    // therefore need two digits, as in 07:00.
    const QDate day = QDate::fromString(text.left(10), QStringLiteral("dd.MM.yyyy"));
    return shift(day, QTime::fromString(text.mid(11, 5), QStringLiteral("hh:mm")),
                 QTime::fromString(text.mid(17, 5), QStringLiteral("hh:mm")));
}

QStringList days(const QDate& first, int count, const QString& times)
{
    QStringList records;
    for (int day = 0; day < count; ++day)
        records << first.addDays(day).toString(QStringLiteral("dd.MM.yyyy ")) + times;
    return records;
}

} // namespace

void TestLawCheck::init()
{
    m_env = std::make_unique<TestEnvironment>();
    m_env->platform.setNow(
        QDateTime::fromString(now, Qt::ISODate).toString(QStringLiteral("dd.MM.yyyy hh:mm:ss")));
    // 8:30 a day less the break of 0:30 is 8:00 of work, so a week of five days has 40:00.
    testStore().save(Keys::DPD, QStringLiteral("08:30:00"));
    // QFile::copy() does not overwrite, so the program directory has to be a fresh one for each
    // row. A failure here makes Qt Test skip the row.
    QVERIFY(QFile::copy(QStringLiteral(TIKOVEC_PROGRAM),
                        m_env->platform.programPath + QStringLiteral("/tikovec")));
}

void TestLawCheck::everyViewSaysTheFindings_data()
{
    QTest::addColumn<int>("month");
    QTest::addColumn<QStringList>("records");
    QTest::addColumn<QStringList>("lines");

    QStringList regular;
    // Thirty days from Monday 2 March reach the 31st; dropping weekdays 6 and 7 leaves 22 shifts
    // with at least 15:30 of rest between them.
    for (const QString& day : days({2026, 3, 2}, 30, QStringLiteral("07:00-15:30")))
        if (QDate::fromString(day.left(10), QStringLiteral("dd.MM.yyyy")).dayOfWeek() <= 5)
            regular << day;
    QTest::newRow("a month with none") << 3 << regular << QStringList{};
    QTest::newRow("§ 90 between two shifts")
        << 3 << QStringList{"04.03.2026 12:00-20:30", "05.03.2026 06:00-14:30"}
        << QStringList{"05.03.2026 § 90 odpočinek mezi směnami 9:30, méně než 11:00"};
    // Only April is read, but the rest of 8:30 begins at 21:30 on 31 March, so the check has to
    // see the record before the month.
    QTest::newRow("§ 90 with the last day of the month before")
        << 4 << QStringList{"31.03.2026 13:00-21:30", "01.04.2026 06:00-14:30"}
        << QStringList{"01.04.2026 § 90 odpočinek mezi směnami 8:30, méně než 11:00"};
    // 19:30 to 07:00 reads 11:30 on the wall clock; the night is an hour shorter.
    QTest::newRow("§ 90 over the night summer time begins")
        << 3 << QStringList{"28.03.2026 15:00-19:30", "29.03.2026 07:00-09:00"}
        << QStringList{"29.03.2026 § 90 odpočinek mezi směnami 10:30, méně než 11:00"};
    QTest::newRow("§ 92 in a week worked every day")
        << 3 << days({2026, 3, 9}, 7, QStringLiteral("08:00-12:00"))
        << QStringList{"09.03.2026 § 92 nepřetržitý odpočinek v týdnu 09.03.–15.03. nejvýše "
                       "20:00, méně než 35:00"};
    // The week ends on 5 April, so reading March needs April's records too. Without them the rest
    // from 10:00 on 31 March would pass 35:00.
    QTest::newRow("§ 92 in the week that runs into the next month")
        << 3 << days({2026, 3, 30}, 7, QStringLiteral("08:00-10:00"))
        << QStringList{"30.03.2026 § 92 nepřetržitý odpočinek v týdnu 30.03.–05.04. nejvýše "
                       "22:00, méně než 35:00"};
    QTest::newRow("§ 83 a day of 12:30")
        << 3 << QStringList{"04.03.2026 06:00-19:00"}
        << QStringList{"04.03.2026 § 83 práce za den 12:30, více než 12:00"};
    // The time between the two records is the day's first break.
    QTest::newRow("§ 88 a break after 6:45 of work")
        << 3 << QStringList{"04.03.2026 07:00-13:45", "04.03.2026 14:15-16:00"}
        << QStringList{"04.03.2026 § 88 přestávka v práci až po 6:45 práce, nejpozději po 6:00"};
    // 22:00 to 07:30 is 9:30, less the break 9:00. The night part, 22:00 to 06:00, is 8:00, less
    // the same break 7:30.
    QTest::newRow("§ 94 a night shift of 9 hours")
        << 3 << QStringList{"04.03.2026 22:00-07:30"}
        << QStringList{"04.03.2026 § 94 noční práce 7:30 a práce za den 9:00, více než 8:00"};
    // The same hours as in the row above, but the clock skips one: 8:30 less 0:30 is exactly 8:00,
    // and only more than that is a finding.
    QTest::newRow("none for the night summer time begins")
        << 3 << QStringList{"28.03.2026 22:00-07:30"} << QStringList{};
    // Each day is 10:30 less 0:30; five of them make 50:00, which is 10:00 over the week.
    QTest::newRow("§ 93 in a week of long days")
        << 3 << days({2026, 3, 9}, 5, QStringLiteral("06:00-16:30"))
        << QStringList{"09.03.2026 § 93 přesčas v týdnu 09.03.–15.03. 10:00, více než 8:00 (jen "
                       "pro informaci: přesčas zde není nařízená práce)"};
}

void TestLawCheck::everyViewSaysTheFindings()
{
    QFETCH(int, month);
    QFETCH(QStringList, records);
    QFETCH(QStringList, lines);
    QList<AttendanceRecord> stored;
    for (const QString& text : records)
        stored << recordOf(text);
    QVERIFY(testDatabase().appendAll(stored).ok());

    QString summary;
    QCOMPARE(overviewFindings(month, summary), lines);
    // The expected text is made from default-constructed findings, so only their number can matter
    // to it.
    QCOMPARE(summary, LawCheck::summary(QList<LawFinding>(lines.size())));

    QString title;
    QCOMPARE(sheetFindings(month, title), lines);
    QCOMPARE(title,
             lines.isEmpty() ? QStringLiteral("Bez upozornění") : QStringLiteral("Upozornění"));

    // Neither expected exit code is -1, so a code that was never set cannot pass.
    int code = -1;
    QCOMPARE(checkFindings(month, code), lines);
    QCOMPARE(code, lines.isEmpty() ? 0 : 3);
}

QStringList TestLawCheck::overviewFindings(int month, QString& summary)
{
    frmHodinyDTB window(testStore(), testDatabase(), m_env->platform, m_env->platform);
    window.show();
    if (!QTest::qWaitFor([&] { return window.listingComplete(); }))
        return {QStringLiteral("the overview did not list its month")};
    chooseYear(window, QStringLiteral("2026"));
    if (!QTest::qWaitFor([&] { return window.listingComplete(); }))
        return {QStringLiteral("the year was not listed")};
    QComboBox* chooser = months(window);
    // setCurrentIndex() does not emit activated(), which Qt keeps for the user's own choice, so
    // the signal is sent by hand.
    chooser->setCurrentIndex(month - 1);
    emit chooser->activated(month - 1);
    if (!QTest::qWaitFor([&] { return window.listingComplete(); }))
        return {QStringLiteral("the month was not listed")};
    summary = control<QLabel>(window, QStringLiteral("lblKontrola"))->text();
    auto* list = control<QListWidget>(window, QStringLiteral("lstKontrola"));
    QStringList found;
    for (int i = 0; i < list->count(); ++i)
        found << list->item(i)->text();
    // A mismatch adds a line, which fails the caller's comparison even where the findings
    // themselves are right.
    if (list->isHidden() != found.isEmpty())
        found << QStringLiteral("the list of findings is shown with none, or hidden with some");
    return found;
}

QStringList TestLawCheck::sheetFindings(int month, QString& title)
{
    const MonthSource source(testDatabase(), testStore(), m_env->platform, m_env->platform);
    const auto sheet = source.timesheet(MonthSelection(month, 2026), source.rules(), {});
    const QString pdf = m_env->path(QStringLiteral("výkaz.pdf"));
    if (!sheet.ok() || TimesheetPage::writePdf(pdf, sheet.value))
        return {QStringLiteral("no sheet")};
    QProcess reader;
    reader.start(QStringLiteral("pdftotext"),
                 {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
    reader.waitForFinished(20000);
    // The lines after the section's title, up to the signatures.
    QStringList found;
    bool within = false;
    for (QString line : QString::fromUtf8(reader.readAllStandardOutput()).split(u'\n')) {
        line = line.simplified();
        if (line.isEmpty())
            continue;
        // The title is set only here. Without output from pdftotext it stays empty, and the
        // caller's check of it fails even for a month with no findings.
        if (line == u"Upozornění" || line == u"Bez upozornění") {
            title = line;
            within = true;
        } else if (line.startsWith(u"Podpis")) {
            within = false;
        } else if (within) {
            found << line;
        }
    }
    return found;
}

QStringList TestLawCheck::checkFindings(int month, int& code)
{
    QProcess program;
    // The child process cannot see the clock set on the platform object, so the time reaches it
    // through its environment.
    program.setProcessEnvironment(fakedTimeEnvironment(u'@' + QString(now).replace(u'T', u' ')));
    program.start(m_env->platform.programPath + QStringLiteral("/tikovec"),
                  {QStringLiteral("--check"), QStringLiteral("--month"), QString::number(month),
                   QStringLiteral("--year"), QStringLiteral("2026")});
    if (!program.waitForFinished(30000))
        return {QStringLiteral("the check did not end")};
    code = program.exitCode();
    return QString::fromUtf8(program.readAllStandardOutput()).split(u'\n', Qt::SkipEmptyParts);
}

QTEST_MAIN(TestLawCheck)
#include "tst_lawcheck.moc"
