/*
 * Builds one long text from what the month window shows and what the program writes on the command
 * line, then compares it with a kept text for each row of the data table. The database, settings
 * and fake clock are set up once and shared by the rows, while the window is built anew for each
 * row. Each view method drives the window through its buttons and menu actions, reads the result
 * back as text and appends the message boxes that came up meanwhile. The order of the calls
 * matters: the CSV view leaves its bytes behind for the command line's export to be compared with,
 * and the month list is still asked for the month's number before the window is closed.
 */
#include "fakedtime.h"
#include "filedialog.h"
#include "overview/frmgraf.h"
#include "overview/frmvykaz.h"
#include "overview/overviewcompanion.h"
#include "overviewcontrols.h"
#include "settings/settingsstore.h"
#include "shiftrecords.h"
#include "testenvironment.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QListWidget>
#include <QProcess>
#include <QTest>
#include <memory>

// Every view of a month at once, held against the texts kept in tests/overview/monthviews/: the
// listing with its totals and figures, the plan's optimum, the picture, the CSV file and the
// timesheet, from the window and from the command line. A change to how a month is read that
// moves any of them shows here as a difference to look at.
class TestMonthViews : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();

    void everyViewOfTheMonth_data();
    void everyViewOfTheMonth();

private:
    // The month chosen as the user does: the year picked, the label picked (or typed and
    // listed with "Načtení").
    void choose(frmHodinyDTB& window, const QString& month, const QString& year);
    QString listedViews(frmHodinyDTB& window);
    QString pictureViews(frmHodinyDTB& window);
    QString csvView(frmHodinyDTB& window, const QString& slug);
    QString timesheetView(frmHodinyDTB& window);
    QString commandLineViews(const QString& slug, const QString& month, const QString& year);
    QString boxes();
    // The program run from its folder beside pd.mdb, on the clock of the window's tests.
    QProcess::ExitStatus runProgram(const QStringList& arguments, int& code, QString& out);

    // The order of these three matters: the companion holds on to the main widget and the
    // environment's platform, and members are destroyed from the last to the first, so the
    // companion goes before what it was built on.
    std::unique_ptr<TestEnvironment> m_env;
    std::unique_ptr<QWidget> m_main;
    std::unique_ptr<OverviewCompanion> m_companion;
    QByteArray m_windowCsv; // the file the window's export wrote
};

