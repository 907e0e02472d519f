/*
 * Runs a private copy of the built program as a child process and checks what its switches print,
 * return and leave on disk. init() makes a fresh temporary tree and copies the binary into it;
 * run() points the child's configuration, data and runtime folders there, waits for it to end and
 * hands back the exit code and both output streams. The tests then compare these and look at the
 * files. Misuse of the command line is expected to give code 2, work that could not be done 1, and
 * success 0. Tests that need records first write them into the database beside the copied program.
 */
#include "app/commandline.h"
#include "csvreader.h"
#include "db/sqlitedatabase.h"
#include "marchday.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

namespace {

// What one child process left behind. The -1 stands when it could not be started or did not end in
// time, and run() sets -2 after a crash, so neither can be mistaken for a real exit code, which on
// Unix lies between 0 and 255.
struct Run
{
    int code = -1;
    QString out;
    QString err;
};

// The icon files and the package's menu entry bear this name, while the entries the program writes
// for one user are called tikovec.desktop.
const QString applicationId = QStringLiteral("example.tikovec.Tikovec");

// A file that cannot be opened reads as empty, so a missing file fails the check of its content.
// For the same reason a check that some text is absent proves something only next to one that
// other text is present.
QByteArray readAll(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

// Qt Test calls init() and cleanup() around each test function, and again for each row of its
// table, so rows share no files. A table is tied to its test by name alone: renaming one without
// the other separates them.
class TestCommandLine : public QObject
{
    Q_OBJECT
private slots:
    void init();
    // Destroying the QTemporaryDir removes the tree with what the program wrote into it. Qt Test
    // calls this after a failed or shortened test as well.
    void cleanup() { m_root.reset(); }

    void desktopExec_data();
    void desktopExec();
    void refusedWithoutStartingTheClock_data();
    void refusedWithoutStartingTheClock();
    void helpAndVersion();
    void autostartOnAndOff();
    void desktopEntryWithIcons();
    void installedProgramNamesThePackagesEntryAndIcons();
    void sessionStartsTheProgramOnThePath_data();
    void sessionStartsTheProgramOnThePath();
    void pathsInUse();
    void exportFromTheCommandLine();
    void exportFailures();
    void timesheetOutcomes_data();
    void timesheetOutcomes();

private:
    // extra: variables of the environment set for this run.
    Run run(const QStringList& arguments, const QMap<QString, QString>& extra = {});
    // Builds a path and creates nothing. Relative file names given to the program end up under the
    // same root, since run() makes it the working directory.
    QString at(const QString& relative) const { return m_root->filePath(relative); }
    // Follows m_programFolder, so a test that changes the folder must bring the binary there
    // before its next run().
    QString program() const { return m_programFolder + QStringLiteral("/tikovec"); }

    std::unique_ptr<QTemporaryDir> m_root;
    // The folder of the copy under test. A portable copy keeps its records beside the binary, so
    // the tests also build the path of pd.mdb from it.
    QString m_programFolder;
};

// If a check fails here, Qt Test skips the test function, so nothing runs against a half-built
// tree.
void TestCommandLine::init()
{
    m_root = std::make_unique<QTemporaryDir>();
    QVERIFY(m_root->isValid());
    // Characters a desktop entry must quote and escape.
    m_programFolder = at(QStringLiteral("dír $HOME 100%"));
    // The config and data folders start out existing and empty; the tests of commands that must
    // write nothing rely on that when they ask isEmpty().
    for (const QString& folder : {m_programFolder, at(QStringLiteral("config")),
                                  at(QStringLiteral("data")), at(QStringLiteral("runtime"))})
        QVERIFY(QDir().mkpath(folder));
    // Qt wants XDG_RUNTIME_DIR to be open to its owner alone and otherwise warns on standard
    // error, which pathsInUse() expects to be empty.
    QFile::setPermissions(at(QStringLiteral("runtime")),
                          QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    // TIKOVEC_PROGRAM is a string the build has to define. A copy is run because the program looks
    // for records and help around its own place, and the built one would look in the build tree.
    QVERIFY(QFile::copy(QStringLiteral(TIKOVEC_PROGRAM), program()));
}

// Blocks until the program ends or 20 seconds have passed. A command that went on running instead
// of ending would therefore show up as code -1 with no output.
Run TestCommandLine::run(const QStringList& arguments, const QMap<QString, QString>& extra)
{
    QProcess process;
    // The child inherits the caller's environment, so its libraries can still be found; the lines
    // below replace the parts that would let the user's own settings, records or language in.
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("XDG_CONFIG_HOME"), at(QStringLiteral("config")));
    environment.insert(QStringLiteral("XDG_DATA_HOME"), at(QStringLiteral("data")));
    environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), at(QStringLiteral("runtime")));
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    // A fixed zone and locale keep the results independent of the machine. The locale has to be a
    // UTF-8 one because arguments, file names and messages contain Czech letters.
    environment.insert(QStringLiteral("TZ"), QStringLiteral("Europe/Prague"));
    environment.insert(QStringLiteral("LC_ALL"), QStringLiteral("C.UTF-8"));
    environment.remove(QStringLiteral("DISPLAY"));
    // Inserted last, so a test's value wins over one set above. sessionStartsTheProgramOnThePath()
    // passes its PATH this way.
    for (auto it = extra.begin(); it != extra.end(); ++it)
        environment.insert(it.key(), it.value());
    process.setProcessEnvironment(environment);
    // Lets the tests give short names: the program's a.csv is then the file that at() finds under
    // a.csv.
    process.setWorkingDirectory(m_root->path());
    process.start(program(), arguments);
    Run result;
    // waitForFinished() also returns false when the program could not be started. After kill() the
    // second wait collects the process before the QProcess object is destroyed.
    if (!process.waitForFinished(20000)) {
        process.kill();
        process.waitForFinished();
        return result;
    }
    // After a crash exitCode() has no valid value, so the exit status is asked first.
    result.code = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -2;
    result.out = QString::fromUtf8(process.readAllStandardOutput());
    result.err = QString::fromUtf8(process.readAllStandardError());
    return result;
}

