/*
 * Runs the program's command-line jobs without a window and turns each outcome into an exit code:
 * 0 for success, 1 for a job that failed, 2 for a wrong command line, 3 for a month check with
 * findings. runCommand first scans the raw arguments; if none is a command it returns nothing
 * before any application object exists, so the caller can go on to the windowed start. Otherwise
 * it makes its own application, parses, checks which options may stand together and calls one job.
 * The jobs on a month share withMonth, which reads the month and year, opens the chosen records
 * and lends them to a callback.
 */
#include "app/commandline.h"

#include "app/databasechoice.h"
#include "app/programfiles.h"
#include "common/boxes.h"
#include "common/names.h"
#include "common/systemclock.h"
#include "common/systemdesktop.h"
#include "db/attendancedatabase.h"
#include "db/postgresdatabase.h"
#include "db/sqlitedatabase.h"
#include "overview/monthsource.h"
#include "overview/monthwork.h"
#include "overview/overviewsettings.h"
#include "overview/timesheetpage.h"
#include "settings/ownsettings.h"
#include "settings/settingsstore.h"

#include <QCommandLineOption>
#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QLibraryInfo>
#include <QRegularExpression>
#include <QSaveFile>
#include <QStandardPaths>
#include <QTranslator>

#include <cstdio>
#include <functional>

namespace CommandLine {

namespace {

// Besides the messages, this is the name sought on the search path and written as Exec, so it has
// to match the installed executable.
const QString programName = QStringLiteral("tikovec");
const QString versionText = QStringLiteral("Tikovec 2.0");

// The boxes of a run without windows: a box becomes a line on standard error.
class ConsoleBoxes : public Boxes
{
protected:
    Answer showMessageBox(const QString& text, const QString&, Icon, Buttons buttons) override
    {
        // The title is dropped. A yes-or-no question is answered No, so nothing that asks for
        // consent goes ahead unattended.
        std::fputs(qPrintable(text + QLatin1Char('\n')), stderr);
        return buttons == Buttons::YesNo ? Answer::No : Answer::Ok;
    }
    // An empty text is returned at once, with nothing printed.
    QString showInputBox(const QString&, const QString&, const QString&) override { return {}; }
    // Nobody is there to answer: the text is said, and the box never answers.
    void showOpenMessageBox(BoxId, const QString& text, const QString& title, Icon icon,
                            Buttons buttons) override
    {
        // The answer is thrown away, since an open box reports its answer elsewhere and here none
        // is to come.
        showMessageBox(text, title, icon, buttons);
    }
    void showOpenInputBox(BoxId, const QString&, const QString&, const QString&) override {}
    void hideOpenBox(BoxId) override {}
};

// The folders of a run without windows, which opens nothing and makes no sound.
class ConsoleDesktop : public SystemDesktop
{
public:
    // False says that nothing was opened; the callback passed in is not called.
    bool openDocument(const QString&, std::function<void()>) override { return false; }
    void beep() override {}
};

void printOut(const QString& text)
{
    // UTF-8 whatever the locale, so redirected output keeps its Czech letters. The flush puts
    // these lines ahead of anything written to standard error afterwards.
    std::fputs(text.toUtf8().constData(), stdout);
    std::fflush(stdout);
}

int refuse(const QString& problem)
{
    // Both values go in with one arg() call, which replaces in a single pass: a %1 inside a user's
    // own text is printed as it stands.
    std::fputs(QStringLiteral("%1: %2\nNápovědu vypíše: %1 --help\n")
                   .arg(programName, problem)
                   .toUtf8()
                   .constData(),
               stderr);
    // Returning the code lets a caller write `return refuse(...)`, so the message and the exit
    // code cannot drift apart.
    return 2;
}

int fail(const QString& problem)
{
    // No pointer to --help here, unlike refuse(): the command line was right and the job itself
    // failed.
    std::fputs(QStringLiteral("%1: %2\n").arg(programName, problem).toUtf8().constData(), stderr);
    return 1;
}

struct Options
{
    // The same option objects are registered with the parser and later used to query it, so a name
    // is spelled once for both. An option with a value name takes a value; one without is a plain
    // switch.
    QCommandLineOption help{{QStringLiteral("h"), QStringLiteral("help")},
                            QStringLiteral("Vypíše tuto nápovědu a skončí.")};
    QCommandLineOption version{{QStringLiteral("v"), QStringLiteral("version")},
                               QStringLiteral("Vypíše verzi programu a skončí.")};
    QCommandLineOption exportCsv{QStringLiteral("export-csv"),
                                 QStringLiteral("Zapíše záznamy měsíce do souboru CSV a skončí "
                                                "(bez okna, hodiny se nespustí)."),
                                 QStringLiteral("soubor")};
    QCommandLineOption timesheet{QStringLiteral("timesheet"),
                                 QStringLiteral("Zapíše výkaz pracovní doby měsíce do souboru PDF "
                                                "a skončí (bez okna, hodiny se nespustí)."),
                                 QStringLiteral("soubor.pdf")};
    QCommandLineOption check{QStringLiteral("check"),
                             QStringLiteral("Zkontroluje měsíc podle zákoníku práce (odpočinek, "
                                            "délka dne, přestávka, noční práce, přesčas), vypíše "
                                            "nález na řádek a skončí s kódem 0 bez nálezů, 3 s "
                                            "nálezy."),
                             QString()};
    QCommandLineOption month{QStringLiteral("month"),
                             QStringLiteral("Měsíc exportu, výkazu nebo kontroly, 1 až 12 (s "
                                            "--export-csv, --timesheet nebo --check)."),
                             QStringLiteral("MM")};
    QCommandLineOption year{QStringLiteral("year"),
                            QStringLiteral("Jen záznamy tohoto roku (s --export-csv; bez něj "
                                           "záznamy měsíce ze všech let); rok výkazu nebo "
                                           "kontroly (s --timesheet nebo --check; bez něj "
                                           "letošní)."),
                            QStringLiteral("RRRR")};
    QCommandLineOption autostart{QStringLiteral("autostart"),
                                 QStringLiteral("Zapne (on) nebo vypne (off) spouštění programu "
                                                "s přihlášením do systému."),
                                 QStringLiteral("on|off")};
    QCommandLineOption desktopEntry{QStringLiteral("desktop-entry"),
                                    QStringLiteral("Přidá program s jeho ikonou do nabídky "
                                                   "aplikací.")};
    QCommandLineOption paths{QStringLiteral("paths"),
                             QStringLiteral("Vypíše soubor nastavení, databázi záznamů a dokument "
                                            "nápovědy, které program používá, a skončí.")};