namespace {

// Both clocks are set from this day, the fake platform's in initTestCase() and the started
// program's in runProgram(). Moving it changes what counts as past and as still to come, and with
// it the kept texts.
const QDate today(2026, 4, 15);

// One set of records serves all the rows, so a record added for one month also shows in that
// month's "every year" row. A departure earlier than the arrival, as in 22:00 to 06:00, means the
// shift ends the next day.
QList<AttendanceRecord> records()
{
    using T = QTime;
    QList<AttendanceRecord> all{
        shift({2002, 3, 5}, T(7, 32), T(16, 10), 8),
        shift({2025, 3, 3}, T(8, 0), T(16, 30)),
        shift({2026, 1, 5}, T(7, 0), T(15, 30)),
        shift({2026, 1, 6}, T(7, 0), T(17, 0), 60),
        // Night work, over midnight into a Saturday and over the month's end into March.
        shift({2026, 2, 27}, T(22, 0), T(6, 0), 30),
        shift({2026, 2, 28}, T(22, 0), T(6, 0)),
        shift({2026, 3, 2}, T(7, 30), T(16, 0)),
        shift({2026, 3, 3}, T(7, 30), T(16, 30), 30),
        shift({2026, 3, 7}, T(9, 0), T(13, 0)),
        shift({2026, 4, 1}, T(7, 0), T(15, 30)),
        shift({2026, 4, 2}, T(7, 0), T(16, 0), 30),
        // Good Friday.
        shift({2026, 4, 3}, T(8, 0), T(12, 0)),
        shift({2026, 4, 13}, T(7, 0), T(15, 30)),
        shift({2026, 4, 15}, T(6, 0), T(9, 0)),
    };
    // A record whose date was corrected into April keeps its March label.
    AttendanceRecord moved = shift({2026, 4, 1}, T(12, 0), T(14, 0));
    // The label is overwritten after the record is made, so that label and date disagree: labelled
    // March, dated 1 April 2026.
    moved.polMes = NazvyMesicu(3);
    all << moved;
    AttendanceRecord damaged = shift({2026, 1, 7}, T(7, 0), T(8, 0));
    // 1e300 is a valid double but far too large for a length of work, so this record counts among
    // the unreadable ones and brings up the notice that listedViews() looks for.
    damaged.polDpd = Datum(1e300);
    all << damaged;
    // June of many years: more lines than the listing's first part holds.
    for (int year = 2000; year <= 2025; ++year)
        for (int day = 1; day <= 20; ++day)
            all << shift({year, 6, day}, T(7, day % 3), T(15, 30 + day % 7), day % 5 - 2);
    // The loop above adds 26 years of 20 days, 520 records. The remainders vary the minutes and
    // the overtime: day 5 runs from 07:02 to 15:35 with an overtime of -2, so negative overtime is
    // summed too.
    return all;
}

// The 510 minutes equal the 08:30 saved under DPD in initTestCase(). Around today, 15 April 2026,
// one absence lies on the day before and one on the 20th. In June one falls on a day that has a
// record, 10 June 2010, and one on a day without, 25 June 2025.
QList<Absence> absences()
{
    QList<Absence> all{
        absence({2026, 3, 4}, QStringLiteral("Dovolená"), 510, true),
        absence({2026, 3, 5}, QStringLiteral("Lékař"), 120, false),
        absence({2026, 4, 14}, QStringLiteral("Nemoc"), 510, true),
        absence({2026, 4, 20}, QStringLiteral("Dovolená"), 510, true),
        absence({2026, 5, 4}, QStringLiteral("Dovolená"), 510, true),
        absence({2010, 6, 10}, QStringLiteral("Jiná"), 240, false),
        absence({2025, 6, 25}, QStringLiteral("Náhradní volno"), 510, true),
    };
    // Chosen by position: index 1 is the absence of 5 March 2026. An absence inserted before it
    // would take over this note.
    all[1].polPoz = QStringLiteral("zubař");
    return all;
}

// Writes the sheet out field by field, without drawing it, so that a difference points at the
// value that changed. Parts without content leave no line: a day without work has no line of
// breaks and hours, and a day without records or absences is just its heading.
QString timesheetText(const Timesheet& sheet)
{
    QString text = QStringLiteral("%1 | %2 | %3 | %4 | %5\n")
                       .arg(sheet.period, sheet.header.person, sheet.header.employer,
                            sheet.header.personalNumber, sheet.printedOn.toString(Qt::ISODate));
    for (const Timesheet::Day& day : sheet.days) {
        text += QStringLiteral("%1 %2%3%4\n")
                    .arg(day.date.toString(QStringLiteral("dd.MM.yyyy")), day.weekday,
                         day.holiday.isEmpty() ? QString() : u' ' + day.holiday,
                         day.restDay ? QStringLiteral(" (volno)") : QString());
        for (const Timesheet::Line& line : day.records)
            text += QStringLiteral("    %1 | %2\n").arg(line.arrival, line.departure);
        if (!day.work.isEmpty())
            text += QStringLiteral("    přestávky %1 | odpracováno %2 | přesčas %3 | noční %4\n")
                        .arg(day.breaks, day.work, day.overtime, day.night);
        for (const QString& absence : day.absences)
            text += QStringLiteral("    %1\n").arg(absence);
    }
    for (const auto& [caption, value] : sheet.summary())
        text += QStringLiteral("%1: %2\n").arg(caption, value);
    text += sheet.warningsTitle() + u'\n';
    for (const QString& line : sheet.warnings())
        text += QStringLiteral("    %1\n").arg(line);
    return text;
}

// The folder is a string literal set when the test is built, so the kept texts are found whatever
// directory the test is started from.
QString expectedPath(const QString& slug)
{
    return QStringLiteral(MONTH_VIEWS_DIR "/%1.txt").arg(slug);
}

} // namespace

