/*
 * Drives MonthModel against a real test database, with a fake platform for the clock and the
 * boxes. A test stores records, absences and breaks, has the month listed, waits for the reading
 * to finish and then compares the text sent by signals with the line entries the model keeps by
 * index. Removing a line or changing a break's kind is checked by the return value, the last box
 * and the database or the new listing. The reading goes on after the call that starts it, so the
 * event loop has to run before a result is examined.
 */
#include "db/postgresdatabase.h"
#include "listinglines.h"
#include "overview/monthmodel.h"
#include "settings/settingsstore.h"
#include "shiftrecords.h"
#include "testenvironment.h"
#include "testserver.h"

#include <QSignalSpy>
#include <QTest>
#include <memory>

// The listed month without a window: what each line shows stays beside its text across the
// reading's parts, a line's thing is removed by its kind, and the years and the records left in
// the local file come through the database's interface.
class TestMonthModel : public QObject
{
    Q_OBJECT

private slots:
    void init();
    // The models are local to the tests, so they are destroyed before the environment whose
    // platform they were given.
    void cleanup() { m_env.reset(); }

    void eachLineKeepsWhatItShows_data();
    void eachLineKeepsWhatItShows();
    void removalGoesByTheLinesKind();
    void breaksUnderTheirDayRemovedOrChanged();
    void yearsAndTheRecordsLeftInTheLocalFile();

private:
    // Lists the month and gives the listing's text as the window's box gets it.
    QString listed(MonthModel& model, const MonthSelection& month);

    std::unique_ptr<TestEnvironment> m_env;
};

void TestMonthModel::init()
{
    m_env = std::make_unique<TestEnvironment>();
    // The year matters beyond the listing: 2026 appears among the years read in the last test
    // although no record there belongs to it.
    m_env->platform.setNow(QStringLiteral("15.04.2026 10:00:00"));
}

// A line's index in the returned text is meant to equal its index in model.line(), which the tests
// rely on.
QString TestMonthModel::listed(MonthModel& model, const MonthSelection& month)
{
    QString text;
    // Connected before list() so that no part is missed. A reset replaces the text and an appended
    // part extends it, which leaves one whole listing at the end.
    connect(&model, &MonthModel::linesReset, this, [&text](const QString& lines) { text = lines; });
    connect(&model, &MonthModel::linesAppended, this,
            [&text](const QString& lines) { text += lines; });
    model.list(month);
    // Runs the event loop until the last part is in, for at most 20 seconds. A timeout only warns;
    // the incomplete text then fails the caller's comparisons.
    if (!QTest::qWaitFor([&model] { return model.complete(); }, 20000))
        qWarning("the month was not listed");
    // Both lambdas hold a reference to the local text. The model outlives this call and lists
    // again after a removal, so without this line they would write to a string that no longer
    // exists.
    model.disconnect(this);
    return text;
}

void TestMonthModel::eachLineKeepsWhatItShows_data()
{
    // Absences have to lie in June of the listed year, because the expected count takes all of
    // them. Breaks may lie elsewhere, as they are filtered first.
    QTest::addColumn<int>("years");                     // of June, 20 records each, from 2000
    QTest::addColumn<QList<QDate>>("absent");           // a day of absence each
    QTest::addColumn<QList<QDate>>("breaks");           // a break each, 12:00 to 12:30
    QTest::addColumn<std::optional<int>>("listedYear"); // nothing: every year
    QTest::newRow("a few records, absences among them and after them")
        << 1 << QList<QDate>{{2000, 6, 5}, {2000, 6, 5}, {2000, 6, 28}}
        << QList<QDate>{{2000, 6, 5}, {2000, 6, 21}} << std::optional<int>(2000);
    // The first part holds 500 lines; the rest come in later parts, and one absence of each.
    QTest::newRow("more lines than the first part")
        << 26 << QList<QDate>{{2000, 6, 1}, {2012, 6, 10}, {2024, 6, 30}}
        << QList<QDate>{{2000, 6, 1}, {2012, 6, 10}, {2025, 6, 3}, {2024, 7, 1}}
        << std::optional<int>();
    // Without records the lines still come, from the absences and the break: 2 + 1 = 3.
    QTest::newRow("absences alone") << 0 << QList<QDate>{{2000, 6, 2}, {2000, 6, 9}}
                                    << QList<QDate>{{2000, 6, 9}} << std::optional<int>(2000);
}