    // The help shows the real data folder of this user, so the text is put together when Options
    // is constructed.
    QCommandLineOption database{
        QStringLiteral("database"),
        QStringLiteral("Ukládá záznamy do databáze PostgreSQL na adrese URL "
                       "(postgresql://uživatel@server:port/databáze, bez hesla; heslo patří do "
                       "souboru ~/.pgpass), je-li dostupná; hodnota local vrátí záznamy do "
                       "místního souboru pd.mdb: u nainstalovaného programu ve složce dat (%1), "
                       "u přenosné kopie vedle programu.")
            .arg(QDir::toNativeSeparators(
                QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) +
                QStringLiteral("/Tikovec/pd.mdb"))),
        QStringLiteral("URL|local")};
    QCommandLineOption importLocal{QStringLiteral("import-local"),
                                   QStringLiteral("Zkopíruje záznamy souboru pd.mdb do databáze "
                                                  "na serveru; záznamy, které tam už jsou, "
                                                  "přeskočí.")};

    QList<QCommandLineOption> all() const
    {
        // The order here is the order in the help. A new option must be added to this list too, or
        // the parser refuses it as unknown.
        return {exportCsv,    timesheet, check,       month, year, autostart,
                desktopEntry, database,  importLocal, paths, help, version};
    }
};

void prepare(QCommandLineParser& parser, const Options& options)
{
    parser.setApplicationDescription(
        QStringLiteral("Tikovec 2.0 hlídá pracovní dobu: určí příchod, odpočítává zbývající "
                       "čas, připomíná přestávky a při odchodu zapíše den do souboru pd.mdb "
                       "(kde je, vypíše --paths).\nBez přepínačů spustí hodiny."));
    // With this mode -month 3 means --month 3. isCommandArgument and the search for the timesheet
    // option accept one dash or two to match it.
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    parser.addOptions(options.all());
}

QString helpText(const QCommandLineParser& parser)
{
    // The arg() call binds to the examples alone, so percent signs in the parser's own text are
    // left untouched.
    return parser.helpText() +
           QStringLiteral("\nPříklady:\n"
                          "  %1\n"
                          "      spustí hodiny\n"
                          "  %1 --export-csv brezen.csv --month 3\n"
                          "      zapíše březen všech let do souboru brezen.csv\n"
                          "  %1 --export-csv brezen2002.csv --month 03 --year 2002\n"
                          "      zapíše jen březen roku 2002\n"
                          "  %1 --timesheet vykaz.pdf --month 3 --year 2026\n"
                          "      zapíše výkaz pracovní doby za březen 2026 k podpisu\n"
                          "  %1 --check --month 3 --year 2026\n"
                          "      vypíše, kde březen 2026 překračuje meze zákoníku práce\n"
                          "  %1 --autostart on\n"
                          "      program se bude spouštět s přihlášením; off to vypne\n"
                          "  %1 --desktop-entry\n"
                          "      přidá program do nabídky aplikací\n"
                          "  %1 --paths\n"
                          "      vypíše, kde jsou nastavení, záznamy a nápověda\n"
                          "  %1 --database postgresql://jana@server/dochazka\n"
                          "      záznamy budou v databázi dochazka na serveru server\n"
                          "  %1 --database local\n"
                          "      záznamy budou opět v místním souboru pd.mdb (kde je, vypíše "
                          "--paths)\n")
               .arg(programName);
}

std::optional<int> wholeNumber(const QString& text, int least, int most)
{
    // At most four digits, so toInt cannot overflow. "3" and "03" both give 3, while an empty
    // text, "+3" or "3.5" gives nothing.
    static const QRegularExpression digits(QStringLiteral("^[0-9]{1,4}$"));
    if (!digits.match(text).hasMatch())
        return std::nullopt;
    const int value = text.toInt();
    // Both bounds are inclusive: 1 and 12 pass as months, 0 and 13 do not.
    if (value < least || value > most)
        return std::nullopt;
    return value;
}

QString autostartPath()
{
    // The per-user autostart folder of the desktop standard. Switching on and off share this path,
    // so off removes exactly the file that on wrote.
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) +
           QStringLiteral("/autostart/tikovec.desktop");
}

QString applicationsFolder()
{
    // The per-user folder from which menus gather their entries, so no administrator rights are
    // needed.
    return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) +
           QStringLiteral("/applications");
}