// The expected values are the text after Exec= as it stands in the file, so they carry two layers
// of escaping: the quoting rules of Exec and the general ones for strings in a desktop entry.
void TestCommandLine::desktopExec_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("exec");
    QTest::newRow("plain path as it is") << "/opt/tikovec/tikovec"
                                         << "/opt/tikovec/tikovec";
    // The quotes enclose the whole path, not just the folder with the blank.
    QTest::newRow("blank quoted") << "/home/jan/Moje programy/tikovec"
                                  << "\"/home/jan/Moje programy/tikovec\"";
    // Quoting first turns $ into \$, and the string rule then doubles the backslash to \\$. The
    // quote and the backtick go the same way, and a single backslash grows to two and then to
    // four.
    QTest::newRow("quote, backtick, dollar, backslash escaped twice")
        << "/a\"b`c$d\\e/tikovec"
        << "\"/a\\\\\"b\\\\`c\\\\$d\\\\\\\\e/tikovec\"";
    // In Exec a percent sign starts a field code such as %f, so a literal one is doubled. It alone
    // calls for no quotes.
    QTest::newRow("percent is no field code") << "/opt/100%/tikovec"
                                              << "/opt/100%%/tikovec";
    // The empty result is the sign that this path cannot be written as an Exec value.
    QTest::newRow("line break refused") << "/opt/a\nb/tikovec"
                                        << "";
}

void TestCommandLine::desktopExec()
{
    QFETCH(QString, path);
    QFETCH(QString, exec);
    QCOMPARE(CommandLine::desktopExec(path), exec);
}