void TestMonthModel::eachLineKeepsWhatItShows()
{
    QFETCH(int, years);
    QFETCH(QList<QDate>, absent);
    QFETCH(QList<QDate>, breaks);
    QFETCH(std::optional<int>, listedYear);
    QList<AttendanceRecord> records;
    // Ends on the 20th of June, so the absence on the 28th and the break on the 21st come after
    // the last record of their year.
    for (int year = 2000; year < 2000 + years; ++year)
        for (int day = 1; day <= 20; ++day)
            records << shift({year, 6, day}, QTime(7, 0), QTime(15, 30));
    QVERIFY(testDatabase().appendAll(records).ok());
    QList<Absence> absences;
    for (const QDate& day : absent)
        absences << absence(day, QStringLiteral("Lékař"), 60, false);
    QVERIFY(testDatabase().appendAbsences(absences).ok());
    QList<WorkBreak> taken;
    for (const QDate& day : breaks)
        taken << workBreak(day, QTime(12, 0), QTime(12, 30), WorkBreak::Kind::Away);
    QVERIFY(testDatabase().appendBreaks(taken).ok());
    // Only June's: a break of July stays out.
    const qsizetype june = std::count_if(breaks.cbegin(), breaks.cend(), [&](const QDate& d) {
        // With no listed year the breaks of every June count. In the long row that makes three of
        // four, and 520 records + 3 absences + 3 breaks = 526 lines, 26 beyond the first part.
        return d.month() == 6 && (!listedYear || d.year() == *listedYear);
    });

    MonthModel model(testDatabase(), testStore(), m_env->platform, m_env->platform);
    const QStringList lines = listingLines(listed(model, MonthSelection(6, listedYear)));
    // Comes before the loop: a missing or surplus line would shift the indexes compared there.
    QCOMPARE(lines.size(), records.size() + absences.size() + june);
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const std::optional<ListedLine> line = model.line(i);
        // Checked before it is dereferenced, as an index without a line gives nothing.
        QVERIFY(line);
        // The number the line starts with is the one kept beside it.
        const QString number = line->kind == ListedLine::Kind::Absence
                                   ? MonthReading::absenceNumber(line->id)
                               : line->kind == ListedLine::Kind::Break
                                   ? MonthReading::breakNumber(line->id)
                                   : QStringLiteral("%1").arg(line->id, 4, 10, QLatin1Char('0'));
        // The separator belongs to the check, so a longer number that merely begins with the same
        // digits does not pass.
        QVERIFY2(lines[i].startsWith(number + QStringLiteral("  |  ")),
                 qPrintable(QStringLiteral("line %1: %2").arg(i).arg(lines[i])));
    }
    // Indexes just outside the list, at either end, give nothing instead of failing.
    QCOMPARE(model.line(lines.size()), std::nullopt);
    QCOMPARE(model.line(-1), std::nullopt);
}

