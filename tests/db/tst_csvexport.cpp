/*
 * Exports a month of attendance to CSV through MonthSource and checks the result both as parsed
 * rows and as raw bytes. Before each test, init() builds a new environment and appends the same
 * six records, so their numbers follow the order of appending. The tests then export through
 * writeMonth() and read the file back, except one that hands its own records straight to
 * MonthCsv::text. The expected figures follow from the arrivals and departures in init(), so
 * changing a record there moves day lines and totals in several tests.
 */
#include "common/names.h"
#include "csvreader.h"
#include "db/sqlitedatabase.h"
#include "overview/monthcsv.h"
#include "overview/monthsource.h"
#include "shiftrecords.h"
#include "testenvironment.h"

#include <QDir>
#include <QFile>
#include <QTest>

#include <memory>

namespace {

using Rows = QList<QStringList>;

// The length is derived from the two times, while the overtime is stored exactly as given. The two
// may therefore disagree, which lets a test show which of them a column is taken from. The ID
// keeps its default, and the database gives the number on append.
AttendanceRecord record(const QString& month, QDate day, const QString& weekday, Datum arrival,
                        Datum departure, Datum overtime)
{
    AttendanceRecord r;
    r.polMes = month;
    r.polDat = Datum::fromDate(day);
    r.polDen = weekday;
    r.polPCas = arrival;
    r.polOCas = departure;
    r.polDpd = departure - arrival;
    r.polPre = overtime;
    return r;
}

// Counts minutes from midnight of the day: 7:32 becomes 452 minutes after it.
Datum at(QDate day, int hours, int minutes)
{
    return Datum::fromDate(day).addMinutes(60.0 * hours + minutes);
}

// The label the records carry in polMes. writeMonth() turns it back into a month number through
// monthOfLabel(), so the stored text and the exported selection stay tied to one constant.
const QString march = QStringLiteral("03 Březen");

// The month of every year or of one, out through the overview's reading with DPD as stored
// (8:30 before anything is).
DatabaseResult<int> writeMonth(AttendanceDatabase& database, const QString& path,
                               const QString& label, std::optional<int> year)
{
    // The result's value is the number of records written, without the header and the total lines.
    // On failure the error carries the text for the user.
    return MonthSource(database, testStore(), TestEnvironment::current().platform,
                       TestEnvironment::current().platform)
        .exportCsv(MonthSelection(monthOfLabel(label), year), path);
}
// The order matters beyond the first row: line() addresses the fields by their index here, from 0
// for the number to 17 for the note. The summary lines use 14 for the shift and 15 for the
// difference.
const QStringList header{"Číslo",
                         "Datum",
                         "Den",
                         "Druh",
                         "Příchod",
                         "Odchod",
                         "Délka",
                         "Přestávky",
                         "Odpracováno",
                         "Přesčas",
                         "Noční",
                         "So a Ne",
                         "Svátek",
                         "Nepřítomnost",
                         "Směna",
                         "Rozdíl",
                         "Odpracováno (min)",
                         "Poznámka"};

// A line of the file from its filled fields, the others empty.
QStringList line(std::initializer_list<std::pair<int, QString>> fields)
{
    // The untouched fields are null strings, which QString compares as equal to the empty fields
    // read from the file. A column index must stay below the header's size.
    QStringList values(header.size());
    for (const auto& [column, value] : fields)
        values[column] = value;
    return values;
}

} // namespace

class TestCsvExport : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup() { m_env.reset(); }

    // QtTest runs a data function once, before init() of its first row. No environment exists at
    // that point, so the rows hold only plain values and never a path or a record number taken
    // from the database.
    void readBack_data();
    void readBack();
    void spreadsheetBytes();
    void monthWithoutRecords();
    void unreadableValueIsNoNumber();
    void failedWriteLeavesNothing_data();
    void failedWriteLeavesNothing();
    void databaseFailureReported();

private:
    std::unique_ptr<TestEnvironment> m_env;
};