// The message is a fragment to be found in standard error: a row fixes the part that tells the
// user what is wrong and leaves the rest of the wording free.
void TestCommandLine::refusedWithoutStartingTheClock_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("message");
    // The misspelling is deliberate: a near miss of --autostart has to be refused, not guessed.
    QTest::newRow("unknown long option")
        << QStringList{"--autostrat", "on"} << "Neznámý přepínač --autostrat.";
    QTest::newRow("unknown short option") << QStringList{"-x"} << "Neznámý přepínač -x.";
    QTest::newRow("stray argument")
        << QStringList{"brezen.csv"} << "Nečekaný argument „brezen.csv“.";
    QTest::newRow("autostart neither on nor off")
        << QStringList{"--autostart", "yes"} << "jen on nebo off, ne „yes“";
    QTest::newRow("month without export") << QStringList{"--month", "3"} << "patří k --export-csv";
    QTest::newRow("export without month")
        << QStringList{"--export-csv", "a.csv"} << "Chybí měsíc exportu";
    QTest::newRow("month 13") << QStringList{"--export-csv", "a.csv", "--month", "13"}
                              << "Měsíc „13“ neexistuje";
    // Two digits are refused rather than taken for 1902 or 2002.
    QTest::newRow("year of two digits")
        << QStringList{"--export-csv", "a.csv", "--month", "3", "--year", "02"}
        << "Rok „02“ nelze použít";
    // The last year below the limit that the message names.
    QTest::newRow("year 1899") << QStringList{"--timesheet", "a.pdf",  "--month",
                                              "3",           "--year", "1899"}
                               << "Rok „1899“ nelze použít; rok musí být 1900 nebo pozdější.";
    QTest::newRow("two commands") << QStringList{"--autostart", "on", "--desktop-entry"}
                                  << "jen jeden z přepínačů";
    QTest::newRow("paths with another command")
        << QStringList{"--paths", "--desktop-entry"} << "jen jeden z přepínačů";
    // Here the switch's name is all that is asked for, whatever the sentence around it.
    QTest::newRow("paths take no value") << QStringList{"--paths=x"} << "--paths";
    QTest::newRow("check without month") << QStringList{"--check"} << "Chybí měsíc kontroly";
    QTest::newRow("check of month 0")
        << QStringList{"--check", "--month", "0"} << "Měsíc „0“ neexistuje";
    QTest::newRow("check of a year in words")
        << QStringList{"--check", "--month", "3", "--year", "letos"} << "Rok „letos“ nelze použít";
    QTest::newRow("check with a timesheet")
        << QStringList{"--check", "--timesheet", "a.pdf", "--month", "3"}
        << "jen jeden z přepínačů";
    QTest::newRow("check takes no value") << QStringList{"--check=3", "--month", "3"} << "--check";
}

// A refusal goes to standard error with a pointer to the help and leaves standard output empty, so
// whatever reads the output gets no error text in place of a result.
void TestCommandLine::refusedWithoutStartingTheClock()
{
    QFETCH(QStringList, arguments);
    QFETCH(QString, message);
    const Run result = run(arguments);
    QCOMPARE(result.code, 2);
    QVERIFY2(result.err.contains(message), qPrintable(result.err));
    QVERIFY2(result.err.contains(QStringLiteral("tikovec --help")), qPrintable(result.err));
    QVERIFY(result.out.isEmpty());
    // Nothing of a run: no settings, no lock, no database, no menu entry.
    QVERIFY(QDir(at(QStringLiteral("config"))).isEmpty());
    QVERIFY(QDir(at(QStringLiteral("data"))).isEmpty());
    // The program's own folder is checked too, because a portable copy would create its pd.mdb
    // there and not under data.
    QCOMPARE(QDir(m_programFolder).entryList(QDir::Files), QStringList{"tikovec"});
}

void TestCommandLine::helpAndVersion()
{
    const Run help = run({QStringLiteral("--help")});
    QCOMPARE(help.code, 0);
    // The pieces are looked for one by one, so a failure prints the missing one above the help
    // text.
    for (const QString& part :
         {QStringLiteral("Použití:"), QStringLiteral("--export-csv <soubor>"),
          QStringLiteral("--month <MM>"), QStringLiteral("--year <RRRR>"),
          QStringLiteral("--autostart <on|off>"), QStringLiteral("--desktop-entry"),
          QStringLiteral("--paths"), QStringLiteral("-h, --help"), QStringLiteral("-v, --version"),
          QStringLiteral("Příklady:")})
        QVERIFY2(help.out.contains(part), qPrintable(part + QLatin1Char('\n') + help.out));
    // An installed program keeps the local records in the user's data folder.
    QVERIFY2(help.out.contains(at(QStringLiteral("data/Tikovec/pd.mdb"))), qPrintable(help.out));
    const Run version = run({QStringLiteral("-v")});
    QCOMPARE(version.code, 0);
    // Compared whole, line break included: nothing else may be printed along with the version.
    QCOMPARE(version.out, QStringLiteral("Tikovec 2.0\n"));
    QVERIFY(QDir(at(QStringLiteral("config"))).isEmpty());
}

