/*
 * Drives the timesheet window the way a user would and checks what it shows, prints and reports.
 * Each test starts from a fresh environment and a bare parent widget: march() stores records and
 * builds the month's sheet from them, open() shows a window on that sheet, and press() clicks a
 * button found by its object name. The preview is measured on a grabbed picture and through its
 * accessible text, and PDFs are read back with pdftotext. Handlers for dialogs have to be
 * registered before the click that opens them.
 */
#include "filedialog.h"
#include "monthrecords.h"
#include "overview/frmvykaz.h"
#include "overview/monthsource.h"
#include "overview/timesheetpage.h"
#include "settings/settingsstore.h"
#include "testenvironment.h"

#include <QAccessible>
#include <QComboBox>
#include <QDialog>
#include <QFile>
#include <QImage>
#include <QLibraryInfo>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QScrollArea>
#include <QScrollBar>
#include <QSpinBox>
#include <QTest>
#include <memory>

namespace {

// Whether this process has Qt's printer support in its memory.
bool printSupportLoaded()
{
    // Linux lists the files mapped into a process here, so a loaded shared library appears by its
    // name. If the list cannot be opened the answer is false.
    QFile maps(QStringLiteral("/proc/self/maps"));
    return maps.open(QIODevice::ReadOnly) && maps.readAll().contains("libQt6PrintSupport");
}

// The text of a PDF's pages, as pdftotext lays them out.
QStringList pdfPages(const QString& path)
{
    QProcess reader;
    // The final "-" sends the text to standard output, so no file is left behind. On failure the
    // message takes the place of the pages as the only entry.
    reader.start(QStringLiteral("pdftotext"),
                 {QStringLiteral("-layout"), path, QStringLiteral("-")});
    if (!reader.waitForFinished(20000) || reader.exitCode() != 0)
        return {QStringLiteral("pdftotext failed: ") + reader.readAllStandardError()};
    // pdftotext ends each page with a form feed, so three pages split into four pieces, the last
    // of them empty. split() yields at least one piece, which gives last() something to read.
    QStringList pages = QString::fromUtf8(reader.readAllStandardOutput()).split(u'\f');
    if (pages.last().trimmed().isEmpty())
        pages.removeLast();
    return pages;
}

// The sheets of paper down the middle of the preview: the stretches that are not its grey.
QList<std::pair<int, int>> sheetsDown(const QImage& picture)
{
    // The comparison below is exact, alpha included: qRgb() sets it to 255, as an opaque picture
    // has it.
    const QRgb grey = qRgb(0xa0, 0xa0, 0xa4);
    QList<std::pair<int, int>> sheets;
    const int x = picture.width() / 2;
    for (int y = 0; y < picture.height(); ++y) {
        const bool paper = picture.pixel(x, y) != grey;
        // Ranges include both ends. Paper in rows 10 to 12 and 14, with grey in row 13, gives {10,
        // 12} and {14, 14}.
        if (paper && (sheets.isEmpty() || sheets.last().second != y - 1))
            sheets.append({y, y});
        else if (paper)
            sheets.last().second = y;
    }
    return sheets;
}

// Counts the pixels of the rows from top to bottom, both included, with a grey value under 100.
// Neither white paper nor the preview's grey, about 160, adds to the count.
int darkPixels(const QImage& picture, int top, int bottom)
{
    int dark = 0;
    for (int y = top; y <= bottom; ++y)
        for (int x = 0; x < picture.width(); ++x)
            dark += qGray(picture.pixel(x, y)) < 100;
    return dark;
}

} // namespace

// The timesheet's window: the preview shows the pages the PDF has, and "Tisk…" loads the print
// module only when pressed, or says why it cannot.
class TestTimesheetWindow : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test calls init() and cleanup() around every row of a data table too, so rows share no
    // records, settings or messages.
    void init();
    void cleanup();

    void previewShowsThePages_data();
    void previewShowsThePages();
    void zoomKeepsTheMiddle();
    void printDialogComesFromTheModule();
    void printsTheChosenPages_data();
    void printsTheChosenPages();
    void unusableModuleIsSaid_data();
    void unusableModuleIsSaid();

private:
    // March 2026 with `shifts` records on each day: one page with one, two with three.
    Timesheet march(int shifts);
    frmVykaz& open(const Timesheet& sheet, const QString& module = QStringLiteral(PRINT_MODULE));
    static QScrollArea& preview(frmVykaz& window);
    static void press(frmVykaz& window, const char* button);

    // Declared before m_overview and therefore destroyed after it: the windows under m_overview
    // are given this environment's platform.
    std::unique_ptr<TestEnvironment> m_env;
    std::unique_ptr<QWidget> m_overview;
};

