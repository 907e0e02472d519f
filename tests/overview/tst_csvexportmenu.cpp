/*
 * Exports the listed month to CSV through the overview's settings menu and reads the result back.
 * init() stores a March record in each of two years, and openEntry() lists March and returns the
 * last entry of the menu. The answer to the file dialog has to be arranged before the entry is
 * triggered, because the dialog is modal and holds up the test until it closes. Failure to write
 * is tested by calling the export directly, with no dialog.
 */
#include "csvreader.h"
#include "db/attendancedatabase.h"
#include "filedialog.h"
#include "marchday.h"
#include "overview/csvexportmenu.h"
#include "overview/frmhodinydtb.h"
#include "overview/monthsource.h"
#include "overview/overviewcompanion.h"
#include "testenvironment.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QFileDialog>
#include <QMenu>
#include <QTest>
#include <QTimer>

#include <algorithm>
#include <functional>
#include <memory>

class TestCsvExportMenu : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void entryExportsTheListedMonth();
    void cancelWritesNothing();
    void failureToldWithTheReason();

private:
    QAction* openEntry();

    std::unique_ptr<TestEnvironment> m_env;
    std::unique_ptr<QWidget> m_main;
    // Built on *m_main, so it must be destroyed before the widget; declared last, it would also go
    // first by itself.
    std::unique_ptr<OverviewCompanion> m_companion;
};

void TestCsvExportMenu::init()
{
    m_env = std::make_unique<TestEnvironment>();
    m_env->platform.setNow(QStringLiteral("17.06.2002 10:00:00"));
    // On Unix Qt takes the home folder from HOME. Pointing it into the environment's folder keeps
    // the user's own home out of the test and makes the proposed path predictable.
    qputenv("HOME", m_env->path(QStringLiteral("home")).toLocal8Bit());
    QVERIFY(QDir().mkpath(m_env->path(QStringLiteral("home"))));
    AttendanceDatabase& database = testDatabase();
    QVERIFY(database.append(marchDay({2002, 3, 5}, "Út", 452, 970, 8)).ok());
    // The same month a year earlier, there to show that the export keeps to the listed year.
    QVERIFY(database.append(marchDay({2001, 3, 6}, "Út", 420, 950, -10)).ok());
    m_main = std::make_unique<QWidget>();
    m_companion = std::make_unique<OverviewCompanion>(
        *m_main, testStore(), testDatabase(), TestEnvironment::current().platform,
        TestEnvironment::current().platform, QString());
}

// The companion goes before the widget it was given, and the environment last, since its platform
// was handed to the companion.
void TestCsvExportMenu::cleanup()
{
    m_companion.reset();
    m_main.reset();
    m_env.reset();
}

// Returns nullptr when the listing doesn't complete in time or the menu is empty; callers check
// this before using the entry.
QAction* TestCsvExportMenu::openEntry()
{
    m_companion->open();
    frmHodinyDTB* window = m_companion->window();
    // March picked as the user does, which lists it.
    auto* months = window->findChild<QComboBox*>(QStringLiteral("cboMesice"));
    months->setCurrentIndex(months->findText(QStringLiteral("03 Březen")));
    // setCurrentIndex() doesn't emit activated(), which Qt reserves for a choice by the user, so
    // the signal is sent by hand.
    emit months->activated(months->currentIndex());
    if (!QTest::qWaitFor([window] { return window->listingComplete(); }))
        return nullptr;
    const QList<QAction*> entries = window->settingsMenu()->actions();
    return entries.isEmpty() ? nullptr : entries.last();
}

void TestCsvExportMenu::entryExportsTheListedMonth()
{
    QAction* entry = openEntry();
    QVERIFY(entry);
    QCOMPARE(entry->objectName(), QStringLiteral("mnuExportCsv"));
    QCOMPARE(entry->text(), QStringLiteral("Export do CSV…"));
    // Opened a second time, the window keeps one entry.
    m_companion->open();
    const QList<QAction*> entries = m_companion->window()->settingsMenu()->actions();
    // Counted by object name: opening the window again must not add a second entry.
    QCOMPARE(std::count_if(entries.begin(), entries.end(),
                           [](const QAction* a) {
                               return a->objectName() == QStringLiteral("mnuExportCsv");
                           }),
             1);

    const QString path = m_env->path(QStringLiteral("home/březen.csv"));
    QString suggested;
    // Set up before trigger(), or nothing would answer the modal dialog. The lambda captures by
    // reference, which holds because path and suggested outlive the call.
    whenDialogShows([&](QFileDialog& dialog) {
        // Read before chooseFile() replaces the proposal.
        suggested = dialog.selectedFiles().value(0);
        chooseFile(dialog, path);
    });
    entry->trigger();

    // The proposal joins the month's label and the listed year.
    QCOMPARE(suggested, m_env->path(QStringLiteral("home/03 Březen 2002.csv")));
    QCOMPARE(m_env->platform.boxes.size(), 1);
    QCOMPARE(m_env->platform.boxes.first().style, 64);
    QVERIFY2(m_env->platform.boxes.first().text.contains(QStringLiteral("zapsáno záznamů 1")),
             qPrintable(m_env->platform.boxes.first().text));
    QString error;
    const QList<QStringList> rows = readCsvRows(path, &error);
    QVERIFY2(error.isEmpty(), qPrintable(error));
    // The listed year's March alone, as the listing shows it: March 2001 stays out. Its totals,
    // its fund and its balance after it.
    QCOMPARE(rows.size(), 5);
    QCOMPARE(rows[1].mid(0, 2), (QStringList{"1", "2002-03-05"}));
    QCOMPARE(rows[2].value(0), QStringLiteral("Celkem"));
    QCOMPARE(rows[3].value(0), QStringLiteral("Fond"));
    QCOMPARE(rows[4].value(0), QStringLiteral("Saldo měsíce"));
}

void TestCsvExportMenu::cancelWritesNothing()
{
    QAction* entry = openEntry();
    QVERIFY(entry);
    // Rejecting the dialog is no failure: neither a box nor a file may result.
    whenDialogShows([](QFileDialog& dialog) { dialog.reject(); });
    entry->trigger();
    QVERIFY(m_env->platform.boxes.isEmpty());
    QVERIFY(QDir(m_env->path(QStringLiteral("home"))).isEmpty());
}

void TestCsvExportMenu::failureToldWithTheReason()
{
    // The folder "missing" is not created, so the file can't be opened. The last check makes sure
    // that the export doesn't create the folder itself.
    const QString path = m_env->path(QStringLiteral("missing/březen.csv"));
    exportMonthTo(MonthSource(testDatabase(), testStore(), m_env->platform, m_env->platform), path,
                  MonthSelection(3));
    QCOMPARE(m_env->platform.boxes.size(), 1);
    QCOMPARE(m_env->platform.boxes.first().style, 16);
    QVERIFY(m_env->platform.boxes.first().text.startsWith(
        QStringLiteral("Soubor %1 nelze zapsat.").arg(path)));
    QVERIFY(!QFileInfo::exists(m_env->path(QStringLiteral("missing"))));
}

QTEST_MAIN(TestCsvExportMenu)
#include "tst_csvexportmenu.moc"
