/*
 * Drives the absence window through its named widgets and checks the outcome in the database, the
 * recorded message boxes and the overview's listing. The rows name an engine, and engine() turns
 * that name into the local database or a new server one. A null pointer from it means the row is
 * skipped, and the test has to return before touching anything. save() fills the boxes, presses
 * the button and takes a window that has closed for success.
 */
#include "db/postgresdatabase.h"
#include "monthrecords.h"
#include "overview/frmnepritomnost.h"
#include "overview/monthmodel.h"
#include "overviewcontrols.h"
#include "settings/settingsstore.h"
#include "testenvironment.h"
#include "testserver.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <memory>

// " Nepřítomnost :" on the local file and on a server: each refusal leaves the database as it
// was and the typing in place, a range stores its working days, and the overview lists them
// among the records and removes them.
class TestAbsenceWindow : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void refusals_data();
    void refusals();
    // Takes its rows from engines() alone, so the test runs once on the local file and once on the
    // server.
    void rangeOverAWeekendAndAHoliday_data() { engines(); }
    void rangeOverAWeekendAndAHoliday();

private:
    static void engines();
    // The engine of the row, or nullptr when the row is skipped.
    AttendanceDatabase* engine();
    // Types into the window's boxes and presses "Uložit".
    bool save(frmNepritomnost& window, const QString& from, const QString& to, const QString& hours,
              const QString& kind = QStringLiteral("Dovolená"));

    // Made anew by init() for each row, so stored records and recorded boxes don't carry over.
    std::unique_ptr<TestEnvironment> m_env;
    // Owns the server database that engine() hands out as a bare pointer, which stays valid until
    // cleanup(). Empty on rows of the local file.
    std::unique_ptr<AttendanceDatabase> m_server;
};

// Qt Test calls this before each data row. The clock stands on the day before the first working
// day that the tests enter.
void TestAbsenceWindow::init()
{
    m_env = std::make_unique<TestEnvironment>();
    m_env->platform.setNow(QStringLiteral("01.04.2026 10:00:00"));
}

// Goes in the reverse order of creation: the server database was made while the environment stood,
// so it is released first.
void TestAbsenceWindow::cleanup()
{
    m_server.reset();
    m_env.reset();
}

void TestAbsenceWindow::engines()
{
    QTest::addColumn<bool>("server");
    QTest::newRow("soubor") << false;
    QTest::newRow("server") << true;
}

// Reads the "server" column, so the data function of a test that calls this must define it.
AttendanceDatabase* TestAbsenceWindow::engine()
{
    QFETCH(bool, server);
    if (!server)
        return &testDatabase();
    if (!TestServer::available()) {
        // The function is called directly because the QSKIP macro ends in a bare return, which
        // doesn't compile where a pointer is returned. The call by itself doesn't leave the test;
        // the null pointer makes the caller do that.
        QTest::qSkip("no test server: run through tests/support/postgres.sh", __FILE__, __LINE__);
        return nullptr;
    }
    // Dropped before the new database object is made, so that a row doesn't start with what an
    // earlier one stored and the counts of absences hold.
    TestServer::dropTable();
    m_server = std::make_unique<PostgresDatabase>(TestServer::url(), QStringLiteral("pc-a"));
    return m_server.get();
}

// Returns true when the window has closed. The window must be visible beforehand, otherwise a
// hidden one would pass for a successful save.
bool TestAbsenceWindow::save(frmNepritomnost& window, const QString& from, const QString& to,
                             const QString& hours, const QString& kind)
{
    window.findChild<QLineEdit*>(QStringLiteral("txtOd"))->setText(from);
    window.findChild<QLineEdit*>(QStringLiteral("txtDo"))->setText(to);
    window.findChild<QLineEdit*>(QStringLiteral("txtHodiny"))->setText(hours);
    auto* kinds = window.findChild<QComboBox*>(QStringLiteral("cboDruh"));
    // A kind missing from the list gives index -1, which leaves the box with no choice.
    kinds->setCurrentIndex(kinds->findText(kind));
    // Cleared just before the click, so that the boxes found afterwards come from this press.
    m_env->platform.boxes.clear();
    window.findChild<QPushButton*>(QStringLiteral("cmdUlozit"))->click();
    return !window.isVisible();
}