// Writes the whole file or nothing; the reason on failure.
std::optional<QString> writeWhole(const QString& path, const QByteArray& content)
{
    // The folder may not exist yet for a new user. mkpath also succeeds when it is already there.
    if (!QDir().mkpath(QFileInfo(path).absolutePath()))
        return QStringLiteral("Složku %1 nelze vytvořit.")
            .arg(QDir::toNativeSeparators(QFileInfo(path).absolutePath()));
    // QSaveFile writes to a temporary file and puts it in place on commit(). Leaving before that,
    // through a failed open or a short write, keeps an older file at this path as it was.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(content) != content.size() || !file.commit())
        return QStringLiteral("Soubor %1 nelze zapsat (%2).")
            .arg(QDir::toNativeSeparators(path), file.errorString());
    return std::nullopt;
}

// The name the package gives the menu entry and the icons.
const QString applicationId = QStringLiteral(TIKOVEC_APP_ID);
// Each size needs its picture in the program's resources under the matching name, or provideIcons
// fails when it has to copy them.
constexpr int iconSizes[] = {16, 32, 48, 64};

QString iconPath(const QString& dataFolder, int size)
{
    // Size 48 gives .../icons/hicolor/48x48/apps/ and the application's id. The folder is joined
    // on outside the arg() calls, so a percent sign in its name is not taken for a placeholder.
    return dataFolder +
           QStringLiteral("/icons/hicolor/%1x%1/apps/%2.png").arg(size).arg(applicationId);
}

// Where an installed program's own files are: the folder above its bin/.
QString installedDataFolder()
{
    // A program in /usr/bin looks in /usr/share. For a portable copy this names a folder that
    // usually does not exist, and the checks built on it then find nothing.
    return QDir::cleanPath(QCoreApplication::applicationDirPath() + QStringLiteral("/../share"));
}

// The menu entry the package installed beside this program, or the empty text.
QString installedMenuEntry()
{
    // Named by the application id, unlike the tikovec.desktop that this program writes for the
    // user.
    const QString entry =
        installedDataFolder() + QStringLiteral("/applications/%1.desktop").arg(applicationId);
    return QFileInfo(entry).isFile() ? entry : QString();
}

// The program's icon under the name an entry gives it: the installed icons where the package
// put them, otherwise copied into the user's data folder. The reason on failure.
std::optional<QString> provideIcons()
{
    // One missing size counts as not installed, and then all sizes are copied, so the user's
    // folder holds a full set.
    bool installed = true;
    for (int size : iconSizes)
        installed = installed && QFileInfo(iconPath(installedDataFolder(), size)).isFile();
    if (installed)
        return std::nullopt;
    const QString own = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
    for (int size : iconSizes) {
        // The pictures are compiled into the executable, so a copy carried alone can still provide
        // them.
        QFile icon(QStringLiteral(":/icons/tikovec-%1.png").arg(size));
        if (!icon.open(QIODevice::ReadOnly))
            return QStringLiteral("Ikona programu chybí v jeho souboru.");
        // Stops at the first failure. Sizes already written stay, and a repeated run writes over
        // them.
        if (const auto problem = writeWhole(iconPath(own, size), icon.readAll()))
            return problem;
    }
    return std::nullopt;
}

// The program as the session starts it: by its name when that finds this very file on the
// search path (an installed program), by its whole path otherwise.
QString sessionExec()
{
    // Canonical paths follow symbolic links, so a link on the search path that leads to this
    // executable counts as the same program.
    const QString running = QFileInfo(QCoreApplication::applicationFilePath()).canonicalFilePath();
    const QString onPath = QStandardPaths::findExecutable(programName);
    // The test for an empty `running` matters because canonicalFilePath() is empty for a file that
    // is gone; two empty paths would otherwise compare as equal.
    if (!onPath.isEmpty() && !running.isEmpty() && QFileInfo(onPath).canonicalFilePath() == running)
        return programName;
    // Empty when the path holds a line break, which desktopEntry passes on as no entry.
    return desktopExec(QCoreApplication::applicationFilePath());
}

// The program as TryExec names it, so that a session or a menu passes over an entry whose
// program was removed: by name as Exec has it, otherwise its whole path as a plain string of
// the file format (no quoting, no field codes).
QString sessionTryExec(const QString& exec)
{
    // The other form of Exec comes from an absolute path, so equality here means that the bare
    // name was chosen.
    if (exec == programName)
        return exec;
    QString path = QCoreApplication::applicationFilePath();
    // Backslashes go first. After the tab step, its own backslash would be doubled too and the tab
    // would read back as the two characters \t. Line breaks need no step, because desktopEntry
    // gives up on such a path before calling this.
    path.replace(QLatin1Char('\\'), QStringLiteral("\\\\"));
    path.replace(QLatin1Char('\t'), QStringLiteral("\\t"));
    return path;
}

std::optional<QByteArray> desktopEntry(bool forSession)
{
    // Computed once and handed to sessionTryExec, so that Exec and TryExec agree on name or path.
    const QString exec = sessionExec();
    if (exec.isEmpty())
        return std::nullopt;
    // One main category, or a menu lists the program under each.
    QString text = QStringLiteral("[Desktop Entry]\n"
                                  "Type=Application\n"
                                  "Version=1.4\n"
                                  "Name=Tikovec 2.0\n"
                                  "GenericName=Hlídání pracovní doby\n"
                                  "Comment=Odpočítává pracovní dobu a zapisuje příchod a odchod\n"
                                  "TryExec=%1\n"
                                  "Exec=%2\n"
                                  "Icon=%3\n"
                                  "Terminal=false\n"
                                  "Categories=Office;\n")
                       .arg(sessionTryExec(exec), exec, applicationId);
    // Only the autostart copy carries this key; the menu entry has no use for it.
    if (forSession)
        text += QStringLiteral("X-GNOME-Autostart-enabled=true\n");
    return text.toUtf8();
}