// Runs once, before the first row. The environment is made first because the store, the database
// and the paths used below depend on it. The settings and records stay as they are from row to
// row, so changing one value here can move several kept texts.
void TestMonthViews::initTestCase()
{
    m_env = std::make_unique<TestEnvironment>();
    m_env->platform.setNow(today.toString(QStringLiteral("dd.MM.yyyy")) +
                           QStringLiteral(" 10:00:00"));
    // Points the home folder into the test's own environment, away from the files of whoever runs
    // the test. csvView() saves its export there, so the folder has to exist as well.
    qputenv("HOME", m_env->path(QStringLiteral("home")).toLocal8Bit());
    QVERIFY(QDir().mkpath(m_env->path(QStringLiteral("home"))));
    SettingsStore& settings = testStore();
    settings.save(Keys::DPD, QStringLiteral("08:30:00"));
    settings.save(Keys::SAL, QStringLiteral("01.2026"));
    settings.save(Keys::ZAM, QStringLiteral("Jana Nováková"));
    settings.save(Keys::PDC, QStringLiteral("170:00"));
    settings.save(Keys::PRC, QStringLiteral("05:00"));
    settings.save(Keys::MES, QStringLiteral("04"));
    QVERIFY(testDatabase().appendAll(records()).ok());
    QVERIFY(testDatabase().appendAbsences(absences()).ok());
    // The program is put into the platform's program folder because runProgram() starts it from
    // there. QFile::copy() does not overwrite, so a copy already in place would fail the setup.
    QVERIFY(QFile::copy(QStringLiteral(TIKOVEC_PROGRAM),
                        m_env->platform.programPath + QStringLiteral("/tikovec")));
}

// By now cleanup() has dropped the last row's companion, which was using this environment's
// platform.
void TestMonthViews::cleanupTestCase()
{
    m_env.reset();
}

// Runs before each row. Emptying the boxes keeps a message left by one row out of the next row's
// text, and a new companion means that each row starts from a newly opened window.
void TestMonthViews::init()
{
    m_env->platform.boxes.clear();
    m_main = std::make_unique<QWidget>();
    m_companion = std::make_unique<OverviewCompanion>(*m_main, testStore(), testDatabase(),
                                                      m_env->platform, m_env->platform, QString());
}

// The companion was built on a reference to the main widget, so it has to go first.
void TestMonthViews::cleanup()
{
    m_companion.reset();
    m_main.reset();
}

// The month has to match an entry of the window's month list exactly, or it is handled as typed
// text. "Všechny roky" is also compared literally in commandLineViews(), so its spelling must be
// the same in both places. The slug names the kept text as well as the files written on the way,
// so each row needs its own.
void TestMonthViews::everyViewOfTheMonth_data()
{
    QTest::addColumn<QString>("month"); // the label picked, or a text typed
    QTest::addColumn<QString>("year");
    QTest::addColumn<QString>("slug"); // the file of the texts expected
    QTest::newRow("March 2026: absences, a Saturday, a record moved into April") << "03 Březen"
                                                                                 << "2026"
                                                                                 << "brezen-2026";
    QTest::newRow("April 2026, running today: a holiday worked, absences before and after today")
        << "04 Duben"
        << "2026"
        << "duben-2026";
    QTest::newRow("February 2026: nights over midnight and over the month's end") << "02 Únor"
                                                                                  << "2026"
                                                                                  << "unor-2026";
    QTest::newRow("January 2026 with an unreadable record") << "01 Leden"
                                                            << "2026"
                                                            << "leden-2026";
    QTest::newRow("March of every year") << "03 Březen"
                                         << "Všechny roky"
                                         << "brezen-vsechny";
    QTest::newRow("March 2002, a year long past") << "03 Březen"
                                                  << "2002"
                                                  << "brezen-2002";
    QTest::newRow("May 2026 still to come, an absence alone") << "05 Květen"
                                                              << "2026"
                                                              << "kveten-2026";
    // The data above has neither a record nor an absence in July, so this row shows what each view
    // says about nothing.
    QTest::newRow("July 2026, an empty month") << "07 Červenec"
                                               << "2026"
                                               << "cervenec-2026";
    QTest::newRow("June of every year, more lines than the first part") << "06 Červen"
                                                                        << "Všechny roky"
                                                                        << "cerven-vsechny";
    // This text is not in the month list, so choose() types it and clicks the button, and
    // commandLineViews() adds nothing because there is no number to pass.
    QTest::newRow("a typed text that names no month") << "Měsíce"
                                                      << "2026"
                                                      << "zadny-mesic";
}

