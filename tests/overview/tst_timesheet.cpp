/*
 * Stores records and absences, has MonthSource build the month's timesheet, writes it with
 * TimesheetPage as a PDF and compares the text that the external program pdftotext reads back. The
 * clock and the length of the working day are fixed before each test, because the fund, the
 * overtime and the balance follow from them. The remaining tests cover a PDF that cannot be
 * written and the header details, which are asked for, stored and then printed. pdftotext has to
 * be installed for the tests that read a sheet back.
 */
#include "common/names.h"
#include "overview/monthsource.h"
#include "overview/overviewsettings.h"
#include "overview/timesheetpage.h"
#include "settings/settingsstore.h"
#include "shiftrecords.h"
#include "testenvironment.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTest>
#include <memory>

// The sheet as its reader gets it: the PDF's text read back by pdftotext.
class TestTimesheet : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void monthsReadBack_data();
    void monthsReadBack();
    void failedWriteLeavesNothing();
    void headerAskedWithTheName();

private:
    // The page's lines as pdftotext lays them out, blanks squeezed to one.
    QStringList pdfLines(const QString& path);
    std::unique_ptr<TestEnvironment> env;
};

void TestTimesheet::init()
{
    env = std::make_unique<TestEnvironment>();
    // March and April are over at this date and May is still running, which is what gives the May
    // row its fund up to today.
    env->platform.setNow(QStringLiteral("20.05.2026 10:00:00"));
    // The expected figures rest on this value: 8:30 less the planned break of 0:30 makes a shift
    // of 8:00, the amount each working day adds to the fund.
    testStore().save(Keys::DPD, QStringLiteral("08:30:00"));
}

void TestTimesheet::cleanup()
{
    env.reset();
}

// A failure comes back as a line of text. The caller then fails to find its expected line and
// prints this one, so the reason shows up in the test's message.
QStringList TestTimesheet::pdfLines(const QString& path)
{
    QProcess reader;
    // -layout keeps the columns of one row on one line, which the whole-line comparison needs, and
    // "-" sends the text to standard output instead of a file.
    reader.start(QStringLiteral("pdftotext"),
                 {QStringLiteral("-layout"), path, QStringLiteral("-")});
    // waitForFinished() is also false when the program could not be started, so a missing
    // pdftotext ends here as well as one that takes over 20 seconds.
    if (!reader.waitForFinished(20000) || reader.exitCode() != 0)
        return {QStringLiteral("pdftotext failed: ") + reader.readAllStandardError()};
    QStringList lines;
    for (QString line : QString::fromUtf8(reader.readAllStandardOutput()).split(u'\n')) {
        // Besides the padding between columns this removes the form feed at the end of a page, so
        // the expected lines can be written with single blanks.
        line = line.simplified();
        if (!line.isEmpty())
            lines << line;
    }
    return lines;
}