int setAutostart(const QString& value)
{
    // The value is compared exactly, so "On" or an empty value falls through to the refusal at the
    // end.
    const QString path = autostartPath();
    if (value == u"on") {
        // The entry is built before anything is written, so a path that cannot be expressed leaves
        // the disk as it was.
        const auto entry = desktopEntry(true);
        if (!entry)
            return fail(QStringLiteral("Cesta k programu %1 obsahuje konec řádku; spouštění "
                                       "s přihlášením pro ni nelze zapsat.")
                            .arg(QCoreApplication::applicationFilePath()));
        // Icons come before the entry: if they fail, no autostart file has been created and the
        // reported failure matches what the next login does.
        if (const auto problem = provideIcons())
            return fail(*problem);
        if (const auto problem = writeWhole(path, *entry))
            return fail(*problem);
        printOut(QStringLiteral("Program se bude spouštět s přihlášením (%1).\n")
                     .arg(QDir::toNativeSeparators(path)));
        return 0;
    }
    if (value == u"off") {
        const QFileInfo info(path);
        // exists() follows links and is false for one whose target is gone. The separate link test
        // lets such a leftover be removed too, instead of being reported as switched off.
        if (!info.exists() && !info.isSymLink()) {
            printOut(QStringLiteral("Spouštění s přihlášením nebylo zapnuto.\n"));
            // Switching off what is already off is a success, so a script may repeat it.
            return 0;
        }
        // A real folder is left alone. A link to a folder passes on, because removing it takes
        // away just the link.
        if (info.isDir() && !info.isSymLink())
            return fail(QStringLiteral("Na místě souboru %1 je složka; nic se neodstranilo.")
                            .arg(QDir::toNativeSeparators(path)));
        if (!QFile::remove(path))
            return fail(
                QStringLiteral("Soubor %1 nelze odstranit.").arg(QDir::toNativeSeparators(path)));
        printOut(QStringLiteral("Program se už nebude spouštět s přihlášením.\n"));
        return 0;
    }
    return refuse(
        QStringLiteral("Přepínač --autostart přijímá jen on nebo off, ne „%1“.").arg(value));
}

int installDesktopEntry()
{
    // A second "Tikovec 2.0" in the menu would only confuse; a portable copy gets its own.
    if (const QString installed = installedMenuEntry(); !installed.isEmpty()) {
        // Checked before any writing: with a packaged entry present, neither icons nor a file are
        // added, and the result is still a success.
        printOut(QStringLiteral("Program už je v nabídce aplikací: položku %1 přidal jeho "
                                "balíček. Druhá položka se nepřidává.\n")
                     .arg(QDir::toNativeSeparators(installed)));
        return 0;
    }
    // Without the session key, but otherwise the same text as for autostart.
    const auto entry = desktopEntry(false);
    if (!entry)
        return fail(QStringLiteral("Cesta k programu %1 obsahuje konec řádku; položku nabídky "
                                   "pro ni nelze zapsat.")
                        .arg(QCoreApplication::applicationFilePath()));
    // As in setAutostart, a failure with the icons ends the job before the entry appears in the
    // menu.
    if (const auto problem = provideIcons())
        return fail(*problem);
    const QString path = applicationsFolder() + QStringLiteral("/tikovec.desktop");
    if (const auto problem = writeWhole(path, *entry))
        return fail(*problem);
    printOut(QStringLiteral("Program je v nabídce aplikací (%1).\n")
                 .arg(QDir::toNativeSeparators(path)));
    return 0;
}

int printPaths()
{
    const ConsoleDesktop desktop;
    const SettingsStore store;
    // The same decision as the month commands and the import make, so the paths printed are those
    // that they use.
    const ProgramFiles files = ProgramFiles::decide(desktop.programFolder(), store.folder());
    // The server's address where the records are kept on one; nothing is connected.
    const QString url = store.get(Keys::DbUrl).trimmed();
    // All three values are replaced in one pass, so an address or folder with a percent sequence
    // is printed unchanged.
    printOut(QStringLiteral("Nastavení: %1\nZáznamy: %2\nNápověda: %3\n")
                 .arg(QDir::toNativeSeparators(store.filePath(Keys::currentApplication)),
                      url.isEmpty() ? QDir::toNativeSeparators(files.database) : url,
                      QDir::toNativeSeparators(files.helpDocument)));
    return 0;
}

// Declared ahead because the shared month functions below call them before their definitions.
std::optional<int> readMonthAndYear(const QString& monthText, const QString& yearText,
                                    bool yearGiven, int& month, std::optional<int>& year);
QString withDetail(const DatabaseStatus& status);

// What a command of the month works with.
struct MonthCommand
{
    // References to objects that live in withMonth. They hold while the callback runs, so nothing
    // from here may be kept after it returns.
    const MonthSource& source;
    const AttendanceDatabase& database;
    const SettingsStore& store;
    int month = 0;
    std::optional<int> year; // nothing: every year
};

// What the month's commands share: the month and year read, the records of the settings there;
// `run` does the command with them. The refusal's exit code otherwise.
int withMonth(const QString& monthText, const QString& yearText, bool yearGiven,
              const QString& nothingThere, const std::function<int(const MonthCommand&)>& run)
{
    int month = 0;
    std::optional<int> year;
    // The arguments are judged before settings or records are touched, so a mistyped month costs
    // nothing.
    if (const auto refused = readMonthAndYear(monthText, yearText, yearGiven, month, year))
        return *refused;

    // These objects outlive the callback below, which the references in MonthSource and
    // MonthCommand depend on.
    const SystemClock clock;
    ConsoleBoxes boxes;
    const ConsoleDesktop desktop;
    const SettingsStore store;
    const ProgramFiles files = ProgramFiles::decide(desktop.programFolder(), store.folder());
    const std::unique_ptr<AttendanceDatabase> chosen = DatabaseChoice::of(store, files);
    // A command of the month must never leave an empty database where none was.
    if (!chosen->shared() && !QFileInfo(files.database).isFile())
        return fail(nothingThere.arg(chosen->location()));
    // Problems raised as message boxes while reading come out on standard error through `boxes`.
    const MonthSource source(*chosen, store, clock, boxes);
    return run({source, *chosen, store, month, year});
}