void TestMonthViews::everyViewOfTheMonth()
{
    QFETCH(QString, month);
    QFETCH(QString, year);
    QFETCH(QString, slug);
    m_companion->open();
    frmHodinyDTB& window = *m_companion->window();
    // Waits for the listing shown on opening to finish before anything is chosen. QTRY_VERIFY runs
    // the event loop while it waits.
    QTRY_VERIFY(window.listingComplete());
    choose(window, month, year);

    QString views = listedViews(window);
    views += pictureViews(window);
    views += QStringLiteral("== CSV\n") + csvView(window, slug);
    views += timesheetView(window);
    views += commandLineViews(slug, month, year);
    window.close();

    QFile expected(expectedPath(slug));
    // A kept text that cannot be opened counts as empty. The views always contain their headings,
    // so such a row fails and leaves its text beside the test, which is also how the text for a
    // new row can be obtained.
    const QString wanted =
        expected.open(QIODevice::ReadOnly) ? QString::fromUtf8(expected.readAll()) : QString();
    if (views != wanted) {
        // Beside the test, to compare with the kept one.
        QFile actual(QStringLiteral("%1.txt").arg(slug));
        QVERIFY(actual.open(QIODevice::WriteOnly | QIODevice::Truncate));
        actual.write(views.toUtf8());
        QFAIL(qPrintable(QStringLiteral("the views differ from %1; what they show now is in %2")
                             .arg(expectedPath(slug), QFileInfo(actual).absoluteFilePath())));
    }
}

// Returns void because QTRY_VERIFY leaves the function with a plain return when it fails. The year
// comes first, and its listing is waited for before the month is touched, so the final wait is
// about the month chosen and not about the year.
void TestMonthViews::choose(frmHodinyDTB& window, const QString& month, const QString& year)
{
    QTRY_VERIFY(years(window)->findText(QStringLiteral("2002")) >= 0);
    chooseYear(window, year);
    QTRY_VERIFY(window.listingComplete());
    // The local variable hides the helper of the same name, even within its own initialiser, hence
    // the leading "::".
    QComboBox* months = ::months(window);
    const int index = months->findText(month);
    if (index >= 0) {
        months->setCurrentIndex(index);
        // Setting the index from code does not emit activated(), which Qt sends only for a choice
        // made by the user, so the test emits it itself.
        emit months->activated(index);
    } else {
        months->setCurrentText(month);
        cmdT(window, 0)->click();
    }
    QTRY_VERIFY(window.listingComplete());
}