// The balance is work plus absences less the fund. In the row with absences that is 6:00 + 18:00 -
// 176:00 = -152:00, where 18:00 is two whole days of 8:00 and 2:00 at the doctor's.
void TestTimesheet::monthsReadBack_data()
{
    QTest::addColumn<QList<AttendanceRecord>>("records");
    QTest::addColumn<QList<Absence>>("absences");
    // A month of 2026. Its fund counts the weekdays that are not holidays: April has 22 weekdays,
    // less Good Friday and Easter Monday leaves 20, and 20 times 8:00 is 160:00.
    QTest::addColumn<int>("month");
    // Each must be a line of the sheet, whole.
    QTest::addColumn<QStringList>("lines");

    // The third shift lies in March 2025 and must stay out: the total of 17:30 is 8:00 and 9:30
    // alone. The 60 given for 3 March does not reach the sheet, which works out 1:30 from 9:30
    // less 8:00.
    const QList<AttendanceRecord> march{shift({2026, 3, 2}, {7, 30}, {16, 0}),
                                        shift({2026, 3, 3}, {7, 0}, {17, 0}, 60),
                                        shift({2025, 3, 2}, {7, 0}, {12, 0})};
    // DPD 8:30 less the planned break: a shift of 8:00, and a day over 6 hours takes the break.
    QTest::newRow("plain month")
        << march << QList<Absence>{} << 3
        << QStringList{
               "Výkaz pracovní doby",
               "Zaměstnanec: Jana Nováková Období: Březen 2026",
               "Den Příchod Odchod Přestávky Odpracováno Přesčas Noční Nepřítomnost, svátek",
               "01.03. Ne",
               "02.03. Po 07:30 16:00 0:30 (plán) 8:00 0:00",
               "03.03. Út 07:00 17:00 0:30 (plán) 9:30 1:30",
               "31.03. Út",
               "Odpracováno: 17:30 Svátky: 0:00",
               "Přesčas: 1:30 Nepřítomnost celkem: 0:00",
               "Noční práce (22:00–06:00): 0:00 Fond pracovní doby: 176:00",
               "Soboty a neděle: 0:00 Saldo měsíce: -158:30",
               "Bez upozornění",
               "Podpis zaměstnance Podpis vedoucího",
               "Datum: ____________________ Datum: ____________________"};
    // The assumed break lies after six hours of work, at 04:00: no night work.
    QTest::newRow("night shift")
        << QList<AttendanceRecord>{shift({2026, 3, 12}, {22, 0}, {6, 0})} << QList<Absence>{} << 3
        << QStringList{"12.03. Čt 22:00 06:00 (13.03.) 0:30 (plán) 7:30 0:00 7:30",
                       "Noční práce (22:00–06:00): 7:30 Fond pracovní doby: 176:00"};
    // A shift belongs to the day it starts on. The one from 31 March counts in March with all its
    // 7:30, although most of it falls on 1 April, and the shift that starts on 1 April adds
    // nothing.
    QTest::newRow("over midnight into the next month")
        << QList<AttendanceRecord>{shift({2026, 3, 31}, {22, 0}, {6, 0}),
                                   shift({2026, 4, 1}, {14, 0}, {22, 30})}
        << QList<Absence>{} << 3
        << QStringList{"30.03. Po", "31.03. Út 22:00 06:00 (01.04.) 0:30 (plán) 7:30 0:00 7:30",
                       "Odpracováno: 7:30 Svátky: 0:00"};
    // Holidays by the act's names; a Saturday's 4:00 is all beyond the shift.
    QTest::newRow("holiday month")
        << QList<AttendanceRecord>{shift({2026, 4, 1}, {14, 0}, {22, 30}),
                                   shift({2026, 4, 3}, {8, 0}, {10, 0}),
                                   shift({2026, 4, 4}, {8, 0}, {12, 0})}
        << QList<Absence>{} << 4
        << QStringList{"01.04. St 14:00 22:30 0:30 (plán) 8:00 0:00 0:30",
                       "03.04. Pá 08:00 10:00 0:00 2:00 2:00 Velký pátek",
                       "04.04. So 08:00 12:00 0:00 4:00 4:00",
                       "06.04. Po Velikonoční pondělí",
                       "Odpracováno: 14:00 Svátky: 2:00",
                       "Přesčas: 6:00 Nepřítomnost celkem: 0:00",
                       "Noční práce (22:00–06:00): 0:30 Fond pracovní doby: 160:00",
                       "Soboty a neděle: 4:00 Saldo měsíce: -146:00"};
    // A whole day counts the shift, not the DPD it was stored with.
    QTest::newRow("absences of whole days and of hours")
        << QList<AttendanceRecord>{shift({2026, 3, 17}, {7, 0}, {13, 30})}
        << QList<Absence>{absence({2026, 3, 11}, QStringLiteral("Dovolená"), 510, true),
                          absence({2026, 3, 12}, QStringLiteral("Dovolená"), 510, true),
                          absence({2026, 3, 17}, QStringLiteral("Lékař"), 120, false)}
        << 3
        << QStringList{"11.03. St Dovolená 8:00",
                       "12.03. Čt Dovolená 8:00",
                       "17.03. Út 07:00 13:30 0:30 (plán) 6:00 0:00 Lékař 2:00",
                       "Odpracováno: 6:00 Dovolená: 2 dny / 16:00",
                       "Přesčas: 0:00 Lékař: 1 den / 2:00",
                       "Noční práce (22:00–06:00): 0:00 Nepřítomnost celkem: 18:00",
                       "Soboty a neděle: 0:00 Fond pracovní doby: 176:00",
                       "Svátky: 0:00 Saldo měsíce: -152:00"};
    // An empty month still gives a complete sheet, with a row for each day, zero totals and the
    // places for signatures.
    QTest::newRow("no records") << QList<AttendanceRecord>{} << QList<Absence>{} << 2
                                << QStringList{"Zaměstnanec: Jana Nováková Období: Únor 2026",
                                               "01.02. Ne",
                                               "28.02. So",
                                               "Odpracováno: 0:00 Svátky: 0:00",
                                               "Přesčas: 0:00 Nepřítomnost celkem: 0:00",
                                               "Podpis zaměstnance Podpis vedoucího"};
    // The clock stands at 20 May: the fund to today beside the whole month's, and the balance
    // against it (12 working days to the 20th, 1 and 8 May holidays).
    QTest::newRow("a month still running")
        << QList<AttendanceRecord>{shift({2026, 5, 4}, {7, 0}, {15, 30})} << QList<Absence>{} << 5
        << QStringList{"Přesčas: 0:00 Fond pracovní doby: 152:00",
                       "Noční práce (22:00–06:00): 0:00 Fond do 20.05.: 96:00",
                       "08.05. Pá Den vítězství", "Soboty a neděle: 0:00 Saldo měsíce: -88:00"};
}