// Six refusals on two engines make twelve rows. Apart from the fault under test, a row's entries
// are meant to be acceptable, so that the refusal has one cause.
void TestAbsenceWindow::refusals_data()
{
    QTest::addColumn<bool>("server");
    QTest::addColumn<QString>("from");
    QTest::addColumn<QString>("to");
    QTest::addColumn<QString>("hours");
    for (const bool server : {false, true}) {
        const char* engine = server ? "server" : "soubor";
        // The two-digit year sets this apart from 2.4.2026, which the range test enters with
        // success.
        QTest::addRow("%s: unreadable date", engine) << server << "1.4.26"
                                                     << ""
                                                     << "";
        QTest::addRow("%s: Do before Od", engine) << server << "07.04.2026"
                                                  << "02.04.2026"
                                                  << "";
        QTest::addRow("%s: hours over 24", engine) << server << "02.04.2026"
                                                   << ""
                                                   << "25:00";
        QTest::addRow("%s: a range over a year", engine) << server << "02.04.2026"
                                                         << "02.04.2027"
                                                         << "";
        // Good Friday, Saturday, Sunday and Easter Monday of 2026: the range holds no working day
        // to store.
        QTest::addRow("%s: the Easter weekend alone", engine) << server << "03.04.2026"
                                                              << "06.04.2026"
                                                              << "";
        // Collides with the sick day that refusals() stores on 8 April before it opens the window.
        QTest::addRow("%s: a day already away", engine) << server << "08.04.2026"
                                                        << ""
                                                        << "";
    }
}

void TestAbsenceWindow::refusals()
{
    QFETCH(QString, from);
    QFETCH(QString, to);
    QFETCH(QString, hours);
    AttendanceDatabase* engineOfRow = engine();
    if (!engineOfRow)
        return;
    AttendanceDatabase& database = *engineOfRow;
    // Stored on all rows, not just the one that collides with it: it is also the single absence
    // that the count after the refusal expects.
    Absence sick;
    sick.polMes = QStringLiteral("04 Duben");
    sick.polDat = Datum::fromDate(QDate(2026, 4, 8));
    sick.polDruh = QStringLiteral("Nemoc");
    sick.polHod = Datum::fromMinutes(510);
    sick.wholeDay = true;
    QVERIFY(database.appendAbsences({sick}).ok());

    MonthSource source(database, testStore(), m_env->platform, m_env->platform);
    frmNepritomnost window(source);
    window.show();
    QCOMPARE(window.windowTitle(), QStringLiteral(" Nepřítomnost :"));
    QCOMPARE(window.findChild<QComboBox*>(QStringLiteral("cboDruh"))->currentText(),
             QStringLiteral("Dovolená"));
    QVERIFY(!save(window, from, to, hours));
    // One box for each refusal, of the same style and title whatever the cause.
    QCOMPARE(m_env->platform.boxes.size(), 1);
    QCOMPARE(m_env->platform.boxes.first().style, 16);
    QCOMPARE(m_env->platform.boxes.first().title, QStringLiteral("Nepřítomnost :"));
    // Nothing stored, the typing kept for a correction.
    QCOMPARE(database.absencesInMonth(MonthSelection(4)).value.size(), 1);
    QCOMPARE(window.findChild<QLineEdit*>(QStringLiteral("txtOd"))->text(), from);
}