void TestTimesheetWindow::init()
{
    m_env = std::make_unique<TestEnvironment>();
    // A date after March 2026, so the month under test is already over.
    m_env->platform.setNow(QStringLiteral("20.05.2026 10:00:00"));
    testStore().save(Keys::DPD, QStringLiteral("08:30:00"));
    m_overview = std::make_unique<QWidget>();
}

void TestTimesheetWindow::cleanup()
{
    // Deletes the windows opened as children of this widget while the platform they were given
    // still exists.
    m_overview.reset();
    m_env.reset();
}

// Accepts at most three shifts, as the list holds three pairs of times: 07:30-16:00, 17:00-18:00
// and 19:00-20:00. march(3) stores 31 × 3 = 93 records.
Timesheet TestTimesheetWindow::march(int shifts)
{
    const QStringList times{"07:30", "16:00", "17:00", "18:00", "19:00", "20:00"};
    QList<AttendanceRecord> records;
    for (int day = 1; day <= 31; ++day)
        for (int shift = 0; shift < shifts; ++shift)
            records << workday(QStringLiteral("%1.03.2026").arg(day, 2, 10, QLatin1Char('0')),
                               times[2 * shift], times[2 * shift + 1]);
    // The records must be stored before the source is asked for the sheet, which it builds from
    // the database.
    store(records);
    const MonthSource source(testDatabase(), testStore(), m_env->platform, m_env->platform);
    const auto sheet = source.timesheet(MonthSelection(3, 2026), source.rules(),
                                        Timesheet::Header{QStringLiteral("Jana Nováková"), {}, {}});
    Q_ASSERT(sheet.ok());
    return sheet.value;
}

// The window becomes a child of m_overview, which deletes it in cleanup(), so the reference must
// not be kept beyond the test. The wait gives the window its real size before tests measure it;
// its result is not checked.
frmVykaz& TestTimesheetWindow::open(const Timesheet& sheet, const QString& module)
{
    auto* window = new frmVykaz(sheet, m_env->platform, module, m_overview.get());
    window->show();
    [[maybe_unused]] const bool exposed = QTest::qWaitForWindowExposed(window);
    return *window;
}

QScrollArea& TestTimesheetWindow::preview(frmVykaz& window)
{
    auto* shown = window.findChild<QScrollArea*>(QStringLiteral("nahledVykazu"));
    Q_ASSERT(shown && shown->widget());
    return *shown;
}

// click() runs the button's handler before it returns. A modal dialog opened there holds this call
// until it is closed, so results collected by a dialog handler can be read right after press().
void TestTimesheetWindow::press(frmVykaz& window, const char* button)
{
    auto* pressed = window.findChild<QPushButton*>(QLatin1String(button));
    Q_ASSERT(pressed);
    pressed->click();
}

void TestTimesheetWindow::previewShowsThePages_data()
{
    QTest::addColumn<int>("shifts");
    QTest::addColumn<int>("pages");
    QTest::newRow("a month on one page") << 1 << 1;
    // Worked every day: the law's findings of each week take a third page.
    QTest::newRow("three records a day on three pages") << 3 << 3;
}

void TestTimesheetWindow::previewShowsThePages()
{
    QFETCH(int, shifts);
    QFETCH(int, pages);
    const Timesheet sheet = march(shifts);
    const QString pdf = m_env->path(QStringLiteral("výkaz.pdf"));
    // A result that tests as false means the PDF was written. The file then serves as the
    // reference for both the page count and the words of the preview.
    QVERIFY(!TimesheetPage::writePdf(pdf, sheet));
    QCOMPARE(pdfPages(pdf).size(), pages);

    frmVykaz& window = open(sheet);
    QScrollArea& shown = preview(window);
    QCOMPARE(shown.accessibleName(), QStringLiteral("Náhled výkazu Březen 2026"));
    // A screen reader gets the pages as text, word for word what the PDF carries.
    QAccessibleInterface* read = QAccessible::queryAccessibleInterface(&shown);
    QAccessibleTextInterface* text = read->textInterface();
    QVERIFY(text);
    QVERIFY(read->state().readOnly);
    // Compares words and not lines, because pdftotext's -layout fills gaps with spaces that the
    // accessible text need not have.
    const auto words = [](const QString& lines) {
        return lines.split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts);
    };
    QCOMPARE(words(text->text(0, text->characterCount())), words(pdfPages(pdf).join(u'\n')));
    // Grabs the whole content widget, including sheets scrolled out of view, which a grab of the
    // scroll area would cut off.
    const QImage picture = shown.widget()->grab().toImage();
    const auto sheets = sheetsDown(picture);
    QCOMPARE(sheets.size(), pages);
    // Upright sheets, each written on.
    for (const auto& [top, bottom] : sheets) {
        // The picture's width is at least that of a sheet, so a stretch taller than it is upright,
        // and two sheets that ran together would fail the count above.
        QVERIFY(bottom - top > picture.width());
        QVERIFY2(darkPixels(picture, top, bottom) > 2000, "an empty sheet");
    }
}

