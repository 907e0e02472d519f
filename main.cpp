#include "app/commandline.h"
#include "app/companionwindows.h"
#include "app/databasechoice.h"
#include "app/daykeeper.h"
#include "app/displaysession.h"
#include "app/form1.h"
#include "app/programfiles.h"
#include "app/singleinstance.h"
#include "app/systemclosewatcher.h"
#include "common/qtplatform.h"
#include "db/attendancedatabase.h"
#include "settings/settingsstore.h"

#include <QApplication>
#include <QSessionManager>

int main(int argc, char* argv[])
{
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
    QApplication app(argc, argv);
    // What the window system did not take for itself is nothing the clock knows.
    if (const std::optional<int> code = CommandLine::refuseLeftovers(app.arguments()))
        return *code;
    app.setApplicationName(QStringLiteral("Tikovec"));
    // The main window hides behind the mini window; only the program's own exits end it.
    app.setQuitOnLastWindowClosed(false);

    QtPlatform platform;
    SettingsStore store;
    const ProgramFiles files = ProgramFiles::decide(platform.programFolder(), store.folder());

    // First, so that a signal from a second start never finds the default action in place.
    SystemCloseWatcher watcher;
    // A second start brings the running copy forward and ends, writing nothing.
    SingleInstance instance(files.lock);
    if (!instance.acquire())
        return 0;

    platform.installCzechQtTexts();
    Platform::install(&platform);
    if (!DisplaySession::placesWindows(QGuiApplication::platformName()))
        platform.messageBox(DisplaySession::noPlacementText(), DisplaySession::noPlacementTitle(),
                            Platform::Icon::Information);

    const std::unique_ptr<AttendanceDatabase> chosen = DatabaseChoice::of(store, files);
    AttendanceDatabase& database = *chosen;
    DayKeeper day(store, database, platform, files);
    Form1 form(day);
    platform.setOwner(&form);
    CompanionWindows companions(form, store, database, files.helpDocument);
    form.setCompanions(&companions);

    QObject::connect(&watcher, &SystemCloseWatcher::closeRequested, &form, &Form1::systemClose);
    QObject::connect(&watcher, &SystemCloseWatcher::bringForwardRequested, &form,
                     &Form1::bringForward);
    QObject::connect(&app, &QGuiApplication::commitDataRequest, &form,
                     [&form](QSessionManager&) { form.systemClose(); });

    // Only the day and the window's own face come before the window is up.
    form.finishStartUpAfterFirstPaint();
    form.Form_Load();
    int code = 0;
    // A shutdown during the start-up has already written the day; there is nothing to run.
    if (!form.hasEnded()) {
        form.show();
        code = app.exec();
    }
    form.setCompanions(nullptr);
    Platform::install(nullptr);
    return code;
}