void TestCsvExport::init()
{
    m_env = std::make_unique<TestEnvironment>();
    AttendanceDatabase& database = testDatabase();
    const QDate d5(2002, 3, 5), d6(2002, 3, 6), d7(2002, 3, 7), d8(2002, 3, 8);
    const QDate lastYear(2001, 3, 4), april(2002, 4, 2);
    // The numbers come from this order: last year's Sunday is 3 although it is the earliest day,
    // and April takes 5. An export of March therefore jumps from 4 to 6, and one over every year
    // has to begin with 3.
    const QList<AttendanceRecord> records{
        record(march, d5, "Út", at(d5, 7, 32), at(d5, 16, 10), Datum::fromMinutes(8)),
        // POH 8:45 and POH1 0:30: 8:50 of presence loses more than its excess.
        record(march, d6, "St", at(d6, 7, 0), at(d6, 15, 50), Datum::fromMinutes(-10)),
        record(march, lastYear, "Ne", at(lastYear, 8, 0), at(lastYear, 12, 0), Datum()),
        // Typed in the editor: a weekday text with the separator and a quote, times alone.
        record(march, d7, ";\"", Datum::fromTime(7, 0), Datum::fromTime(7, 30), Datum()),
        record(QStringLiteral("04 Duben"), april, "Út", at(april, 8, 0), at(april, 16, 30),
               Datum()),
        // 30 hours of presence: readers take the time of day, 6:00.
        record(march, d8, "Pá", at(d7, 1, 0), at(d8, 7, 0), Datum()),
    };
    for (const AttendanceRecord& r : records)
        QVERIFY(database.append(r).ok());
}

void TestCsvExport::readBack_data()
{
    QTest::addColumn<int>("year");
    QTest::addColumn<Rows>("expected");
    // A Sunday: all of its work is beyond the shift, and it owes nothing.
    const QStringList lastYear{"3",    "2001-03-04", "Ne",   "Záznam", "08:00", "12:00",
                               "4:00", "0:00",       "4:00", "4:00",   "0:00",  "4:00",
                               "0:00", "",           "0:00", "4:00",   "240",   ""};
    // The lengths as stored; the work less the planned break of a day over 6 hours. The
    // record of 30 hours from the 7th takes in the short one of that day, which counts once.
    const Rows thisYear{
        {"1", "2002-03-05", "Út", "Záznam", "07:32", "16:10", "8:38", "0:30", "8:08", "0:08",
         "0:00", "0:00", "0:00", "", "8:00", "0:08", "488", ""},
        {"2", "2002-03-06", "St", "Záznam", "07:00", "15:50", "8:50", "0:30", "8:20", "0:20",
         "0:00", "0:00", "0:00", "", "8:00", "0:20", "500", ""},
        line({{0, "4"},
              {1, "2002-03-07"},
              {2, ";\""},
              {3, "Záznam"},
              {4, "07:00"},
              {5, "07:30"},
              {6, "0:30"}}),
        {"6", "2002-03-08", "Pá", "Záznam", "01:00", "07:00", "6:00", "0:30", "29:30", "21:30",
         "13:00", "0:00", "0:00", "", "8:00", "21:30", "1770", ""},
    };
    // The total length adds the lengths as shown, so the 30 hours enter as 6:00: 8:38 + 8:50 +
    // 0:30 + 6:00 + 4:00 = 27:58. The work counts them in full: 488 + 500 + 1770 + 240 = 2998
    // minutes, or 49:58. Year 0 stands for no year, and such an export has no fund lines.
    QTest::newRow("every year, earlier years first")
        << 0
        << (Rows{header, lastYear} + thisYear +
            Rows{{"Celkem", "", "", "", "", "", "27:58", "1:30", "49:58", "25:58", "13:00", "4:00",
                  "0:00", "0:00", "24:00", "25:58", "2998", ""}});
    // The month still runs on the test's clock (5 March 2002): its fund to today as well.
    QTest::newRow("one year") << 2002
                              << (Rows{header} + thisYear +
                                  Rows{{"Celkem", "", "", "", "", "", "23:58", "1:30", "45:58",
                                        "21:58", "13:00", "0:00", "0:00", "0:00", "24:00", "21:58",
                                        "2758", ""},
                                       line({{0, "Fond"}, {14, "168:00"}}),
                                       line({{0, "Fond do 05.03."}, {14, "24:00"}}),
                                       line({{0, "Saldo měsíce"}, {15, "21:58"}})});
}