void TestTimesheetWindow::zoomKeepsTheMiddle()
{
    frmVykaz& window = open(march(3));
    QScrollArea& shown = preview(window);
    QWidget& sheets = *shown.widget();
    // Fitted to the width at first: nothing to scroll across.
    QCOMPARE(sheets.width(), shown.viewport()->width());
    QCOMPARE(shown.horizontalScrollBar()->maximum(), 0);
    const int fitted = sheets.width();

    shown.verticalScrollBar()->setValue(shown.verticalScrollBar()->maximum() / 2);
    // The point under the middle of the view, as a fraction of the sheets, which stays comparable
    // at any zoom. With a scroll value of 500, a view 600 high and sheets 1600 high it is (500 +
    // 300) / 1600 = 0.5. Across it is 0.5, as the fitted sheets fill the view.
    const QPointF middle(
        0.5, double(shown.verticalScrollBar()->value() + shown.viewport()->height() / 2) /
                 sheets.height());
    for (int step = 0; step < 3; ++step)
        press(window, "cmdPriblizit");
    // Each press enlarges by a tenth, and 1.1 × 1.1 × 1.1 = 1.331. The few pixels allowed take up
    // rounding: 800 becomes about 1065.
    QVERIFY(std::abs(sheets.width() - fitted * 1.331) < 3);
    const QPointF zoomed(
        double(shown.horizontalScrollBar()->value() + shown.viewport()->width() / 2) /
            sheets.width(),
        double(shown.verticalScrollBar()->value() + shown.viewport()->height() / 2) /
            sheets.height());
    // manhattanLength() adds the shifts across and down, so together they must stay under one
    // hundredth of the sheets' size.
    QVERIFY2((zoomed - middle).manhattanLength() < 0.01, "the middle moved");

    // Smaller than the view: the sheets stand in its middle, and stay there as it is resized.
    for (int step = 0; step < 6; ++step)
        press(window, "cmdOddalit");
    QVERIFY(sheets.width() < fitted);
    window.resize(window.width() + 100, window.height());
    // The layout may follow the resize only after events are processed, so the position is polled.
    // The width checked next shows that a resize does not bring back the fit to the width.
    QTRY_COMPARE(sheets.x(), (shown.viewport()->width() - sheets.width()) / 2);
    QVERIFY(sheets.width() < fitted);
}

void TestTimesheetWindow::printDialogComesFromTheModule()
{
    frmVykaz& window = open(march(1));
    // Test slots run in the order they are declared, so this must stay ahead of the other tests
    // that press "cmdTisk". It also shows that the preview and writePdf(), used by earlier tests,
    // do not load the library.
    QVERIFY2(!printSupportLoaded(), "printer support loaded before printing");
    QString title;
    QString name;
    // Registered first, since press() comes back only once the dialog is closed; reject() closes
    // it without printing.
    whenModalShows("QPrintDialog", [&](QDialog& dialog) {
        title = dialog.windowTitle();
        name = dialog.objectName();
        dialog.reject();
    });
    press(window, "cmdTisk");
    QCOMPARE(title, QStringLiteral("Tisk výkazu"));
    QCOMPARE(name, QStringLiteral("dlgTisk"));
    QVERIFY(printSupportLoaded());
    // Cancelled: nothing to say.
    QCOMPARE(m_env->platform.messageTexts(), QStringList());
}

void TestTimesheetWindow::printsTheChosenPages_data()
{
    QTest::addColumn<int>("from"); // 0 for every page
    QTest::addColumn<int>("to");
    QTest::addColumn<QStringList>("footers");
    QTest::newRow("every page") << 0 << 0
                                << QStringList{"Březen 2026 · strana 1", "Březen 2026 · strana 2",
                                               "Březen 2026 · strana 3"};
    // The page keeps its number from the whole timesheet: printed alone, it still says 2.
    QTest::newRow("the second page alone") << 2 << 2 << QStringList{"Březen 2026 · strana 2"};
}