// Reads the labels as they stand, so the listing must be complete before the call. DPDC and DPRC
// come from the settings store and not from the window; initTestCase() saves neither.
QString TestMonthViews::listedViews(frmHodinyDTB& window)
{
    QString text = QStringLiteral("== Výpis\n") + listing(window)->toPlainText();
    text += QStringLiteral("== Součty\n%1 %2\n%3 %4\nDPDC %5, DPRC %6\n")
                .arg(control<QLabel>(window, QStringLiteral("lblPop_7"))->text(),
                     text2(window, 7)->text(),
                     control<QLabel>(window, QStringLiteral("lblPop_8"))->text(),
                     text2(window, 8)->text(), testStore().get(Keys::DPDC),
                     testStore().get(Keys::DPRC));
    auto* unreadable = control<QLabel>(window, QStringLiteral("lblUnreadable"));
    // isHidden() tells whether the label itself was hidden. isVisible() would also depend on its
    // parents being shown.
    if (!unreadable->isHidden())
        text += unreadable->text() + u'\n';
    text += QStringLiteral("== Údaje\n");
    for (const char* name : {"lblOdpracovano", "lblPrescasPrace", "lblNocni", "lblSoboty",
                             "lblSvatky", "lblNepritomnost", "lblFond", "lblSaldo", "lblSaldoOd"}) {
        // Each figure has a caption label of the same name with "_c" added, so lblFond is read
        // together with lblFond_c.
        const QString figure = QLatin1String(name);
        text += QStringLiteral("%1 %2\n").arg(
            control<QLabel>(window, figure + QStringLiteral("_c"))->text(),
            control<QLabel>(window, figure)->text());
    }
    text += control<QLabel>(window, QStringLiteral("lblKontrola"))->text() + u'\n';
    auto* findings = control<QListWidget>(window, QStringLiteral("lstKontrola"));
    for (int i = 0; i < findings->count(); ++i)
        text += QStringLiteral("    %1\n").arg(findings->item(i)->text());
    text += QStringLiteral("== Plán\n");
    // The plan's labels are read only after this click, so they show the optimum and not what
    // stood there before.
    control<QPushButton>(window, QStringLiteral("cmdOptimal"))->click();
    for (int i = 0; i < 4; ++i)
        text += QStringLiteral("%1 %2\n").arg(
            control<QLabel>(window, QStringLiteral("lblNastHod_%1").arg(i))->text(),
            planLabel(window, i)->text());
    return text + boxes();
}

// The charts are compared by their accessible descriptions, which do not depend on fonts or pixels
// as an image would.
QString TestMonthViews::pictureViews(frmHodinyDTB& window)
{
    control<QAction>(window, QStringLiteral("mnuGraf"))->trigger();
    auto* picture = window.findChild<frmGraf*>();
    if (!picture)
        return QStringLiteral("no picture\n");
    // QTRY_VERIFY cannot be used in a function that returns a string. qWaitFor() waits up to 10
    // seconds for both charts, and a timeout becomes a line of the compared text.
    if (!QTest::qWaitFor([picture] { return picture->monthReady() && picture->yearReady(); },
                         10000))
        return QStringLiteral("the picture was not drawn\n");
    const QString text =
        QStringLiteral("== Graf\n%1\n%2\n")
            .arg(picture->findChild<QWidget*>(QStringLiteral("grafMesic"))->accessibleDescription(),
                 picture->findChild<QWidget*>(QStringLiteral("grafRok"))->accessibleDescription());
    picture->close();
    return text + boxes();
}

QString TestMonthViews::csvView(frmHodinyDTB& window, const QString& slug)
{
    const QString path = m_env->path(QStringLiteral("home/%1.csv").arg(slug));
    QString suggested;
    // The handler has to be in place before the action is triggered, because it answers the dialog
    // that the action opens. It notes the suggested name before choosing the test's own path,
    // which would replace it.
    whenDialogShows([&](QFileDialog& dialog) {
        suggested = QFileInfo(dialog.selectedFiles().value(0)).fileName();
        chooseFile(dialog, path);
    });
    control<QAction>(window, QStringLiteral("mnuExportCsv"))->trigger();
    QFile file(path);
    // Keeps the raw bytes for commandLineViews(). If the file cannot be read the member is
    // emptied, so an earlier row's export is never compared by mistake.
    m_windowCsv = file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    // The bytes as a spreadsheet gets them: the byte-order mark and CR LF said in words.
    const QString content =
        QString::fromUtf8(m_windowCsv).replace(QStringLiteral("\r\n"), QStringLiteral("⏎\n"));
    // The mark is looked for in the bytes and not in the decoded text. A line ended by CR LF shows
    // "⏎" at its end and one ended by LF alone does not, so a change of line endings is visible.
    return QStringLiteral("%1%2(nabídnuto: %3)\n")
               .arg(m_windowCsv.startsWith("\xEF\xBB\xBF") ? QStringLiteral("(BOM)") : QString(),
                    content, suggested) +
           boxes();
}