// Switches autostart on, reads the entry line by line, then switches it off twice. Switching off
// what is already off counts as success with a message of its own, so it can be repeated without
// asking first.
void TestCommandLine::autostartOnAndOff()
{
    const QString entry = at(QStringLiteral("config/autostart/tikovec.desktop"));
    QCOMPARE(run({QStringLiteral("--autostart"), QStringLiteral("on")}).code, 0);
    const QStringList lines = QString::fromUtf8(readAll(entry)).split(QLatin1Char('\n'));
    // The group header has to come first; keys above it would belong to no group.
    QCOMPARE(lines.first(), QStringLiteral("[Desktop Entry]"));
    QVERIFY(lines.contains(QStringLiteral("Type=Application")));
    // In the file the path ends as dír \\$HOME 100%%/tikovec inside quotes: quoted for the blank,
    // two backslashes before the dollar, the percent sign doubled. arg() replaces %1 alone, since
    // a percent sign with no digit after it is left as it is.
    QVERIFY(lines.contains(
        QStringLiteral("Exec=\"%1/dír \\\\$HOME 100%%/tikovec\"").arg(m_root->path())));
    // A session passes over the entry once the program is gone.
    QVERIFY(
        lines.contains(QStringLiteral("TryExec=%1/dír $HOME 100%/tikovec").arg(m_root->path())));
    // A portable copy brings its icon along into the user's data folder.
    QVERIFY(lines.contains(QStringLiteral("Icon=") + applicationId));
    // The first bytes of a PNG tell a real picture from the empty result that readAll() gives for
    // a missing file.
    QVERIFY(readAll(at(QStringLiteral("data/icons/hicolor/48x48/apps/%1.png").arg(applicationId)))
                .startsWith("\x89PNG\r\n"));
    // Nothing of a run either.
    QVERIFY(!QFileInfo::exists(at(QStringLiteral("config/Tikovec"))));

    // The value is joined with an equals sign here and given as a separate argument below; both
    // forms have to work.
    QCOMPARE(run({QStringLiteral("--autostart=off")}).code, 0);
    QVERIFY(!QFileInfo::exists(entry));
    const Run again = run({QStringLiteral("--autostart"), QStringLiteral("off")});
    QCOMPARE(again.code, 0);
    QVERIFY(again.out.contains(QStringLiteral("nebylo zapnuto")));
}

// The menu entry of a portable copy goes into the user's data folder together with its icons. Keys
// are searched with the line break before them, so that Name= cannot match the end of a longer key
// such as GenericName=.
void TestCommandLine::desktopEntryWithIcons()
{
    QCOMPARE(run({QStringLiteral("--desktop-entry")}).code, 0);
    const QString text =
        QString::fromUtf8(readAll(at(QStringLiteral("data/applications/tikovec.desktop"))));
    QVERIFY(text.contains(QStringLiteral("\nIcon=%1\n").arg(applicationId)));
    QVERIFY(text.contains(QStringLiteral("\nName=Tikovec 2.0\n")));
    QVERIFY(text.contains(QStringLiteral("\nExec=\"")));
    QVERIFY(!text.contains(QStringLiteral("Autostart")));
    // The first arg() fills both places marked %1, giving 16x16 for 16, and the second fills the
    // remaining %2.
    for (int size : {16, 32, 48, 64}) {
        const QByteArray icon = readAll(at(
            QStringLiteral("data/icons/hicolor/%1x%1/apps/%2.png").arg(size).arg(applicationId)));
        QVERIFY2(icon.startsWith("\x89PNG\r\n"), qPrintable(QString::number(size)));
    }
}