void TestCsvExport::readBack()
{
    QFETCH(int, year);
    QFETCH(Rows, expected);
    AttendanceDatabase& database = testDatabase();
    // A file name outside ASCII, so the path's encoding is exercised along with the content.
    const QString path = m_env->path(QStringLiteral("březen.csv"));
    const auto written =
        writeMonth(database, path, march, year ? std::optional<int>(year) : std::nullopt);
    QVERIFY2(written.ok(), qPrintable(written.error));
    // April is left out in both cases, and last year's Sunday counts only when no year is chosen.
    // The short record of the 7th is written and counted although its work columns stay empty.
    QCOMPARE(written.value, 4 + (year ? 0 : 1));
    QString error;
    const Rows rows = readCsvRows(path, &error);
    QVERIFY2(error.isEmpty(), qPrintable(error));
    QCOMPARE(rows, expected);
}

// A damaged file's value no day can have: dashes, and nothing in the total of the stored
// lengths, which stays the overview's; the work still counts from arrival and departure.
void TestCsvExport::unreadableValueIsNoNumber()
{
    const QDate d5(2002, 3, 5), d6(2002, 3, 6);
    AttendanceRecord damaged = record(march, d6, "St", at(d6, 7, 0), at(d6, 8, 0), Datum());
    // Set after record() has derived a proper length, so only the stored length is damaged and the
    // two times stay readable.
    damaged.polDpd = Datum(1e300);
    const QList<AttendanceRecord> records{
        record(march, d5, "Út", at(d5, 7, 32), at(d5, 16, 10), Datum::fromMinutes(8)), damaged};
    // The work is counted from its own input and not from the export, so the same records have to
    // go both here and to MonthCsv::text below.
    WorkInput input;
    for (const AttendanceRecord& r : records)
        input.add(r);
    // A presence of 510 minutes less a break of 30 gives the shift of 480. The second day has 60
    // minutes, too short for a break, and so falls 420 short: -7:00.
    const WorkRules rules{510, 30, WorkRules::holidaysOf(2002, 2002)};
    const WorkMonth work =
        WorkMonth::of(2002, 3, WorkDay::count(input, rules), rules, QDate(2026, 1, 1));
    // Splitting at the line feed leaves the carriage return on each line. Index 0 is the header, 1
    // the good day, 2 the damaged one and 3 the total, whose length is the good day's 8:38 alone
    // while its work is 488 + 60 = 548.
    const QList<QByteArray> lines = MonthCsv::text(records, {}, work, 480, false).split('\n');
    QCOMPARE(lines.value(2),
             QByteArray("0;2002-03-06;St;Záznam;07:00;08:00;--:--;0:00;1:00;0:00;0:00;0:00;0:00;;"
                        "8:00;-7:00;60;\r"));
    QCOMPARE(lines.value(3), QByteArray("Celkem;;;;;;8:38;0:30;9:08;0:08;0:00;0:00;0:00;0:00;"
                                        "16:00;-6:52;548;\r"));
}

// The absences each a line, after the day's records, a whole day counting the shift; the
// Sunday owes nothing; the month past has its fund and its balance.
void TestCsvExport::spreadsheetBytes()
{
    AttendanceDatabase& database = testDatabase();
    // The vacation holds 510 minutes but is a whole day, so it is written as the shift's 8:00 and
    // leaves no difference. The doctor's 90 minutes are taken as they are: 90 - 480 gives -6:30.
    Absence vacation = absence({2001, 3, 5}, QStringLiteral("Dovolená"), 510, true);
    Absence doctor = absence({2001, 3, 6}, QStringLiteral("Lékař"), 90, false);
    doctor.polPoz = QStringLiteral("zubař; kontrola");
    QVERIFY(database.appendAbsences({vacation, doctor}).ok());
    const QString path = m_env->path(QStringLiteral("out.csv"));
    QVERIFY(writeMonth(database, path, NazvyMesicu(3), 2001).ok());
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    // Compared byte for byte because a CSV reader would hide what matters here: the UTF-8 mark at
    // the start, the CRLF ends and the quotes around a note that contains the separator. The
    // balance is 4:00 of work plus 9:30 of absence less the fund of 22 weekdays, 176:00, which
    // makes -162:30.
    QCOMPARE(file.readAll(),
             QByteArray("\xEF\xBB\xBF"
                        "Číslo;Datum;Den;Druh;Příchod;Odchod;Délka;Přestávky;Odpracováno;Přesčas;"
                        "Noční;So a Ne;Svátek;Nepřítomnost;Směna;Rozdíl;Odpracováno (min);"
                        "Poznámka\r\n"
                        "3;2001-03-04;Ne;Záznam;08:00;12:00;4:00;0:00;4:00;4:00;0:00;4:00;0:00;;"
                        "0:00;4:00;240;\r\n"
                        "N1;2001-03-05;Po;Dovolená;;;;;;;;;;8:00;8:00;0:00;;\r\n"
                        "N2;2001-03-06;Út;Lékař;;;;;;;;;;1:30;8:00;-6:30;;\"zubař; kontrola\"\r\n"
                        "Celkem;;;;;;4:00;0:00;4:00;4:00;0:00;4:00;0:00;9:30;16:00;-2:30;240;\r\n"
                        "Fond;;;;;;;;;;;;;;176:00;;;\r\n"
                        "Saldo měsíce;;;;;;;;;;;;;;;-162:30;;\r\n"));
}