void TestMonthModel::removalGoesByTheLinesKind()
{
    QVERIFY(testDatabase().append(shift({2026, 4, 1}, QTime(7, 0), QTime(15, 30))).ok());
    QVERIFY(testDatabase()
                .appendAbsences({absence({2026, 4, 2}, QStringLiteral("Dovolená"), 510, true)})
                .ok());
    MonthModel model(testDatabase(), testStore(), m_env->platform, m_env->platform);
    // Called to fill the model; the text is not needed here.
    listed(model, MonthSelection(4, 2026));
    // Copies, not references: they stay usable after the month is listed again, which the last
    // step needs.
    const ListedLine record = *model.line(0);
    const ListedLine away = *model.line(1);
    QCOMPARE(away.kind, ListedLine::Kind::Absence);

    // A record goes through the editor, by its number: its line offers nothing.
    QCOMPARE(MonthModel::removalCommand(record), QString());
    // The refusal comes without a question, as the empty list of boxes shows.
    QVERIFY(!model.remove(record));
    QVERIFY(m_env->platform.boxes.isEmpty());
    QCOMPARE(MonthModel::removalCommand(away), QStringLiteral("Odstranit nepřítomnost N0001…"));

    // Cancelling must leave the absence in the database, which is read directly and not through
    // the model.
    m_env->platform.answers = {Boxes::Answer::Cancel};
    QVERIFY(!model.remove(away));
    QCOMPARE(m_env->platform.boxes.last().text,
             QStringLiteral("Skutečně odstranit nepřítomnost N0001 ?"));
    QCOMPARE(testDatabase().absencesInMonth(MonthSelection(4)).value.size(), 1);

    m_env->platform.answers = {Boxes::Answer::Ok};
    QVERIFY(model.remove(away));
    QVERIFY(testDatabase().absencesInMonth(MonthSelection(4)).value.isEmpty());
    // A removal makes the model list the month again by itself, so the wait comes before the lines
    // are looked at.
    QVERIFY(QTest::qWaitFor([&model] { return model.complete(); }));
    QCOMPARE(model.line(1), std::nullopt); // listed again without it

    // Gone already (another window, another computer): said so, and nothing removed.
    m_env->platform.answers = {Boxes::Answer::Ok};
    // The copy still carries the old kind and number. The question is answered with Ok, yet
    // nothing is there to remove, so the result is false.
    QVERIFY(!model.remove(away));
    QCOMPARE(m_env->platform.boxes.last().text,
             QStringLiteral("Tato nepřítomnost už v databázi není."));
}

// A day's breaks stand under its records, before its absences; a break's line is removed
// after a question, or changed to another kind, and the month is listed again.
void TestMonthModel::breaksUnderTheirDayRemovedOrChanged()
{
    QVERIFY(testDatabase()
                .appendAll({shift({2026, 4, 1}, QTime(7, 0), QTime(15, 30)),
                            shift({2026, 4, 2}, QTime(7, 0), QTime(15, 30))})
                .ok());
    QVERIFY(testDatabase()
                .appendAbsences({absence({2026, 4, 1}, QStringLiteral("Lékař"), 60, false)})
                .ok());
    // The later break is appended first and so gets number 1. In the listing the earlier one
    // stands first, so P0002 comes before P0001: order goes by time, not by number.
    QVERIFY(testDatabase()
                .appendBreaks(
                    {workBreak({2026, 4, 1}, QTime(12, 5), QTime(12, 50), WorkBreak::Kind::Away),
                     workBreak({2026, 4, 1}, QTime(10, 0), QTime(10, 10), WorkBreak::Kind::ByHand)})
                .ok());
    MonthModel model(testDatabase(), testStore(), m_env->platform, m_env->platform);
    QStringList lines = listingLines(listed(model, MonthSelection(4, 2026)));
    QCOMPARE(lines.size(), 5);
    QVERIFY(lines[0].startsWith(QStringLiteral("0001  |  01.04.2026")));
    QCOMPARE(lines[1],
             QStringLiteral("P0002  |  01.04.2026  |  St  |  Přestávka 10:00–10:10 (0:10) "
                            "Přestávka"));
    QCOMPARE(lines[2],
             QStringLiteral("P0001  |  01.04.2026  |  St  |  Přestávka 12:05–12:50 (0:45) Pryč"));
    QVERIFY(lines[3].startsWith(QStringLiteral("N0001  |  01.04.2026")));
    QVERIFY(lines[4].startsWith(QStringLiteral("0002  |  02.04.2026")));

    const ListedLine lunch = *model.line(2);
    QCOMPARE(lunch, (ListedLine{ListedLine::Kind::Break, 1}));
    QCOMPARE(MonthModel::removalCommand(lunch), QStringLiteral("Odstranit přestávku P0001…"));
    // The choices include the kind the break has now, here Pryč. An absence offers none.
    QCOMPARE(MonthModel::kindChoices(lunch), (QStringList{"Přestávka", "Pryč", "Spánek"}));
    QVERIFY(MonthModel::kindChoices(*model.line(3)).isEmpty());

    // The kind is given by its displayed word. The number stays P0001 afterwards, so the same copy
    // of the line serves for the next steps.
    QVERIFY(model.changeKind(lunch, QStringLiteral("Spánek")));
    lines = listingLines(listed(model, MonthSelection(4, 2026)));
    QCOMPARE(lines[2],
             QStringLiteral("P0001  |  01.04.2026  |  St  |  Přestávka 12:05–12:50 (0:45) Spánek"));
    // A word outside the offered choices is refused.
    QVERIFY(!model.changeKind(lunch, QStringLiteral("Oběd")));

    m_env->platform.answers = {Boxes::Answer::Ok};
    QVERIFY(model.remove(lunch));
    QCOMPARE(m_env->platform.boxes.last().text,
             QStringLiteral("Skutečně odstranit přestávku P0001 ? Její čas se pak počítá jako "
                            "práce."));
    QVERIFY(QTest::qWaitFor([&model] { return model.complete(); }));
    // P0002 is the one left. Five lines have become four, so index 4 is empty.
    QCOMPARE(testDatabase().breaksInMonth(MonthSelection(4)).value.size(), 1);
    QCOMPARE(model.line(4), std::nullopt);
    // Gone already: said so, and nothing changed.
    QVERIFY(!model.changeKind(lunch, QStringLiteral("Pryč")));
    QCOMPARE(m_env->platform.boxes.last().text,
             QStringLiteral("Tato přestávka už v databázi není."));
}