void TestTimesheetWindow::printsTheChosenPages()
{
    QFETCH(int, from);
    QFETCH(int, to);
    QFETCH(QStringList, footers);
    frmVykaz& window = open(march(3));
    const QString printed = m_env->path(QStringLiteral("vytištěno.pdf"));
    QString offered;
    // The dialog's own "print to file", so that no printer of the machine prints anything.
    whenModalShows("QPrintDialog", [&](QDialog& dialog) {
        // These are object names inside Qt's own print dialog. If they are not found the dialog is
        // rejected, so the test fails on the empty offered name and does not hang in press().
        auto* printers = dialog.findChild<QComboBox*>(QStringLiteral("printers"));
        auto* file = dialog.findChild<QLineEdit*>(QStringLiteral("filename"));
        if (!printers || !file)
            return dialog.reject();
        // The last entry is the one that prints to a file. The name it offers has to be read
        // before the test's own path replaces it.
        printers->setCurrentIndex(printers->count() - 1);
        offered = QFileInfo(file->text()).fileName();
        file->setText(printed);
        if (from > 0) {
            dialog.findChild<QRadioButton*>(QStringLiteral("printRange"))->setChecked(true);
            dialog.findChild<QSpinBox*>(QStringLiteral("from"))->setValue(from);
            dialog.findChild<QSpinBox*>(QStringLiteral("to"))->setValue(to);
        }
        dialog.accept();
    });
    press(window, "cmdTisk");
    QCOMPARE(m_env->platform.messageTexts(), QStringList());
    // The name the preview's "Uložit jako PDF…" offers too.
    QCOMPARE(offered, QStringLiteral("vykaz-2026-03.pdf"));
    QString saved;
    whenDialogShows([&saved](QFileDialog& dialog) {
        // value(0) gives an empty string when nothing is selected, which then fails the
        // comparison.
        saved = QFileInfo(dialog.selectedFiles().value(0)).fileName();
        dialog.reject();
    });
    press(window, "cmdUlozitPdf");
    QCOMPARE(saved, offered);
    const QStringList pages = pdfPages(printed);
    QCOMPARE(pages.size(), footers.size());
    // simplified() reduces the spacing of the layout to single spaces and trims the end, so the
    // footer can be matched as the last words of the page.
    for (qsizetype i = 0; i < pages.size(); ++i)
        QVERIFY2(pages[i].simplified().endsWith(footers[i]), qPrintable(pages[i]));
    // Footers alone would also pass on otherwise blank pages, so a time of arrival is looked for
    // as well.
    QVERIFY(pages.first().contains(QStringLiteral("07:30")));
}

void TestTimesheetWindow::unusableModuleIsSaid_data()
{
    QTest::addColumn<QString>("module"); // "" for a file that is not there
    QTest::addColumn<QString>("reason");
    QTest::newRow("missing") << QString() << QStringLiteral("chybí");
    QTest::newRow("not a library") << QStringLiteral("ELF? no") << QStringLiteral("nelze načíst");
    // A real library that loads but lacks the module's function gives the same reason as a file
    // that is no library.
    QTest::newRow("a library without the call")
        << QLibraryInfo::path(QLibraryInfo::LibrariesPath) + QStringLiteral("/libQt6Core.so.6")
        << QStringLiteral("nelze načíst");
}

void TestTimesheetWindow::unusableModuleIsSaid()
{
    QFETCH(QString, module);
    QFETCH(QString, reason);
    QString path = m_env->path(QStringLiteral("program/tikovec-print.so"));
    // The column means one of three things: an absolute path is used as it is, other text becomes
    // the contents of a file at the default path, and an empty one leaves that file uncreated.
    if (module.startsWith(u'/')) {
        path = module;
    } else if (!module.isEmpty()) {
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly) && file.write(module.toUtf8()) > 0);
    }
    frmVykaz& window = open(march(1), path);
    press(window, "cmdTisk");
    QCOMPARE(m_env->platform.boxes.size(), 1);
    const FakePlatform::Box box = m_env->platform.boxes.first();
    // The two-argument arg() fills both places in one pass, so a percent sign in the path is not
    // taken for a place to fill.
    QCOMPARE(box.text, QStringLiteral("Výkaz nelze vytisknout: modul tisku %1 %2.\nTlačítkem "
                                      "„Uložit jako PDF…“ výkaz uložíte i tak a vytisknete ho "
                                      "jiným programem.")
                           .arg(path, reason));
    QCOMPARE(box.title, QStringLiteral("Výkaz pracovní doby :"));
    QCOMPARE(box.style, 48);
    // The window stays and still saves.
    QVERIFY(window.isVisible());
    // Saving does not depend on the print module, so the way out that the message offers has to
    // work.
    QVERIFY(window.saveAs(m_env->path(QStringLiteral("výkaz.pdf"))));
}

QTEST_MAIN(TestTimesheetWindow)
#include "tst_timesheetwindow.moc"