void TestAbsenceWindow::rangeOverAWeekendAndAHoliday()
{
    AttendanceDatabase* engineOfRow = engine();
    if (!engineOfRow)
        return;
    AttendanceDatabase& database = *engineOfRow;
    // A record on the first day of the range, so that the listing has to order a record and an
    // absence of the same date.
    QVERIFY(database
                .append(workday(QStringLiteral("02.04.2026"), QStringLiteral("07:00"),
                                QStringLiteral("11:00")))
                .ok());
    frmHodinyDTB overview(testStore(), database, m_env->platform, m_env->platform);
    // The listing is finished in the event loop, which QTRY_VERIFY keeps running while it waits.
    QTRY_VERIFY(overview.listingComplete());
    overview.mnuNepritomnost_Click();
    // The window is found as a child of the overview, which the menu handler has just opened.
    auto* window = overview.findChild<frmNepritomnost*>();
    QVERIFY(window);
    // Maundy Thursday to Tuesday: Good Friday, the weekend and Easter Monday are skipped. The
    // dates as people write them, without leading zeros.
    QVERIFY(save(*window, QStringLiteral("2.4.2026"), QStringLiteral("7.4.2026"),
                 QStringLiteral("4:00")));
    QVERIFY(m_env->platform.boxes.isEmpty());
    const auto stored = database.absencesInMonth(MonthSelection(4, 2026));
    QCOMPARE(stored.value.size(), 2);
    QCOMPARE(stored.value[0].polDat.date(), QDate(2026, 4, 2));
    QCOMPARE(stored.value[1].polDat.date(), QDate(2026, 4, 7));

    // Listed after the day's records, each a line of its own, and in the figures.
    QTRY_VERIFY(overview.listingComplete());
    // One record and two absences, each ending in a line break, make three. The count is awaited
    // as well, since a complete listing could still be the one from before the save.
    QTRY_VERIFY(listing(overview)->toPlainText().count(u'\n') == 3);
    const QStringList lines = listing(overview)->toPlainText().split(u'\n', Qt::SkipEmptyParts);
    QVERIFY(lines[0].startsWith(QStringLiteral("0001  |  02.04.2026")));
    // An absence shows its ID behind an N, padded to four digits: ID 1 would read N0001.
    QCOMPARE(lines[1], QStringLiteral("N%1  |  02.04.2026  |  Čt  |  Dovolená 4:00")
                           .arg(stored.value[0].ID, 4, 10, QLatin1Char('0')));
    QVERIFY(lines[2].endsWith(QStringLiteral("07.04.2026  |  Út  |  Dovolená 4:00")));
    // Each line knows what it shows.
    QCOMPARE(overview.model().line(2), (ListedLine{ListedLine::Kind::Absence, stored.value[1].ID}));
    QCOMPARE(overview.model().line(0), (ListedLine{ListedLine::Kind::Record, 1}));
    // Lines count from 0, so 3 is the empty place after the last line break and stands for no
    // entry.
    QCOMPARE(overview.model().line(3), std::nullopt);
    // Two days of 4:00 each give 8:00.
    QTRY_COMPARE(control<QLabel>(overview, QStringLiteral("lblNepritomnost"))->text(),
                 QStringLiteral("Dovolená 2 dny / 8:00"));

    // Removed after the question, and listed no more.
    m_env->platform.answers = {Boxes::Answer::Ok};
    // With Ok as the prepared answer remove() reports true, and the listing falls from three lines
    // to two.
    QVERIFY(overview.model().remove({ListedLine::Kind::Absence, stored.value[0].ID}));
    QCOMPARE(m_env->platform.boxes.last().style, 33);
    QTRY_VERIFY(overview.listingComplete());
    QTRY_VERIFY(listing(overview)->toPlainText().count(u'\n') == 2);
    QCOMPARE(database.absencesInMonth(MonthSelection(4)).value.size(), 1);
    // The same call answered with Cancel reports false and leaves the remaining absence stored.
    m_env->platform.answers = {Boxes::Answer::Cancel};
    QVERIFY(!overview.model().remove({ListedLine::Kind::Absence, stored.value[1].ID}));
    QCOMPARE(database.absencesInMonth(MonthSelection(4)).value.size(), 1);
}

// Creates a QApplication, which the widgets need. The moc include after it is required because the
// Q_OBJECT class is declared in a .cpp.
QTEST_MAIN(TestAbsenceWindow)
#include "tst_absencewindow.moc"
