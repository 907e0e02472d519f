/*
 * Checks what the shell does for the tray icon and for the help, version, home page and directory
 * site commands. Most tests call the shell and then read the fake platform, which records the
 * documents opened and the boxes shown. Two tests use QtDesktop itself, one of them with an opener
 * script placed first on PATH, and another reads the help document's text. As init() builds
 * everything anew for each test, the recorded lists start empty and can be compared whole.
 */
#include "app/form1.h"
#include "common/qtdesktop.h"
#include "shellfor.h"
#include "testenvironment.h"
#include "ui/shellcompanions.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QMenu>
#include <QSignalSpy>
#include <QTest>
#include <memory>

namespace {

// Notes the working folder that the opener would inherit.
class FolderNotingPlatform : public FakePlatform
{
public:
    // Notes the folder before passing the call on, so the entry is the folder in force at the
    // moment of opening. The base class still records the path and decides the outcome.
    bool openDocument(const QString& pathOrAddress, std::function<void()> failedLater) override
    {
        folders << QDir::currentPath();
        return FakePlatform::openDocument(pathOrAddress, std::move(failedLater));
    }
    // One entry for each call, in the order of the calls; a repeated opening would show as a
    // second entry.
    QStringList folders;
};

// The box is split at its line breaks and compared with these two as a list, so the wording, the
// spaces and the place of the break all count.
const QString missingHelpFirstLine =
    QStringLiteral("Chybí textový soubor nápovědy >ridez_pd.htm ... byl součástí programu< ,");
const QString missingHelpSecondLine =
    QStringLiteral("který musí být ve stejném adesáři jako je spuštěný program !");

} // namespace

using TrayAction = ShellCompanions::TrayAction;
// The test data tables keep their values in QVariant, which needs both enums declared as metatypes
// before they can serve as columns.
Q_DECLARE_METATYPE(QSystemTrayIcon::ActivationReason)
Q_DECLARE_METATYPE(ShellCompanions::TrayAction)

class TestShellCommands : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void trayActionByReason_data();
    void trayActionByReason();
    void trayActionsOnTheMainWindow();
    void trayMenuPopsUpOnce();
    void trayTipsAndRemoval();

    void helpMissingOrUnopened_data();
    void helpMissingOrUnopened();
    void helpOpensFromTheProgramFolder();
    void realDesktopRefusesAMissingFile();
    void realDesktopHearsTheOpener_data();
    void realDesktopHearsTheOpener();
    void helpDocumentBesideTheProgram();

    void versionBox();
    void homePage();
    void directorySiteAfterItsBox();

private:
    std::unique_ptr<TestEnvironment> m_env;
    std::unique_ptr<Form1> m_form;
    std::unique_ptr<ShellCompanions> m_shell;
};

// The form is built but not shown, and trayActionsOnTheMainWindow() starts from that hidden state.
void TestShellCommands::init()
{
    m_env = std::make_unique<TestEnvironment>();
    m_form = std::make_unique<Form1>(testDay());
    m_shell = shellFor(*m_form);
}

// Taken down in the reverse order of init(), so that the shell never outlasts the form it refers
// to.
void TestShellCommands::cleanup()
{
    m_shell.reset();
    m_form.reset();
    m_env.reset();
}

// Three reasons lead to an action. The middle click and the unknown reason have rows of their own
// to show that they map to None and don't fall through to one of the others.
void TestShellCommands::trayActionByReason_data()
{
    QTest::addColumn<QSystemTrayIcon::ActivationReason>("reason");
    QTest::addColumn<TrayAction>("action");
    QTest::newRow("left click shows") << QSystemTrayIcon::Trigger << TrayAction::ShowMainWindow;
    QTest::newRow("double click hides")
        << QSystemTrayIcon::DoubleClick << TrayAction::HideMainWindow;
    QTest::newRow("right click pops the menu") << QSystemTrayIcon::Context << TrayAction::PopUpMenu;
    QTest::newRow("middle click nothing") << QSystemTrayIcon::MiddleClick << TrayAction::None;
    QTest::newRow("unknown nothing") << QSystemTrayIcon::Unknown << TrayAction::None;
}

// The mapping is a static function, so it is tested without an icon or a window.
void TestShellCommands::trayActionByReason()
{
    QFETCH(QSystemTrayIcon::ActivationReason, reason);
    QFETCH(TrayAction, action);
    QCOMPARE(ShellCompanions::trayAction(reason), action);
}