// Installed by the package: its menu entry is the only one, and the entries name its icons.
void TestCommandLine::installedProgramNamesThePackagesEntryAndIcons()
{
    // Imitates an installation under the test's root: the program in usr/bin, its shared files in
    // usr/share.
    const QString share = at(QStringLiteral("usr/share"));
    const QString installedEntry =
        share + QStringLiteral("/applications/%1.desktop").arg(applicationId);
    QVERIFY(QDir().mkpath(share + QStringLiteral("/applications")));
    // program() still names the old place, so the copy is made before m_programFolder changes; the
    // rename then puts it where program() points from there on.
    QVERIFY(QFile::copy(program(), at(QStringLiteral("usr/tikovec"))));
    m_programFolder = at(QStringLiteral("usr/bin"));
    QVERIFY(QDir().mkpath(m_programFolder));
    QVERIFY(QFile::rename(at(QStringLiteral("usr/tikovec")), program()));
    QFile entryFile(installedEntry);
    QVERIFY(entryFile.open(QIODevice::WriteOnly));
    entryFile.write("[Desktop Entry]\nType=Application\nName=Tikovec 2.0\nExec=tikovec\n");
    entryFile.close();
    for (int size : {16, 32, 48, 64}) {
        const QString icon =
            share + QStringLiteral("/icons/hicolor/%1x%1/apps/%2.png").arg(size).arg(applicationId);
        QVERIFY(QDir().mkpath(QFileInfo(icon).absolutePath()));
        // Opening for writing creates an empty file, closed again when the temporary object goes.
        // Empty icons suffice because the test asks whether anything gets copied, not what the
        // pictures show.
        QVERIFY(QFile(icon).open(QIODevice::WriteOnly));
    }

    const Run menu = run({QStringLiteral("--desktop-entry")});
    QCOMPARE(menu.code, 0);
    QVERIFY2(menu.out.contains(QStringLiteral("už je v nabídce aplikací")), qPrintable(menu.out));
    QVERIFY(menu.out.contains(QDir::toNativeSeparators(installedEntry)));
    // An entry or icon written for the user would have created a folder here.
    QVERIFY(QDir(at(QStringLiteral("data"))).isEmpty());

    QCOMPARE(run({QStringLiteral("--autostart"), QStringLiteral("on")}).code, 0);
    const QStringList lines =
        QString::fromUtf8(readAll(at(QStringLiteral("config/autostart/tikovec.desktop"))))
            .split(QLatin1Char('\n'));
    QVERIFY(lines.contains(QStringLiteral("Icon=") + applicationId));
    // The package's icons serve; nothing is copied beside them.
    QVERIFY(QDir(at(QStringLiteral("data"))).isEmpty());
}

// byName says whether the entries may call the program by its bare name, which holds when the
// first tikovec found on PATH is this very file.
void TestCommandLine::sessionStartsTheProgramOnThePath_data()
{
    QTest::addColumn<QStringList>("path"); // folders of PATH, under the test's root
    QTest::addColumn<bool>("byName");
    const QString quoted = QStringLiteral("dír $HOME 100%");
    QTest::newRow("not on the path") << QStringList{"elsewhere"} << false;
    // The folder elsewhere is not created by the test, so a PATH entry that does not exist has to
    // be passed over in the search.
    QTest::newRow("this very file first on the path") << QStringList{"elsewhere", quoted} << true;
    // The file in other is a copy with the same bytes. Equal content is therefore not enough: a
    // session would start that copy, so the entries must give the full path.
    QTest::newRow("another tikovec comes first") << QStringList{"other", quoted} << false;
}