// The month's commands that write a file: `write` makes the file of the month.
int writeMonthFile(const QString& path, const QString& monthText, const QString& yearText,
                   bool yearGiven, const QString& pathMissing, const QString& nothingThere,
                   const std::function<int(const MonthCommand&)>& write)
{
    int month = 0;
    std::optional<int> year;
    // The month is read here and again in withMonth. This first reading settles the order of
    // complaints: a wrong month or year is reported before a missing file name. The second reading
    // gets the same texts, so it passes without printing.
    if (const auto refused = readMonthAndYear(monthText, yearText, yearGiven, month, year))
        return *refused;
    // An option written as --export-csv= counts as set but has an empty value, which ends here
    // before the records are looked for.
    if (path.isEmpty())
        return refuse(pathMissing);
    return withMonth(monthText, yearText, yearGiven, nothingThere, write);
}

// The findings of the law's check, one a line; the exit code says whether there were any.
int checkMonth(const QString& monthText, const QString& yearText, bool yearGiven)
{
    return withMonth(
        monthText, yearText, yearGiven,
        QStringLiteral("Databáze %1 neexistuje; není co kontrolovat."),
        [](const MonthCommand& command) {
            const MonthSource& source = command.source;
            // A check concerns one month of one year, so a missing year becomes the current one,
            // unlike the export, where it stands for all years.
            const MonthSelection selected(command.month,
                                          command.year.value_or(source.currentYear()));
            const auto work = MonthWork::read(source.database(), selected, source.rules(),
                                              MonthWork::Reading::Checked);
            // A failed reading exits with 1, which keeps it apart from the 3 of a month that was
            // read and has findings.
            if (!work.ok())
                return fail(QStringLiteral("Záznamy nelze přečíst z databáze %1: %2")
                                .arg(command.database.location(), withDetail(work)));
            // Findings that were not filled in are treated as an empty list, so the summary and
            // the exit code below need no separate case.
            const QList<LawFinding> findings = work.value.findings.value_or(QList<LawFinding>());
            QString lines;
            for (const LawFinding& finding : findings)
                lines += finding.line() + u'\n';
            // Findings go to standard output and the summary to standard error, so a script that
            // reads the output gets one finding per line and nothing else. With no findings the
            // output is empty.
            printOut(lines);
            // Beside the lines, for the person who reads them.
            std::fputs(
                QStringLiteral("%1 (%2)\n")
                    .arg(LawCheck::summary(findings), monthAndYear(selected.month, *selected.year))
                    .toUtf8()
                    .constData(),
                stderr);
            // For instance, two findings print two lines and give 3; none give 0. A script can
            // thus decide by the code alone.
            return findings.isEmpty() ? 0 : 3;
        });
}

int exportMonth(const QString& path, const QString& monthText, const QString& yearText,
                bool yearGiven)
{
    return writeMonthFile(
        path, monthText, yearText, yearGiven,
        QStringLiteral("Přepínač --export-csv potřebuje jméno souboru."),
        QStringLiteral("Databáze %1 neexistuje; není co vypsat."),
        [&path](const MonthCommand& command) {
            // The year is passed on as it is: nothing selects this month in all years. Capturing
            // `path` by reference works because the callback runs before exportMonth returns.
            const DatabaseResult<int> written =
                command.source.exportCsv(MonthSelection(command.month, command.year), path);
            if (!written.ok())
                return fail(withDetail(written));
            // The count goes in first and the path last, so a percent sequence in the file name is
            // not replaced by a later arg().
            printOut(QStringLiteral("Zapsáno záznamů: %1, soubor %2.\n")
                         .arg(written.value)
                         .arg(QDir::toNativeSeparators(QFileInfo(path).absoluteFilePath())));
            return 0;
        });
}

// Validates the month and year of --export-csv or --timesheet; the refusal's exit code, or
// nothing with the values set.
std::optional<int> readMonthAndYear(const QString& monthText, const QString& yearText,
                                    bool yearGiven, int& month, std::optional<int>& year)
{
    // The text itself goes into the refusal, so the user sees what was understood as the month.
    const auto readMonth = wholeNumber(monthText, 1, 12);
    if (!readMonth)
        return refuse(
            QStringLiteral("Měsíc „%1“ neexistuje; zadejte číslo 1 až 12.").arg(monthText));
    month = *readMonth;
    // Without --year the value stays empty, and each job decides what that means. An empty --year=
    // does count as given and is refused below.
    if (yearGiven) {
        // "2002" passes. "02" is turned away and not completed to a century, because the range
        // starts at 1900.
        year = wholeNumber(yearText, 1900, 9999);
        // A four-digit year that is too early gets its own message: "1850" is told about the
        // limit, while "02" or "abcd" is told about the format. The inner call is tested for
        // having a value, so even "0000" belongs to the first kind.
        if (!year && yearText.size() == 4 && wholeNumber(yearText, 0, 1899))
            return refuse(QStringLiteral("Rok „%1“ nelze použít; rok musí být 1900 nebo "
                                         "pozdější.")
                              .arg(yearText));
        if (!year)
            return refuse(QStringLiteral("Rok „%1“ nelze použít; zadejte rok čtyřmi číslicemi, "
                                         "např. 2002.")
                              .arg(yearText));
    }
    return std::nullopt;
}