QString TestMonthViews::timesheetView(frmHodinyDTB& window)
{
    control<QAction>(window, QStringLiteral("mnuVykaz"))->trigger();
    QString text = QStringLiteral("== Výkaz\n");
    if (auto* sheet = window.findChild<frmVykaz*>()) {
        text += timesheetText(sheet->sheet());
        // Deleting the sheet at once also takes it out of the window's children. When no sheet
        // opened, the section holds only its heading and the boxes that explain it.
        delete sheet;
    }
    return text + boxes();
}

QString TestMonthViews::commandLineViews(const QString& slug, const QString& month,
                                         const QString& year)
{
    // The list starts with January, so the position plus one is the month's number: "04 Duben" is
    // at 3 and gives 4. A text not in the list gives -1 + 1 = 0 and leaves this section out.
    const int number = months(*m_companion->window())->findText(month) + 1;
    if (number == 0)
        return {};
    QStringList chosen{QStringLiteral("--month"), QString::number(number)};
    if (year != QStringLiteral("Všechny roky"))
        chosen << QStringLiteral("--year") << year;
    QString text = QStringLiteral("== Příkazová řádka\n");
    int code = -1;
    QString out;
    const QString csv = m_env->path(QStringLiteral("%1-cli.csv").arg(slug));
    runProgram(QStringList{QStringLiteral("--export-csv"), csv} + chosen, code, out);
    QFile file(csv);
    const QByteArray written = file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    // An export equal to the window's, byte for byte, is said in a few words. Otherwise its whole
    // content goes into the text, so that the difference can be read there.
    text += QStringLiteral("--export-csv %1, %2\n")
                .arg(code)
                .arg(written == m_windowCsv ? QStringLiteral("soubor jako z okna")
                                            : QString::fromUtf8(written));
    // The timesheet is asked for only with a single year; the rows of every year end here.
    if (year == QStringLiteral("Všechny roky"))
        return text;
    const QString pdf = m_env->path(QStringLiteral("%1.pdf").arg(slug));
    runProgram(QStringList{QStringLiteral("--timesheet"), pdf} + chosen, code, out);
    QProcess reader;
    reader.start(QStringLiteral("pdftotext"),
                 {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
    reader.waitForFinished(20000);
    // simplified() turns each run of spaces and line breaks into one space, so the words and their
    // order are compared but not the spacing of the page.
    text += QStringLiteral("--timesheet %1\n%2\n")
                .arg(code)
                .arg(QString::fromUtf8(reader.readAllStandardOutput()).simplified());
    return text;
}

QProcess::ExitStatus TestMonthViews::runProgram(const QStringList& arguments, int& code,
                                                QString& out)
{
    QProcess process;
    // The same moment as the fake platform's clock, 15 April 2026 at 10:00. With another time the
    // program could disagree with the window about the running month and the day of printing.
    process.setProcessEnvironment(fakedTimeEnvironment(
        today.toString(QStringLiteral("@yyyy-MM-dd")) + QStringLiteral(" 10:00:00")));
    process.setWorkingDirectory(m_env->path(QString()));
    process.start(m_env->platform.programPath + QStringLiteral("/tikovec"), arguments);
    process.waitForFinished(30000);
    code = process.exitCode();
    out = QString::fromUtf8(process.readAllStandardOutput());
    return process.exitStatus();
}

// Takes the boxes out of the platform and leaves it empty, so each view reports only the messages
// raised since the last call.
QString TestMonthViews::boxes()
{
    QString text;
    const QString root = QDir::toNativeSeparators(m_env->path(QString()));
    for (const FakePlatform::Box& box : std::exchange(m_env->platform.boxes, {}))
        text += QStringLiteral("[%1 | %2 | %3]\n")
                    .arg(box.title, QString(box.text).replace(root, QStringLiteral("<root>")))
                    .arg(box.style);
    return text;
}

// Unlike the guiless variant, this main creates the application object that the widgets need.
QTEST_MAIN(TestMonthViews)
#include "tst_monthviews.moc"