// Holds the autostart entry and the menu entry to the same rule: the bare name when byName is set,
// otherwise the full path, quoted for Exec.
void TestCommandLine::sessionStartsTheProgramOnThePath()
{
    QFETCH(QStringList, path);
    QFETCH(bool, byName);
    QVERIFY(QDir().mkpath(at(QStringLiteral("other"))));
    QVERIFY(QFile::copy(program(), at(QStringLiteral("other/tikovec"))));
    QStringList folders;
    for (const QString& folder : path)
        folders << at(folder);
    // The system folders follow the ones under test, so a tikovec installed there cannot be found
    // before them.
    const QMap<QString, QString> environment{
        {QStringLiteral("PATH"),
         folders.join(QLatin1Char(':')) + QStringLiteral(":/usr/bin:/bin")}};
    QCOMPARE(run({QStringLiteral("--autostart"), QStringLiteral("on")}, environment).code, 0);
    QCOMPARE(run({QStringLiteral("--desktop-entry")}, environment).code, 0);
    const QString exec =
        byName ? QStringLiteral("Exec=tikovec")
               : QStringLiteral("Exec=\"%1/dír \\\\$HOME 100%%/tikovec\"").arg(m_root->path());
    for (const QString& entry : {at(QStringLiteral("config/autostart/tikovec.desktop")),
                                 at(QStringLiteral("data/applications/tikovec.desktop"))}) {
        const QStringList lines = QString::fromUtf8(readAll(entry)).split(QLatin1Char('\n'));
        QVERIFY2(lines.contains(exec), qPrintable(entry + QLatin1Char('\n') + lines.join('\n')));
        // TryExec takes the path as it stands. The quotes, the added backslashes and the doubled
        // percent sign belong to Exec alone.
        QVERIFY(lines.contains(byName ? QStringLiteral("TryExec=tikovec")
                                      : QStringLiteral("TryExec=") + program()));
        // What Debian 12's desktop-file-validate accepts.
        QVERIFY(lines.contains(QStringLiteral("Version=1.4")));
    }
}

// Asks for the paths twice, before and after a help file is installed, and compares the output
// whole.
void TestCommandLine::pathsInUse()
{
    // The three values go into one arg() call, which fills the places in a single pass, so the
    // percent sign in the program's folder is not searched for further places.
    const QString expected = QStringLiteral("Nastavení: %1\nZáznamy: %2\nNápověda: %3\n");
    const QString settings = at(QStringLiteral("config/Tikovec/TK20.ini"));
    Run result = run({QStringLiteral("--paths")});
    QCOMPARE(result.code, 0);
    // A portable copy: the records and the help beside it.
    QCOMPARE(result.out, expected.arg(settings, m_programFolder + QStringLiteral("/pd.mdb"),
                                      m_programFolder + QStringLiteral("/ridez_PD.htm")));
    QVERIFY(result.err.isEmpty());
    // Asking creates nothing.
    QVERIFY(QDir(at(QStringLiteral("config"))).isEmpty());
    QVERIFY(QDir(at(QStringLiteral("data"))).isEmpty());
    QCOMPARE(QDir(m_programFolder).entryList(QDir::Files), QStringList{"tikovec"});

    // The help installed beside the program's bin folder.
    const QString installed = at(QStringLiteral("share/tikovec/ridez_PD.htm"));
    QVERIFY(QDir().mkpath(QFileInfo(installed).absolutePath()));
    // An empty file is enough: its presence moves the help to the shared folder, while the records
    // stay beside the program.
    QVERIFY(QFile(installed).open(QIODevice::WriteOnly));
    result = run({QStringLiteral("--paths")});
    QCOMPARE(result.out,
             expected.arg(settings, m_programFolder + QStringLiteral("/pd.mdb"), installed));
}