// Calls the handler directly, with no tray icon put up, and follows the main window from hidden to
// shown and back. The middle click at the end finds it hidden and must leave it so.
void TestShellCommands::trayActionsOnTheMainWindow()
{
    QVERIFY(!m_form->isVisible());
    // A double click arrives as a click, then the double click: shown, then hidden again.
    m_shell->trayActivated(QSystemTrayIcon::Trigger);
    QVERIFY(m_form->isVisible());
    QVERIFY(m_form->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    m_shell->trayActivated(QSystemTrayIcon::DoubleClick);
    QVERIFY(!m_form->isVisible());
    m_shell->trayActivated(QSystemTrayIcon::MiddleClick);
    QVERIFY(!m_form->isVisible());
}

void TestShellCommands::trayMenuPopsUpOnce()
{
    m_shell->showTrayIcon();
    // The menu belongs to the main form; the spy counts each time it is about to open.
    QMenu* menu = m_form->mnuNastav();
    QSignalSpy shown(menu, &QMenu::aboutToShow);
    // Qt pops up a context menu set on the icon by itself. With the shell popping it up as well it
    // would open twice, so the icon must have none.
    QVERIFY(!m_shell->trayIcon()->contextMenu());
    // Sent as the icon's own signal, so the connection from the icon to the shell is tested along
    // with the handler.
    emit m_shell->trayIcon()->activated(QSystemTrayIcon::Context);
    QCOMPARE(shown.count(), 1);
    QVERIFY(menu->isVisible());
    QCOMPARE(menu->title(), QStringLiteral("&Nastavení"));
    // An open popup holds the mouse and keyboard, so it is put away before the next test.
    menu->hide();
}

// The icon exists only between showTrayIcon() and removeTrayIcon(), and trayIcon() is null outside
// that span. Removing twice in a row must do no harm, and showing after a removal must give an
// icon again.
void TestShellCommands::trayTipsAndRemoval()
{
    m_shell->showTrayIcon();
    QVERIFY(m_shell->trayIcon());
    QCOMPARE(m_shell->trayIcon()->toolTip(), QStringLiteral("Tikovec verze 2.0 : "));
    QVERIFY(!m_shell->trayIcon()->icon().isNull());
    // F3 removes the icon and puts it up anew.
    m_shell->removeTrayIcon();
    QVERIFY(!m_shell->trayIcon());
    m_shell->removeTrayIcon();
    m_shell->showTrayIcon();
    QVERIFY(m_shell->trayIcon());
    m_shell->removeTrayIcon();
    QVERIFY(!m_shell->trayIcon());
}

void TestShellCommands::helpMissingOrUnopened_data()
{
    QTest::addColumn<bool>("present");
    QTest::addColumn<bool>("openSucceeds");
    QTest::addColumn<bool>("failsLater"); // the opener starts, then finds no program
    QTest::addColumn<int>("attempts");
    QTest::addColumn<QStringList>("lines"); // %1 the document's path
    QTest::addColumn<int>("style");
    const QStringList noProgram{QStringLiteral("Nápovědu ze souboru %1 se nepodařilo otevřít: "
                                               "v systému není program, který by ji zobrazil.")};
    // Opening is set to succeed here, so the box can come only from the file not being there; the
    // 0 attempts confirm that the platform was never asked.
    QTest::newRow("missing beside the program")
        << false << true << false << 0 << QStringList{missingHelpFirstLine, missingHelpSecondLine}
        << 0;
    QTest::newRow("present but no opener") << true << false << false << 1 << noProgram << 48;
    // The opening reports success at first and fails afterwards. The user must get the same box as
    // when it fails at once.
    QTest::newRow("present, the opener finds no program")
        << true << true << true << 1 << noProgram << 48;
}

void TestShellCommands::helpMissingOrUnopened()
{
    QFETCH(bool, present);
    QFETCH(bool, openSucceeds);
    QFETCH(int, attempts);
    // An empty file is enough, as only its presence matters. It is closed when the block ends,
    // before the help is opened.
    if (present) {
        QFile file(m_env->platform.programPath + QStringLiteral("/ridez_PD.htm"));
        QVERIFY(file.open(QIODevice::WriteOnly));
    }
    m_env->platform.openSucceeds = openSucceeds;
    QFETCH(bool, failsLater);
    m_env->platform.openFailsLater = failsLater;
    m_shell->openHelp();
    QCOMPARE(m_env->platform.opened.size(), attempts);
    // Exactly one box in each row: a failure must neither pass in silence nor be told twice.
    QCOMPARE(m_env->platform.boxes.size(), 1);
    const FakePlatform::Box& box = m_env->platform.boxes.first();
    QFETCH(QStringList, lines);
    const QString help =
        QDir::toNativeSeparators(m_env->platform.programPath + QStringLiteral("/ridez_PD.htm"));
    // Only a line holding %1 gets the path, because QString::arg() warns when it finds no place
    // marker. The two lines about the missing file stay as they are.
    for (QString& line : lines)
        if (line.contains(QLatin1String("%1")))
            line = line.arg(help);
    QCOMPARE(box.text.split(u'\n'), lines);
    QVERIFY(!box.text.contains(u'\r'));
    QCOMPARE(box.title, QStringLiteral("Tikovec"));
    QTEST(box.style, "style");
}

void TestShellCommands::helpOpensFromTheProgramFolder()
{
    FolderNotingPlatform platform;
    // The second platform takes over the program folder of the environment, so that the help
    // document's path given to the shell lies in the folder that the test expects.
    platform.programPath = m_env->platform.programPath;
    // Built here because the shell from init() reports to the environment's platform, which does
    // not note folders. Declared after the platform it uses, it is destroyed before it.
    ShellCompanions shell(
        *m_form, nullptr, m_env->files().helpDocument, [] { return std::optional<ScreenCorner>(); },
        platform, platform);
    const QString help = platform.programPath + QStringLiteral("/ridez_PD.htm");
    QFile file(help);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.close();
    const QString before = QDir::currentPath();

    shell.openHelp();
    QCOMPARE(platform.opened, QStringList{help});
    // The folder is the program's while the document is being opened, and the last check finds the
    // former one back in place. A change left behind would alter the meaning of relative paths in
    // the whole process.
    QCOMPARE(platform.folders, QStringList{QDir(platform.programPath).absolutePath()});
    QVERIFY(platform.boxes.isEmpty());
    QCOMPARE(QDir::currentPath(), before);
}

void TestShellCommands::realDesktopRefusesAMissingFile()
{
    // The system would take a missing path for an address and report success.
    QtDesktop desktop;
    // A full path and a relative one, neither leading to a file. Both must be refused at once by
    // the return value, with no callback given.
    QVERIFY(!desktop.openDocument(m_env->path(QStringLiteral("program/ridez_PD.htm"))));
    QVERIFY(!desktop.openDocument(QStringLiteral("nowhere/ridez_PD.htm")));
}

// The exit code is that of the opener's process. 0 counts as shown and must stay quiet; the other
// two must reach the callback.
void TestShellCommands::realDesktopHearsTheOpener_data()
{
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<bool>("told");
    QTest::newRow("a program shows it") << 0 << false;
    QTest::newRow("no program for it (xdg-open's 3)") << 3 << true;
    QTest::newRow("the action failed (xdg-open's 4)") << 4 << true;
}

void TestShellCommands::realDesktopHearsTheOpener()
{
    // The system's opener, in a folder of the test's own ahead of the rest of PATH.
    QFETCH(int, exitCode);
    const QString bin = m_env->path(QStringLiteral("bin"));
    QVERIFY(QDir().mkpath(bin));
    QFile opener(bin + QStringLiteral("/xdg-open"));
    QVERIFY(opener.open(QIODevice::WriteOnly));
    // With the code 3 the script reads "exit 3" under its shell line: it opens nothing and only
    // reports.
    opener.write(QStringLiteral("#!/bin/sh\nexit %1\n").arg(exitCode).toUtf8());
    opener.close();
    // Without the right to execute, the script would be passed over in the search along PATH.
    opener.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    const QByteArray path = qgetenv("PATH");
    qputenv("PATH", bin.toLocal8Bit() + ':' + path);
    const QString help = m_env->path(QStringLiteral("program/ridez_PD.htm"));
    // The temporary object creates the file and closes it within this statement. An empty file
    // will do, but it must exist, since a missing one is refused before any opener starts.
    QFile(help).open(QIODevice::WriteOnly);

    QtDesktop desktop;
    bool told = false;
    // True even for the codes 3 and 4: the return value says only that the opener was started, and
    // its failure comes later through the callback.
    QVERIFY(desktop.openDocument(help, [&told] { told = true; }));
    // A failure is told within moments; a second is long past an opener's quick success.
    (void)QTest::qWaitFor([&told] { return told; }, exitCode ? 5000 : 1000);
    // Put back ahead of the comparison, which leaves the method when it fails and would otherwise
    // hand the altered PATH to later tests.
    qputenv("PATH", path);
    QTEST(told, "told");
}

void TestShellCommands::helpDocumentBesideTheProgram()
{
    QFile file(QStringLiteral(HELP_DOCUMENT));
    // The path comes from a macro set outside the code; it doubles as the message, so a failure
    // names the file that was looked for.
    QVERIFY2(file.open(QIODevice::ReadOnly), HELP_DOCUMENT);
    const QString text = QString::fromUtf8(file.readAll());
    // The text is decoded as UTF-8 above, so the document has to declare the same charset, or a
    // browser could garble the accented letters.
    QVERIFY(text.contains(u"charset=utf-8", Qt::CaseInsensitive));
    for (const char* entry : {"Hlavní", "Příchod-oprava", "Aktualizuj po nast", "Přehled měsíc",
                              "Kalendář", "Mini PD", "Konec", "Nápověda", "Verze", "Internet info",
                              "Internet Vademek", "F1", "F2", "F3", "F4", "F5", "F6", "F12"})
        QVERIFY2(text.contains(QString::fromUtf8(entry)), entry);
}

void TestShellCommands::versionBox()
{
    m_shell->showVersion();
    QCOMPARE(m_env->platform.boxes.size(), 1);
    const FakePlatform::Box& box = m_env->platform.boxes.first();
    // Four parts mean three line breaks: a line with a single space, the author's line, then two
    // breaks at the end that leave two empty parts.
    QCOMPARE(box.text.split(u'\n'), (QStringList{" ", ShellCompanions::authorLine, "", ""}));
    QCOMPARE(box.title, QStringLiteral("About programm :"));
    QCOMPARE(box.style, 48);
    QVERIFY(m_env->platform.opened.isEmpty());
}

void TestShellCommands::homePage()
{
    // With the opening set to fail, the empty list of boxes below shows that this command reports
    // no failure, unlike the help.
    m_env->platform.openSucceeds = false; // passes unnoticed
    m_shell->openHomePage();
    QCOMPARE(m_env->platform.opened, QStringList{ShellCompanions::homePage});
    QVERIFY(m_env->platform.boxes.isEmpty());
    QVERIFY(ShellCompanions::homePage.startsWith(u"http://"));
}

void TestShellCommands::directorySiteAfterItsBox()
{
    // Starts with a dash so that it isn't empty: if the box never called back, the check for an
    // empty list would fail instead of passing by chance.
    QStringList openedWhileShown{QStringLiteral("-")};
    // Runs while the box is up and copies the list of openings made so far. It must still be empty
    // then, and hold the site once the command returns.
    m_env->platform.whileShown = [&](const FakePlatform::Box&) {
        openedWhileShown = m_env->platform.opened;
    };
    // The failed opening must add no second box; the one counted below is the announcement.
    m_env->platform.openSucceeds = false;
    m_shell->openDirectorySite();
    QCOMPARE(m_env->platform.boxes.size(), 1);
    const FakePlatform::Box& box = m_env->platform.boxes.first();
    QCOMPARE(box.text, QStringLiteral("Informace pod jednou střechou ! Úřady, školy, ubytování v "
                                      "ČR a mnohem více ... "));
    QCOMPARE(box.title, QStringLiteral("Vademek - ") + ShellCompanions::directorySite);
    QCOMPARE(box.style, 64);
    QVERIFY(openedWhileShown.isEmpty());
    QCOMPARE(m_env->platform.opened, QStringList{ShellCompanions::directorySite});
}

int main(int argc, char* argv[])
{
    TestEnvironment::pinProcess();
    QApplication app(argc, argv);
    TestShellCommands test;
    // qExec() returns 0 only if every test passed, and that becomes the exit code of the process.
    return QTest::qExec(&test, argc, argv);
}
#include "tst_shellcommands.moc"