int writeTimesheet(const QString& path, const QString& monthText, const QString& yearText,
                   bool yearGiven)
{
    return writeMonthFile(
        path, monthText, yearText, yearGiven,
        QStringLiteral("Přepínač --timesheet potřebuje jméno souboru PDF."),
        QStringLiteral("Databáze %1 neexistuje; není z čeho psát výkaz."),
        [&path](const MonthCommand& command) {
            const MonthSource& source = command.source;
            // One sheet covers one month of one year, so the current year stands in for a missing
            // one.
            const MonthSelection selected(command.month,
                                          command.year.value_or(source.currentYear()));
            // The header comes from the same settings store that chose the database.
            const auto sheet = source.timesheet(selected, source.rules(),
                                                OverviewSettings::sheetHeader(command.store));
            // The records are read before the PDF is begun, so a database failure does not touch a
            // sheet already at that path.
            if (!sheet.ok())
                return fail(QStringLiteral("Záznamy nelze přečíst z databáze %1: %2")
                                .arg(command.database.location(), withDetail(sheet)));
            if (const auto problem = TimesheetPage::writePdf(path, sheet.value))
                return fail(*problem + QStringLiteral(" Nic se nezapsalo."));
            printOut(QStringLiteral("Výkaz za %1 je v souboru %2.\n")
                         .arg(sheet.value.period,
                              QDir::toNativeSeparators(QFileInfo(path).absoluteFilePath())));
            return 0;
        });
}

QString withDetail(const DatabaseStatus& status)
{
    // With an error "E" and a detail "D" this gives "E (D)"; without a detail the brackets are
    // left out.
    return status.detail.isEmpty() ? status.error
                                   : QStringLiteral("%1 (%2)").arg(status.error, status.detail);
}

int chooseDatabase(const QString& url)
{
    SettingsStore store;
    if (url == u"local") {
        // An empty address is how the settings say local. No connection is tried, so this works
        // while the server is down.
        if (!store.save(Keys::DbUrl, QString()))
            return fail(QStringLiteral("Nastavení nelze uložit."));
        printOut(QStringLiteral("Záznamy se opět ukládají do souboru pd.mdb vedle programu.\n"));
        return 0;
    }
    // The form of the address is judged first, without the network. A bad form is a usage error
    // with code 2; an unreachable server further down gives 1.
    if (const auto problem = PostgresDatabase::refusal(url))
        return refuse(*problem);
    // The server has to answer before its address is saved. Saving first would leave the next
    // start pointed at a database that cannot be used.
    const DatabaseStatus reached = DatabaseChoice::server(url)->check();
    if (!reached.ok())
        return fail(QStringLiteral("Databázi %1 nelze použít: %2. Nastavení zůstává, jak bylo.")
                        .arg(url, withDetail(reached)));
    // Reached after a successful check, so a failure here concerns the settings alone.
    if (!store.save(Keys::DbUrl, url))
        return fail(QStringLiteral("Nastavení nelze uložit."));
    printOut(QStringLiteral("Záznamy se nyní ukládají do databáze %1.\n").arg(url));
    return 0;
}

int importLocal()
{
    const ConsoleDesktop desktop;
    const SettingsStore store;
    const ProgramFiles files = ProgramFiles::decide(desktop.programFolder(), store.folder());
    // The destination is whatever the settings name, not an argument of this command; --database
    // has to be run first.
    const std::unique_ptr<AttendanceDatabase> server = DatabaseChoice::of(store, files);
    int code = 0;
    // A chosen database that is not shared is the local file itself, and copying it would have no
    // destination.
    if (!server->shared()) {
        code = fail(QStringLiteral("Není nastavena databáze na serveru; nastavte ji přepínačem "
                                   "--database URL."));
    } else if (!QFileInfo(files.database).isFile()) {
        code = fail(QStringLiteral("Soubor %1 neexistuje; není co kopírovat.")
                        .arg(QDir::toNativeSeparators(files.database)));
    } else {
        // The local file is read completely before the server gets anything, so an unreadable file
        // stops the copy at the start.
        const auto local = SqliteDatabase(files.database).selectAll();
        // Records already there (from an earlier copy) are passed over, so a second copy
        // brings nothing twice.
        const auto copied =
            local.ok() ? server->appendAll(local.value, true) : DatabaseResult<int>();
        // The reading is tested first because after its failure `copied` is just a default value
        // that says nothing about the server.
        if (!local.ok())
            code = fail(QStringLiteral("Soubor %1 nelze přečíst: %2.")
                            .arg(QDir::toNativeSeparators(files.database), withDetail(local)));
        else if (!copied.ok())
            code = fail(QStringLiteral("Záznamy nelze zapsat do databáze %1: %2. Nic se "
                                       "nezkopírovalo.")
                            .arg(server->location(), withDetail(copied)));
        else
            printOut(QStringLiteral("Zkopírováno záznamů: %1, přeskočeno (už na serveru): %2.\n")
                         .arg(copied.value)
                         .arg(local.value.size() - copied.value));
    }
    return code;
}