// Exports March once for a single year and once without a year. The first list ends with the
// month's fund and balance, the second with the total.
void TestCommandLine::exportFromTheCommandLine()
{
    {
        // The block destroys the test's database object before the program opens the same file.
        SqliteDatabase database(m_programFolder + QStringLiteral("/pd.mdb"));
        // The times are minutes since midnight: 452 is 07:32 and 970 is 16:10, hence the presence
        // of 8:38 in the row below.
        QVERIFY(database.append(marchDay({2002, 3, 5}, "Út", 452, 970, 8)).ok());
        QVERIFY(database.append(marchDay({2001, 3, 6}, "Út", 420, 950, -10)).ok());
    }
    // The same place that --paths reports. The file has to be complete before run() starts the
    // program.
    QVERIFY(QDir().mkpath(at(QStringLiteral("config/Tikovec"))));
    QFile settings(at(QStringLiteral("config/Tikovec/TK20.ini")));
    QVERIFY(settings.open(QIODevice::WriteOnly));
    settings.write("[Ns]\nP\\V=Ano\nDPD=08:00:00\n");
    // Flushes the buffer; the child process could otherwise read a file that is still empty.
    settings.close();

    const Run oneYear = run({"--export-csv", "březen.csv", "--month", "03", "--year", "2002"});
    QCOMPARE(oneYear.code, 0);
    QVERIFY2(oneYear.out.contains(QStringLiteral("Zapsáno záznamů: 1")), qPrintable(oneYear.out));
    QString error;
    // The file's DPD of 8:00 less the planned break: a shift of 7:30.
    const QList<QStringList> march = readCsvRows(at(QStringLiteral("březen.csv")), &error);
    // Header, one record, total, fund and balance. The count comes first because the rows are then
    // taken by index.
    QCOMPARE(march.size(), 5);
    // 8:38 of presence less the break of 0:30 is 8:08 of work, or 488 minutes; over the shift of
    // 7:30 that makes 0:38.
    QCOMPARE(march[1],
             (QStringList{"1", "2002-03-05", "Út", "Záznam", "07:32", "16:10", "8:38", "0:30",
                          "8:08", "0:38", "0:00", "0:00", "0:00", "", "7:30", "0:38", "488", ""}));
    // Leaves out columns 1 to 5; mid(6, 11) takes columns 6 to 16, from the presence to the work
    // in minutes.
    QCOMPARE(march[2].mid(0, 1) + march[2].mid(6, 11),
             (QStringList{"Celkem", "8:38", "0:30", "8:08", "0:38", "0:00", "0:00", "0:00", "0:00",
                          "7:30", "0:38", "488"}));
    // The fund is 21 working days of 7:30.
    QCOMPARE(march[3].value(0) + u' ' + march[3].value(14), QStringLiteral("Fond 157:30"));
    // Work less fund: 8:08 - 157:30 = -149:22. value() gives an empty string for a column that is
    // not there, so a short row fails the comparison instead of being read past its end.
    QCOMPARE(march[4].value(0) + u' ' + march[4].value(15), QStringLiteral("Saldo měsíce -149:22"));

    // A month without the leading zero means the same as 03 above.
    QCOMPARE(run({"--export-csv", "všechny.csv", "--month", "3"}).code, 0);
    const QList<QStringList> rows = readCsvRows(at(QStringLiteral("všechny.csv")), &error);
    QVERIFY2(error.isEmpty(), qPrintable(error));
    QCOMPARE(rows.size(), 4);
    // The record stored second is listed first, so the order follows the date and not the number.
    // Its 8:50 less 0:30 is 8:20, or 500 minutes, 0:50 over the shift.
    QCOMPARE(rows[1],
             (QStringList{"2", "2001-03-06", "Út", "Záznam", "07:00", "15:50", "8:50", "0:30",
                          "8:20", "0:50", "0:00", "0:00", "0:00", "", "7:30", "0:50", "500", ""}));
    QCOMPARE(rows[3].first(), QStringLiteral("Celkem"));
}

// Both failures give 1 and not 2: the command line is right, but the work cannot be done. The
// record is stored after the first run because that run needs the database to be absent.
void TestCommandLine::exportFailures()
{
    // No database: nothing to list, and none is made.
    Run result = run({"--export-csv", "a.csv", "--month", "3"});
    QCOMPARE(result.code, 1);
    QVERIFY2(result.err.contains(QStringLiteral("neexistuje")), qPrintable(result.err));
    QVERIFY(!QFileInfo::exists(m_programFolder + QStringLiteral("/pd.mdb")));
    QVERIFY(!QFileInfo::exists(at(QStringLiteral("a.csv"))));

    {
        SqliteDatabase database(m_programFolder + QStringLiteral("/pd.mdb"));
        QVERIFY(database.append(marchDay({2002, 3, 5}, "Út", 452, 970, 8)).ok());
    }
    result = run({"--export-csv", "missing/a.csv", "--month", "3"});
    QCOMPARE(result.code, 1);
    QVERIFY2(result.err.contains(QStringLiteral("nelze zapsat")), qPrintable(result.err));
    // A missing target folder is reported, not created.
    QVERIFY(!QFileInfo::exists(at(QStringLiteral("missing"))));
}

