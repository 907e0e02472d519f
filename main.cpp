#include "app/commandline.h"
#include "app/databasechoice.h"
#include "app/daykeeper.h"
#include "app/displaysession.h"
#include "app/form1.h"
#include "app/programfiles.h"
#include "app/programwindows.h"
#include "app/singleinstance.h"
#include "app/startupwarmup.h"
#include "app/systemclosewatcher.h"
#include "app/xscreensaveridle.h"
#include "common/qtboxes.h"
#include "common/qtdesktop.h"
#include "common/startupmarks.h"
#include "common/systemclock.h"
#include "db/attendancedatabase.h"
#include "settings/settingsstore.h"
#include "ui/programstyle.h"

#include <QApplication>
#include <QScopeGuard>
#include <QSessionManager>

int main(int argc, char* argv[])
{
    StartupMarks::mark("main");
    // The commands of the command line run without any window, before the window system.
    if (const std::optional<int> code = CommandLine::runCommand(argc, argv))
        return *code;
    // The countdown's repaint is a few hundred bytes; through shared memory each one costs a
    // round trip to the X server, which is most of what the idle program spends.
    if (!qEnvironmentVariableIsSet("QT_XCB_NO_MITSHM"))
        qputenv("QT_XCB_NO_MITSHM", "1");
    // The windows' places and their staying on top need X11: XWayland where a Wayland session
    // has it.
    if (const auto chosen =
            DisplaySession::chosenPlatform(QProcessEnvironment::systemEnvironment()))
        qputenv("QT_QPA_PLATFORM", *chosen);
    // Beside the application's connection to the display, which mostly waits on the server;
    // after the last change of the environment above.
    StartUpWarmUp warmUp;
    QApplication app(argc, argv);
    // Whatever way the program ends, the warm-up is over before the application.
    const auto warmedUp = qScopeGuard([&warmUp] { warmUp.finish(); });
    QApplication::setStyle(new ProgramStyle);
    warmUp.waitForFonts();
    StartupMarks::mark("application");
    // What the window system did not take for itself is nothing the clock knows.
    if (const std::optional<int> code = CommandLine::refuseLeftovers(app.arguments()))
        return *code;
    app.setApplicationName(QStringLiteral("Tikovec"));
    // The main window hides behind the mini window; only the program's own exits end it.
    app.setQuitOnLastWindowClosed(false);
    // The menus stay in their small windows, placed where the program puts them, rather than
    // move to a desktop's global menu bar; nor does the first frame wait on the session bus to
    // ask whether the desktop has one.
    QCoreApplication::setAttribute(Qt::AA_DontUseNativeMenuBar);

    const SystemClock clock;
    QtBoxes boxes;
    QtDesktop desktop;
    SettingsStore store;
    store.reportFailuresTo(&boxes);
    const ProgramFiles files = ProgramFiles::decide(desktop.programFolder(), store.folder());

    // First, so that a signal from a second start never finds the default action in place.
    SystemCloseWatcher watcher;
    // A second start brings the running copy forward and ends, writing nothing.
    SingleInstance instance(files.lock);
    if (!instance.acquire())
        return 0;
    // The screen-reader bridge connects to the bus at the first window's first accessible name.
    warmUp.connectSessionBus();

    boxes.installCzechQtTexts();
    if (!DisplaySession::placesWindows(QGuiApplication::platformName()))
        boxes.messageBox(DisplaySession::noPlacementText(), DisplaySession::noPlacementTitle(),
                         Boxes::Icon::Information);

    StartupMarks::mark("settings and lock");
    const std::unique_ptr<AttendanceDatabase> chosen = DatabaseChoice::of(store, files);
    AttendanceDatabase& database = *chosen;
    DayKeeper day(store, database, clock, boxes, desktop, files);
    // Where the desktop does not tell the idle time, the X server does.
    day.setWindowSystemIdle(&XScreenSaverIdle::open);
    Form1 form(day);
    boxes.setOwner(&form);
    const ProgramWindows windows(form, day, store, database, clock, boxes, desktop,
                                 files.helpDocument);

    QObject::connect(&watcher, &SystemCloseWatcher::closeRequested, &day,
                     &DayKeeper::closeBySystem);
    QObject::connect(&watcher, &SystemCloseWatcher::bringForwardRequested, &form,
                     &Form1::bringForward);
    QObject::connect(&app, &QGuiApplication::commitDataRequest, &day,
                     [&day](QSessionManager&) { day.closeBySystem(); });
    // The departure is written; a box that tells of it is read before the program ends.
    QObject::connect(&day, &DayKeeper::finished, &app,
                     [&boxes] { boxes.whenNoBoxStands([] { QCoreApplication::exit(0); }); });
    // The system bus and the disk's waits once the window is up: the first paint does not
    // wait for them.
    QObject::connect(&form, &Form1::faceShown, &day, &DayKeeper::windowShown,
                     Qt::SingleShotConnection);

    StartupMarks::mark("windows made");

    // Only the day and the window's own face come before the window is up; the settings of
    // the start-up follow it, while the run file written before it holds the day.
    day.keepStartUpSettingsUntilShown();
    form.finishStartUpAfterFirstPaint();
    form.Form_Load();
    StartupMarks::mark("day begun");
    int code = 0;
    // A shutdown during the start-up has already written the day; there is nothing to run.
    if (!form.hasEnded()) {
        form.show();
        StartupMarks::mark("shown");
        code = app.exec();
    }
    return code;
}