// Checks the chosen lines of each row's sheet first, then that the calendar itself is complete.
void TestTimesheet::monthsReadBack()
{
    QFETCH(QList<AttendanceRecord>, records);
    QFETCH(QList<Absence>, absences);
    QFETCH(int, month);
    QFETCH(QStringList, lines);
    if (!records.isEmpty())
        QVERIFY(testDatabase().appendAll(records).ok());
    if (!absences.isEmpty())
        QVERIFY(testDatabase().appendAbsences(absences).ok());

    const MonthSource source(testDatabase(), testStore(), env->platform, env->platform);
    // Only the name is given. The employer and the personal number are left empty, so the header
    // line holds just the name and the period.
    const auto sheet = source.timesheet(MonthSelection(month, 2026), source.rules(),
                                        {QStringLiteral("Jana Nováková"), {}, {}});
    QVERIFY2(sheet.ok(), qPrintable(sheet.error));
    const QString path = env->path(QStringLiteral("výkaz.pdf"));
    // writePdf() returns the text of a problem, so an empty optional means success.
    const auto problem = TimesheetPage::writePdf(path, sheet.value);
    QVERIFY2(!problem, qPrintable(problem.value_or(QString())));

    const QStringList read = pdfLines(path);
    for (const QString& line : lines)
        QVERIFY2(read.contains(line),
                 qPrintable(QStringLiteral("no line \"%1\" in:\n%2").arg(line, read.join(u'\n'))));
    // Every calendar day has its row, each once.
    const QDate first(2026, month, 1);
    for (int day = 1; day <= first.daysInMonth(); ++day) {
        // The blank after the date is part of the pattern, and only the start of a line counts.
        // The end of a night shift, such as "(01.04.)" in the middle of a row, is therefore not
        // taken for a row of its own.
        const QString start = QDate(2026, month, day).toString(u"dd.MM. ");
        QCOMPARE(std::count_if(read.begin(), read.end(),
                               [&](const QString& l) { return l.startsWith(start); }),
                 1);
    }
}