// The years come from the records in use, the server's; the local file left behind is
// counted through the same interface.
void TestMonthModel::yearsAndTheRecordsLeftInTheLocalFile()
{
    QVERIFY(testDatabase()
                .appendAll({shift({2001, 3, 5}, QTime(7, 0), QTime(15, 0)),
                            shift({2001, 3, 6}, QTime(7, 0), QTime(15, 0))})
                .ok());
    {
        // The inner block ends this model and its spies before the server's turn, where the same
        // names are used again.
        MonthModel model(testDatabase(), testStore(), m_env->platform, m_env->platform);
        QSignalSpy years(&model, &MonthModel::yearsRead);
        QSignalSpy left(&model, &MonthModel::localRecordsFound);
        model.readYears();
        // A spy's wait counts only signals that come while it waits, so yearsRead has to arrive
        // through the event loop, after readYears has returned.
        QVERIFY(years.wait());
        QCOMPARE(years.first().first().value<QList<int>>(), (QList<int>{2001, 2026}));
        // Here the local file is itself the database in use, so nothing was left behind to report.
        QVERIFY(left.isEmpty());
    }
    // Skips from here on; the local half above has already been checked on machines without a
    // server.
    if (!TestServer::available())
        QSKIP("no test server: run through tests/support/postgres.sh");
    // Rows from an earlier run would add their years to the list.
    TestServer::dropTable();
    PostgresDatabase server(TestServer::url(), QStringLiteral("pc-a"), m_env->databaseFile());
    QVERIFY(server.append(shift({2003, 3, 5}, QTime(7, 0), QTime(15, 0))).ok());
    MonthModel model(server, testStore(), m_env->platform, m_env->platform);
    QSignalSpy years(&model, &MonthModel::yearsRead);
    QSignalSpy left(&model, &MonthModel::localRecordsFound);
    model.readYears();
    QVERIFY(years.wait());
    // 2003 is the server's record and 2026 the clock's year. The local file's 2001 must not show
    // up.
    QCOMPARE(years.first().first().value<QList<int>>(), (QList<int>{2003, 2026}));
    // There is no second wait, so the report has to be in by the time the years are. It carries
    // the file's path and its count, the two records of 2001.
    QCOMPARE(left.size(), 1);
    QCOMPARE(left.first().at(0).toString(), m_env->databaseFile());
    QCOMPARE(left.first().at(1).toLongLong(), 2);
}

QTEST_GUILESS_MAIN(TestMonthModel)
#include "tst_monthmodel.moc"