// True for the options of this program; the window system's own (-session, --style ...) are
// left for it.
bool isCommandArgument(const QString& argument)
{
    // Names without dashes, as the comparison below has them after stripping.
    static const QStringList ours{
        QStringLiteral("h"),         QStringLiteral("help"),       QStringLiteral("v"),
        QStringLiteral("version"),   QStringLiteral("export-csv"), QStringLiteral("month"),
        QStringLiteral("year"),      QStringLiteral("autostart"),  QStringLiteral("desktop-entry"),
        QStringLiteral("timesheet"), QStringLiteral("database"),   QStringLiteral("import-local"),
        QStringLiteral("paths")};
    // Options Qt and its X11 platform take for themselves.
    static const QStringList windowSystem{QStringLiteral("platform"),
                                          QStringLiteral("platformpluginpath"),
                                          QStringLiteral("platformtheme"),
                                          QStringLiteral("plugin"),
                                          QStringLiteral("qwindowgeometry"),
                                          QStringLiteral("qwindowicon"),
                                          QStringLiteral("qwindowtitle"),
                                          QStringLiteral("reverse"),
                                          QStringLiteral("session"),
                                          QStringLiteral("display"),
                                          QStringLiteral("geometry"),
                                          QStringLiteral("style"),
                                          QStringLiteral("stylesheet"),
                                          QStringLiteral("widgetcount"),
                                          QStringLiteral("nograb"),
                                          QStringLiteral("dograb"),
                                          QStringLiteral("sync"),
                                          QStringLiteral("qmljsdebugger"),
                                          QStringLiteral("title"),
                                          QStringLiteral("name"),
                                          QStringLiteral("visual"),
                                          QStringLiteral("ncols"),
                                          QStringLiteral("cmap"),
                                          QStringLiteral("im"),
                                          QStringLiteral("inputstyle"),
                                          QStringLiteral("fn"),
                                          QStringLiteral("font"),
                                          QStringLiteral("bg"),
                                          QStringLiteral("background"),
                                          QStringLiteral("fg"),
                                          QStringLiteral("foreground"),
                                          QStringLiteral("btn"),
                                          QStringLiteral("button"),
                                          QStringLiteral("testability")};
    // A plain word, a lone dash and the bare "--" are no options and do not by themselves make
    // this a command run.
    if (!argument.startsWith(QLatin1Char('-')) || argument == u"-" || argument == u"--")
        return false;
    const bool doubleDash = argument.startsWith(QStringLiteral("--"));
    // "--month=3", "-month=3" and "--month" all become "month". A name in neither list also counts
    // as a command, which is how --check gets through and how a mistyped option reaches the
    // parser's refusal. A new option must therefore not share a name with the window system's list
    // unless it is added to the first one.
    const QString name = argument.mid(doubleDash ? 2 : 1).section(QLatin1Char('='), 0, 0);
    // An option the window system does not know either is refused here, with no window.
    return ours.contains(name) || !windowSystem.contains(name);
}

} // namespace

QString desktopExec(const QString& programFile)
{
    // A line break would end the Exec line inside the file, so such a path has no valid form and
    // the empty text tells the caller so.
    if (programFile.contains(QLatin1Char('\n')) || programFile.contains(QLatin1Char('\r')))
        return QString();
    // The characters that force an argument of Exec into double quotes. A path with none of them
    // is written bare.
    static const QString reserved = QStringLiteral(" \t\"'\\><~|&;$*?#()`");
    bool quote = false;
    for (const QChar c : programFile)
        quote = quote || reserved.contains(c);
    // Inside the quotes four characters need a backslash of their own. The decision to quote must
    // be complete before this loop, since one reserved character near the end also affects how the
    // beginning is written.
    QString argument;
    for (const QChar c : programFile) {
        if (quote && (c == u'"' || c == u'`' || c == u'$' || c == u'\\'))
            argument += QLatin1Char('\\');
        argument += c;
    }
    // The quotes are added after the escaping, or they would be escaped themselves. "/opt/my
    // app/x" merely gains quotes; "/opt/a$b" becomes "/opt/a\$b" here, and the doubling below
    // turns its one backslash into two.
    if (quote)
        argument = QLatin1Char('"') + argument + QLatin1Char('"');
    // The value is a string of the file format too: its backslashes are doubled once more, and
    // a percent sign would start a field code.
    argument.replace(QLatin1Char('\\'), QStringLiteral("\\\\"));
    // A folder named 50% is written as 50%%, which the reader of the entry turns back into one
    // percent sign.
    argument.replace(QLatin1Char('%'), QStringLiteral("%%"));
    return argument;
}