// In each row the file's name is the second argument; timesheetOutcomes() finds the PDF by that
// position.
void TestCommandLine::timesheetOutcomes_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<int>("code");
    QTest::addColumn<QString>("message"); // a piece of what the program says
    QTest::newRow("a month of one year")
        << QStringList{"--timesheet", "výkaz.pdf", "--month", "3", "--year", "2002"} << 0
        << "Výkaz za Březen 2002 je v souboru";
    // The year comes from the machine's clock here, so the expected message can name none.
    QTest::newRow("this year without --year")
        << QStringList{"--timesheet", "výkaz.pdf", "--month", "03"} << 0 << "je v souboru";
    QTest::newRow("month 13") << QStringList{"--timesheet", "výkaz.pdf", "--month", "13"} << 2
                              << "Měsíc „13“ neexistuje";
    QTest::newRow("no month") << QStringList{"--timesheet", "výkaz.pdf"} << 2
                              << "Chybí měsíc výkazu";
    QTest::newRow("a year of two digits")
        << QStringList{"--timesheet", "výkaz.pdf", "--month", "3", "--year", "02"} << 2
        << "Rok „02“ nelze použít";
    QTest::newRow("a folder that is not there")
        << QStringList{"--timesheet", "missing/výkaz.pdf", "--month", "3"} << 1 << "nelze zapsat";
    QTest::newRow("with another command")
        << QStringList{"--timesheet", "výkaz.pdf", "--month", "3", "--paths"} << 2
        << "Zadejte jen jeden";
}

// The sheet without a window: the same PDF as the preview's, or a Czech reason and nothing at
// the file.
void TestCommandLine::timesheetOutcomes()
{
    QFETCH(QStringList, arguments);
    QFETCH(int, code);
    QFETCH(QString, message);
    {
        SqliteDatabase database(m_programFolder + QStringLiteral("/pd.mdb"));
        QVERIFY(database.append(marchDay({2002, 3, 5}, "Út", 452, 970, 8)).ok());
    }
    const Run result = run(arguments);
    QCOMPARE(result.code, code);
    // Success is told on standard output and failure on standard error; on a mismatch both are
    // shown.
    QVERIFY2((code == 0 ? result.out : result.err).contains(message),
             qPrintable(result.out + result.err));
    const QString pdf = at(arguments.at(1));
    // The file has to be there exactly when the code is 0, so a failed run leaves no partial PDF.
    QCOMPARE(QFileInfo::exists(pdf), code == 0);
    // The content is compared for the row with a fixed year alone, since without --year the sheet
    // depends on today's date.
    if (code != 0 || !arguments.contains(QStringLiteral("--year")))
        return;
    QProcess reader;
    // Needs the pdftotext tool. If it cannot be started, the wait below returns false and the test
    // fails. The dash sends the text to standard output.
    reader.start(QStringLiteral("pdftotext"),
                 {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
    QVERIFY(reader.waitForFinished(20000));
    // Turns the runs of blanks and line breaks that -layout produces into single blanks, so a line
    // of the sheet can be searched for as one string.
    const QString text = QString::fromUtf8(reader.readAllStandardOutput()).simplified();
    QVERIFY2(text.contains(QStringLiteral("Výkaz pracovní doby")), qPrintable(text));
    // Work, not presence: the planned break taken from the 8:38, against a shift of 8:00.
    QVERIFY2(text.contains(QStringLiteral("05.03. Út 07:32 16:10 0:30 (plán) 8:08 0:08")),
             qPrintable(text));
    QVERIFY(text.contains(QStringLiteral("Podpis zaměstnance")));
}

// The test itself needs no window; the program under test creates its own application object in
// its own process.
QTEST_GUILESS_MAIN(TestCommandLine)
#include "tst_commandline.moc"