// The target folder does not exist, so the write must fail with a message that names the path, and
// it must not create the file.
void TestTimesheet::failedWriteLeavesNothing()
{
    const MonthSource source(testDatabase(), testStore(), env->platform, env->platform);
    const auto sheet = source.timesheet(MonthSelection(3, 2026), source.rules(), {});
    const QString path = env->path(QStringLiteral("missing/výkaz.pdf"));
    const auto problem = TimesheetPage::writePdf(path, sheet.value);
    // Checked first, because the next line reads the message out of the optional.
    QVERIFY(problem);
    QVERIFY(problem->startsWith(QStringLiteral("Soubor %1 nelze zapsat").arg(path)));
    QVERIFY(!QFile::exists(path));
    // No file at all may lie in the environment's folder, which also rules out a temporary or
    // half-written one.
    QCOMPARE(QDir(env->path(QString())).entryList(QDir::Files | QDir::NoDotAndDotDot),
             QStringList());
}

// The employer and the personal number are asked after the name and printed where given; an
// empty answer leaves one out.
void TestTimesheet::headerAskedWithTheName()
{
    // The answers are used in the order of the questions: name, employer, personal number. The
    // blanks around the employer are there to show that they are trimmed before storing.
    env->platform.inputAnswers = {QStringLiteral("Jana Nováková"),
                                  QStringLiteral(" Stavby Brno, s. r. o. "), QString()};
    // The name is the return value, while the employer and the number are read back from the
    // store.
    QCOMPARE(OverviewSettings::askPersonName(testStore(), env->platform),
             std::optional<QString>(QStringLiteral("Jana Nováková")));
    QCOMPARE(testStore().get(Keys::ZAMN), QStringLiteral("Stavby Brno, s. r. o."));
    QCOMPARE(testStore().get(Keys::OSC), QString());
    const MonthSource source(testDatabase(), testStore(), env->platform, env->platform);
    const auto sheet = source.timesheet(MonthSelection(3, 2026), source.rules(),
                                        OverviewSettings::sheetHeader(testStore()));
    const QString path = env->path(QStringLiteral("výkaz.pdf"));
    QVERIFY(!TimesheetPage::writePdf(path, sheet.value));
    QStringList read = pdfLines(path);
    QVERIFY2(read.contains(QStringLiteral("Zaměstnavatel: Stavby Brno, s. r. o.")),
             qPrintable(read.join(u'\n')));
    // Searched for in the whole text, since an empty number must leave out its label too, wherever
    // it would stand.
    QVERIFY(!read.join(u'\n').contains(QStringLiteral("Osobní číslo")));

    // Asked again, the boxes offer what is stored; a number given is printed beside.
    env->platform.inputAnswers = {QStringLiteral("Jana Nováková"),
                                  QStringLiteral("Stavby Brno, s. r. o."), QStringLiteral("0042")};
    // The header for the second sheet is read from the store after this call, so it holds the new
    // number.
    QVERIFY(OverviewSettings::askPersonName(testStore(), env->platform));
    const auto again = source.timesheet(MonthSelection(3, 2026), source.rules(),
                                        OverviewSettings::sheetHeader(testStore()));
    // Written to the same path as before, so the earlier PDF has to be replaced for the new line
    // to be found.
    QVERIFY(!TimesheetPage::writePdf(path, again.value));
    read = pdfLines(path);
    // The number is kept as text, so its leading zeros are printed, and it shares the employer's
    // line.
    QVERIFY2(
        read.contains(QStringLiteral("Zaměstnavatel: Stavby Brno, s. r. o. Osobní číslo: 0042")),
        qPrintable(read.join(u'\n')));
}

QTEST_MAIN(TestTimesheet)
#include "tst_timesheet.moc"