std::optional<int> runCommand(int argc, char* argv[])
{
    // The raw arguments are scanned because no application object may exist yet: the windowed
    // start makes its own, and Qt allows one at a time.
    bool command = false;
    for (int i = 1; i < argc && !command; ++i)
        command = isCommandArgument(QString::fromLocal8Bit(argv[i]));
    if (!command)
        return std::nullopt;

    // A sheet is painted, and painting needs the fonts of a GUI application: one on no screen.
    bool painting = false;
    // This has to be known before parsing, since the parser gets its arguments from the
    // application whose type is being chosen. The pattern takes -timesheet, --timesheet and
    // --timesheet=file, but not a longer name that merely begins the same way.
    for (int i = 1; i < argc && !painting; ++i) {
        const QString argument = QString::fromLocal8Bit(argv[i]);
        painting =
            QRegularExpression(QStringLiteral("^--?timesheet(=|$)")).match(argument).hasMatch();
    }
    // Set before the application is constructed, which is when Qt picks its platform. It replaces
    // a value from the user's environment, so a sheet can be written with no display at all.
    if (painting)
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // Qt keeps a reference to argc, which lives as long as this function and so outlasts the
    // object. Jobs that do not paint get the plain core application and start no platform plugin.
    const std::unique_ptr<QCoreApplication> made =
        painting ? std::make_unique<QGuiApplication>(argc, argv)
                 : std::make_unique<QCoreApplication>(argc, argv);
    QCoreApplication& app = *made;
    app.setApplicationName(QStringLiteral("Tikovec"));
    app.setApplicationVersion(QStringLiteral("2.0"));
    // Declared after the application, so it is destroyed before it, and kept outside the `if` so
    // that it lasts as long as the parser's messages. If the translation cannot be loaded, Qt's
    // own texts stay in English.
    QTranslator qtTexts;
    if (qtTexts.load(QStringLiteral("qtbase_cs"),
                     QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        app.installTranslator(&qtTexts);

    QCommandLineParser parser;
    const Options options;
    prepare(parser, options);
    // parse() reports a failure where process() would end the program itself; so the message and
    // the code 2 come from here.
    if (!parser.parse(app.arguments())) {
        const QStringList unknown = parser.unknownOptionNames();
        // Just the first unknown name is reported, with the dash form its length suggests: "x" as
        // -x, "foo" as --foo. Other errors, such as a missing value, use the parser's text.
        if (!unknown.isEmpty())
            return refuse(QStringLiteral("Neznámý přepínač %1.")
                              .arg((unknown.first().size() == 1 ? QStringLiteral("-")
                                                                : QStringLiteral("--")) +
                                   unknown.first()));
        return refuse(parser.errorText());
    }
    // Help and version come before the checks on combinations, so they work beside any other known
    // options.
    if (parser.isSet(options.help)) {
        printOut(helpText(parser));
        return 0;
    }
    if (parser.isSet(options.version)) {
        printOut(versionText + QLatin1Char('\n'));
        return 0;
    }
    // File names are values of options, so a free-standing word is a mistake, such as a path with
    // a space that was not quoted.
    if (!parser.positionalArguments().isEmpty())
        return refuse(
            QStringLiteral("Nečekaný argument „%1“.").arg(parser.positionalArguments().first()));

    // Each switch counts as 0 or 1, so the sum is the number of jobs asked for. A new job must be
    // added here, or it could be given beside another and one of the two would be passed over
    // without a word.
    const int commands =
        int(parser.isSet(options.exportCsv)) + int(parser.isSet(options.timesheet)) +
        int(parser.isSet(options.check)) + int(parser.isSet(options.autostart)) +
        int(parser.isSet(options.desktopEntry)) + int(parser.isSet(options.database)) +
        int(parser.isSet(options.importLocal)) + int(parser.isSet(options.paths));
    if (commands > 1)
        return refuse(QStringLiteral("Zadejte jen jeden z přepínačů --export-csv, --timesheet, "
                                     "--check, --autostart, --desktop-entry, --database, "
                                     "--import-local a --paths."));
    // Without one of these three jobs, a month or a year would have no effect, and it is refused
    // instead of ignored.
    if (!parser.isSet(options.exportCsv) && !parser.isSet(options.timesheet) &&
        !parser.isSet(options.check) && (parser.isSet(options.month) || parser.isSet(options.year)))
        return refuse(QStringLiteral(
            "Přepínače --month a --year patří k --export-csv, --timesheet nebo --check."));
    if (parser.isSet(options.check)) {
        if (!parser.isSet(options.month))
            return refuse(QStringLiteral("Chybí měsíc kontroly: přidejte --month MM."));
        // value() is empty both for a missing --year and for an empty one, so isSet() is passed
        // along to tell them apart.
        return checkMonth(parser.value(options.month), parser.value(options.year),
                          parser.isSet(options.year));
    }
    if (parser.isSet(options.timesheet)) {
        // The month has no default, although the year has: a forgotten month must not produce a
        // sheet for a guessed one.
        if (!parser.isSet(options.month))
            return refuse(QStringLiteral("Chybí měsíc výkazu: přidejte --month MM."));
        return writeTimesheet(parser.value(options.timesheet), parser.value(options.month),
                              parser.value(options.year), parser.isSet(options.year));
    }
    if (parser.isSet(options.exportCsv)) {
        if (!parser.isSet(options.month))
            return refuse(QStringLiteral("Chybí měsíc exportu: přidejte --month MM."));
        // The year may be missing here as well, and then the file holds this month of all years.
        return exportMonth(parser.value(options.exportCsv), parser.value(options.month),
                           parser.value(options.year), parser.isSet(options.year));
    }
    if (parser.isSet(options.autostart))
        return setAutostart(parser.value(options.autostart));
    if (parser.isSet(options.desktopEntry))
        return installDesktopEntry();
    if (parser.isSet(options.paths))
        return printPaths();
    // Trimmed before the comparison with "local", so blanks around a pasted value do not matter.
    if (parser.isSet(options.database))
        return chooseDatabase(parser.value(options.database).trimmed());
    if (parser.isSet(options.importLocal))
        return importLocal();
    // The jobs above all return, so a command line that named none of them ends as a refusal and
    // does not start the clock.
    return refuse(QStringLiteral("Nic k provedení."));
}

std::optional<int> refuseLeftovers(const QStringList& arguments)
{
    // The first entry is the program's own name, so a list of one means that nothing is left over.
    if (arguments.size() <= 1)
        return std::nullopt;
    // One leftover is enough for the refusal, so later ones go unmentioned. A leading dash decides
    // whether it is called an option or an argument, and the text is shown with the dashes as
    // typed.
    const QString first = arguments.at(1);
    if (first.startsWith(QLatin1Char('-')))
        return refuse(QStringLiteral("Neznámý přepínač %1.").arg(first));
    return refuse(QStringLiteral("Nečekaný argument „%1“.").arg(first));
}

} // namespace CommandLine