void TestCsvExport::monthWithoutRecords()
{
    AttendanceDatabase& database = testDatabase();
    const QString path = m_env->path(QStringLiteral("leden.csv"));
    const auto written = writeMonth(database, path, NazvyMesicu(1), std::nullopt);
    QVERIFY(written.ok());
    // A month without records is a success with a count of zero, and the file still gets its
    // header and a total of zeros.
    QCOMPARE(written.value, 0);
    QString error;
    QCOMPARE(readCsvRows(path, &error),
             (Rows{header,
                   {"Celkem", "", "", "", "", "", "0:00", "0:00", "0:00", "0:00", "0:00", "0:00",
                    "0:00", "0:00", "0:00", "0:00", "0", ""}}));
}

void TestCsvExport::failedWriteLeavesNothing_data()
{
    QTest::addColumn<QString>("target");
    QTest::newRow("folder missing") << QStringLiteral("missing/out.csv");
    QTest::newRow("a folder under the name") << QStringLiteral("taken");
}

void TestCsvExport::failedWriteLeavesNothing()
{
    QFETCH(QString, target);
    // The folder is made before the listing is taken, so it belongs to the expected state. For the
    // second row it occupies the very name the export wants to write.
    QVERIFY(QDir(m_env->path(QString())).mkdir(QStringLiteral("taken")));
    const QStringList before = QDir(m_env->path(QString())).entryList(QDir::AllEntries);
    AttendanceDatabase& database = testDatabase();
    const QString path = m_env->path(target);
    const auto written = writeMonth(database, path, NazvyMesicu(3), std::nullopt);
    QVERIFY(!written.ok());
    QCOMPARE(written.error, QStringLiteral("Soubor %1 nelze zapsat.").arg(path));
    // A leftover temporary or partial file would show up as a new entry here. The check below
    // covers one left inside the folder.
    QCOMPARE(QDir(m_env->path(QString())).entryList(QDir::AllEntries), before);
    QVERIFY(QDir(m_env->path(QStringLiteral("taken"))).isEmpty());
}

void TestCsvExport::databaseFailureReported()
{
    // A folder where the database file should be.
    SqliteDatabase database(m_env->path(QStringLiteral("taken")));
    // The folder appears after the object is constructed but before its first use, so the failure
    // has to come out of the export itself. The database filled by init() is a different file and
    // plays no part.
    QVERIFY(QDir(m_env->path(QString())).mkdir(QStringLiteral("taken")));
    const QString path = m_env->path(QStringLiteral("out.csv"));
    const auto written = writeMonth(database, path, NazvyMesicu(3), std::nullopt);
    QVERIFY(!written.ok());
    QVERIFY(!written.error.isEmpty());
    QVERIFY(!QFileInfo::exists(path));
}

// The tests need no window system, so a core application is enough. The class with Q_OBJECT is
// defined in this source file, which is why its moc output is included below it.
QTEST_GUILESS_MAIN(TestCsvExport)
#include "tst_csvexport.moc"
