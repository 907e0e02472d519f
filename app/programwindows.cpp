/*
 * Builds the four companions of the main window and joins them by signals: what the day reports
 * goes to the shell and the overview, what the menu asks for opens the matching window. After the
 * constructor no code here runs until a signal arrives or the object is destroyed. The connections
 * belong to the main window and the senders, not to this object, while their lambdas hold plain
 * pointers into it, so no signal may be emitted once it is gone.
 */
#include "app/programwindows.h"

#include "app/daykeeper.h"
#include "app/form1.h"
#include "app/programfiles.h"
#include "calendar/calendarcompanion.h"
#include "common/desktop.h"
#include "overview/overviewcompanion.h"
#include "settings/settingscompanion.h"
#include "settings/settingsstore.h"
#include "ui/shellcompanions.h"

// The shell gets the Mi setting as a function, so it sees the value of the moment it asks. The
// menu pointer is taken once, so the menu has to be built before this runs. The store is held by
// reference and has to outlive the connections.
ProgramWindows::ProgramWindows(Form1& mainWindow, DayKeeper& day, SettingsStore& store,
                               AttendanceDatabase& database, const Clock& clock, Boxes& boxes,
                               Desktop& desktop, const QString& helpDocument)
    : m_mainWindow(mainWindow), m_shell(std::make_unique<ShellCompanions>(
                                    mainWindow, mainWindow.mnuNastav(), helpDocument,
                                    [&store] { return store.get(Keys::Mi); }, boxes, desktop)),
      m_calendar(std::make_unique<CalendarCompanion>(clock, mainWindow)),
      m_overview(
          std::make_unique<OverviewCompanion>(mainWindow, store, database, clock, boxes,
                                              ProgramFiles::printModule(desktop.programFolder()))),
      m_settings(std::make_unique<SettingsCompanion>(mainWindow, store, clock, boxes))
{
    // Plain pointers for the lambdas to copy; the unique_ptr members keep the ownership and are
    // not reassigned here.
    ShellCompanions* shell = m_shell.get();
    CalendarCompanion* calendar = m_calendar.get();
    mainWindow.setMiniStandIn(shell);

    // A new day's companions, once its face is on the screen: a tray icon of its own, the
    // mini strip's countdown in white, and the calendar where the settings ask for it.
    QObject::connect(&mainWindow, &Form1::faceShown, &mainWindow,
                     [shell, calendar](const DayFace& face) {
                         shell->showTrayIcon();
                         shell->setMiniCountdown(face.countdown);
                         // Takes back the overtime state that goingOnPastTheEnd may have set on
                         // the day before.
                         shell->setOvertime(false);
                         if (face.openCalendar)
                             calendar->open();
                     });
    QObject::connect(&day, &DayKeeper::countdownChanged, &mainWindow,
                     [shell](const QString& text) { shell->setMiniCountdown(text); });
    QObject::connect(&day, &DayKeeper::goingOnPastTheEnd, &mainWindow,
                     [shell] { shell->setOvertime(true); });
    QObject::connect(&day, &DayKeeper::breakShown, &mainWindow,
                     [shell](const QString& text) { shell->setMiniBreak(text); });
    // The placeholder stays until the next countdownChanged or faceShown sets a text over it.
    QObject::connect(&day, &DayKeeper::noDayRuns, &mainWindow,
                     [shell] { shell->setMiniCountdown(QStringLiteral("--:--:--")); });
    QObject::connect(&day, &DayKeeper::warningDue, &mainWindow, [shell] { shell->raiseWarning(); });
    QObject::connect(&day, &DayKeeper::mealDue, &mainWindow,
                     [shell](Meal meal) { shell->raiseMeal(meal); });
    // The text is read when the reminder falls due, so a change made in the settings during the
    // day counts.
    QObject::connect(&day, &DayKeeper::customDue, &mainWindow,
                     [shell, &store] { shell->raiseCustom(store.get(Keys::VNST)); });
    QObject::connect(&day, &DayKeeper::endQuestionAsked, &mainWindow,
                     [shell] { shell->raiseEnd(); });
    QObject::connect(&day, &DayKeeper::endQuestionClosed, &mainWindow,
                     [shell] { shell->closeEnd(); });
    QObject::connect(&day, &DayKeeper::dayEnded, &mainWindow,
                     [shell] { shell->closeDayWindows(); });
    QObject::connect(&day, &DayKeeper::finished, &mainWindow, [shell] { shell->removeTrayIcon(); });
    // A day ended writes its record, and a start-up may bring one of a killed run: an open
    // overview lists them at once, after a sleep as at F3.
    OverviewCompanion* overview = m_overview.get();
    // The second receiver of dayEnded: Qt calls them in the order of connecting, so the shell
    // closes the day's windows before the overview hears of the new record.
    QObject::connect(&day, &DayKeeper::dayEnded, &mainWindow,
                     [overview] { overview->recordsChanged(); });
    QObject::connect(&day, &DayKeeper::dayBegun, &mainWindow,
                     [overview] { overview->recordsChanged(); });

    // Capturing this is possible because the class can be neither copied nor moved, so its address
    // holds for its whole life.
    QObject::connect(&mainWindow, &Form1::settingsRequested, &mainWindow,
                     [this] { m_settings->open(); });
    QObject::connect(&mainWindow, &Form1::overviewRequested, &mainWindow,
                     [this] { m_overview->open(); });
    // The same companion that faceShown opens when the day's face asks for it.
    QObject::connect(&mainWindow, &Form1::calendarRequested, &mainWindow,
                     [calendar] { calendar->open(); });
    QObject::connect(&mainWindow, &Form1::helpRequested, &mainWindow,
                     [shell] { shell->openHelp(); });
    QObject::connect(&mainWindow, &Form1::versionRequested, &mainWindow,
                     [shell] { shell->showVersion(); });
    QObject::connect(&mainWindow, &Form1::homePageRequested, &mainWindow,
                     [shell] { shell->openHomePage(); });
    QObject::connect(&mainWindow, &Form1::directorySiteRequested, &mainWindow,
                     [shell] { shell->openDirectorySite(); });
}

ProgramWindows::~ProgramWindows()
{
    // The body runs before the members are destroyed, so the window lets go of the shell while it
    // still exists.
    m_mainWindow.setMiniStandIn(nullptr);
}
