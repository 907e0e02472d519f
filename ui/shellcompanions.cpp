/*
 * Keeps at most one of each reminder window, the mini window and the tray icon, and turns tray
 * clicks and menu commands into actions on them. The raise methods create a window on the main
 * window's screen when its guarded pointer is null and then bring it up; the pointer goes null by
 * itself once the window is deleted. The mini window is also created by the setters that write to
 * it, so break text and overtime are kept here and outlive it. Messages go through Boxes and
 * documents through Desktop; both, like the main window, are held by reference and must outlive
 * this object.
 */
#include "ui/shellcompanions.h"

#include "common/boxes.h"
#include "common/desktop.h"
#include "ui/form2.h"
#include "ui/frmminpd.h"
#include "ui/frmtimer_2.h"
#include "ui/frmtimer_3.h"
#include "ui/frmvlastni.h"
#include "ui/uilook.h"

#include <QCursor>
#include <QDir>
#include <QFileInfo>
#include <QMenu>

namespace {

// The opener inherits the working folder of the program; the help is opened from the
// program's own folder, where it lives.
class WorkingFolder
{
public:
    // The old folder is read in the initialiser, before the body changes it. The current folder
    // belongs to the whole process, so an instance should live only as long as the call that needs
    // it.
    explicit WorkingFolder(const QString& folder) : m_previous(QDir::currentPath())
    {
        QDir::setCurrent(folder);
    }
    ~WorkingFolder() { QDir::setCurrent(m_previous); }
    // A copy would set the folder back a second time, at a moment of its own.
    WorkingFolder(const WorkingFolder&) = delete;
    WorkingFolder& operator=(const WorkingFolder&) = delete;

private:
    QString m_previous;
};

// Deleting null does nothing, so a window already closed and gone needs no check. The pointer
// clears itself when the window dies.
template <typename Window> void deleteWindow(QPointer<Window>& window)
{
    delete window.data();
}

} // namespace

// Addresses under the reserved .example domain: they stand for the program's own pages
// and belong to nobody.
const QString ShellCompanions::homePage = QStringLiteral("http://www.tikovec.example/");
const QString ShellCompanions::directorySite = QStringLiteral("http://www.vademek.example/");
const QString ShellCompanions::authorLine =
    QStringLiteral("Tikovec 2.0 – napsal tým programu Tikovec");

// Kept apart from trayActivated and free of state, so the mapping can be asked without an icon. A
// middle click, for one, falls to the default and gives None.
ShellCompanions::TrayAction ShellCompanions::trayAction(QSystemTrayIcon::ActivationReason reason)
{
    switch (reason) {
    case QSystemTrayIcon::Trigger:
        return TrayAction::ShowMainWindow;
    case QSystemTrayIcon::DoubleClick:
        return TrayAction::HideMainWindow;
    case QSystemTrayIcon::Context:
        return TrayAction::PopUpMenu;
    default:
        return TrayAction::None;
    }
}

ShellCompanions::ShellCompanions(QWidget& mainWindow, QMenu* trayMenu, QString helpDocument,
                                 std::function<std::optional<ScreenCorner>()> miniCorner,
                                 Boxes& boxes, Desktop& desktop)
    : m_mainWindow(mainWindow), m_boxes(boxes), m_desktop(desktop), m_trayMenu(trayMenu),
      m_helpDocument(std::move(helpDocument)), m_miniCorner(std::move(miniCorner))
{
}

// The windows go here, in the body, while the members still exist: the mini window's callbacks
// capture this and read m_overtime.
ShellCompanions::~ShellCompanions()
{
    deleteWindow(m_warning);
    deleteWindow(m_end);
    deleteWindow(m_meal);
    deleteWindow(m_custom);
    deleteWindow(m_mini);
}

frmTimer_2* ShellCompanions::warningWindow() const
{
    return m_warning;
}
frmTimer_3* ShellCompanions::endWindow() const
{
    return m_end;
}
Form2* ShellCompanions::mealWindow() const
{
    return m_meal;
}
frmVlastni* ShellCompanions::customWindow() const
{
    return m_custom;
}
frmMinPD* ShellCompanions::miniWindow() const
{
    return m_mini;
}
QSystemTrayIcon* ShellCompanions::trayIcon() const
{
    return m_tray.get();
}

// Asked when a window is created, so a new one follows the main window's present screen.
QScreen* ShellCompanions::screen() const
{
    return m_mainWindow.screen();
}

void ShellCompanions::raiseWarning()
{
    // The tick has already beeped.
    if (!m_warning)
        m_warning = new frmTimer_2(screen());
    m_warning->bringUp();
}

void ShellCompanions::raiseEnd()
{
    if (!m_end)
        m_end = new frmTimer_3(screen());
    m_end->bringUp();
}

void ShellCompanions::closeEnd()
{
    if (m_end)
        m_end->close();
}

void ShellCompanions::raiseMeal(Meal meal)
{
    // A new window gets its meal from the constructor; showMeal is only for one that already
    // stands.
    if (!m_meal)
        m_meal = new Form2(screen(), meal);
    else
        m_meal->showMeal(meal);
    m_meal->bringUp();
}

void ShellCompanions::raiseCustom(const QString& text)
{
    if (!m_custom)
        m_custom = new frmVlastni(screen(), text);
    m_custom->bringUp();
}

// Null entries are windows not open. The mini window is left out on purpose of the list: it stays
// when the day's reminders go.
void ShellCompanions::closeDayWindows()
{
    for (QWidget* window : std::initializer_list<QWidget*>{m_warning, m_end, m_meal, m_custom})
        if (window)
            window->close();
}

// Every access that may need to create the strip comes through here. Overtime reaches a new strip
// through the callback, but the break text has to be written into it again, or a break in progress
// would be missing from it.
frmMinPD& ShellCompanions::mini()
{
    if (!m_mini) {
        m_mini = new frmMinPD(
            screen(), homePage, [this] { showMainWindow(); }, [this] { return m_overtime; },
            m_miniCorner);
        m_mini->setBreakText(m_miniBreak);
    }
    return *m_mini;
}

// The text is stored first because mini() may create the strip and reads it then.
void ShellCompanions::setMiniBreak(const QString& text)
{
    m_miniBreak = text;
    mini().setBreakText(text);
}

void ShellCompanions::setMiniCountdown(const QString& text)
{
    mini().setCountdown(text);
}

// The flag must be set before the recolouring, since the strip learns of it only through the
// callback given in mini().
void ShellCompanions::setOvertime(bool overtime)
{
    m_overtime = overtime;
    mini().colourCountdown();
}

// Creates the strip if need be and reports whether it is really visible afterwards, unlike
// raiseMini, which never creates or shows one.
bool ShellCompanions::showMini()
{
    frmMinPD& strip = mini();
    if (!strip.isVisible())
        strip.show();
    return strip.isVisible();
}

bool ShellCompanions::raiseMini()
{
    if (!m_mini || !m_mini->isVisible())
        return false;
    UiLook::bringToTop(*m_mini);
    return true;
}

void ShellCompanions::showMainWindow()
{
    UiLook::bringToTop(m_mainWindow);
}

void ShellCompanions::showTrayIcon()
{
    m_tray = std::make_unique<QSystemTrayIcon>();
    m_tray->setIcon(UiLook::programIcon());
    m_tray->setToolTip(QStringLiteral("Tikovec 2.0 : "));
    // The lambda captures this; the connection ends with the icon, which this object owns, so no
    // click arrives after its destruction.
    QObject::connect(m_tray.get(), &QSystemTrayIcon::activated, &m_mainWindow,
                     [this](QSystemTrayIcon::ActivationReason reason) { trayActivated(reason); });
    // Without a tray on the desktop the program runs on without the icon.
    if (QSystemTrayIcon::isSystemTrayAvailable())
        m_tray->show();
    m_tray->setIcon(UiLook::programIcon());
    m_tray->setToolTip(QStringLiteral("Tikovec verze 2.0 : "));
}

// Afterwards trayIcon() gives nullptr, and a second call does nothing.
void ShellCompanions::removeTrayIcon()
{
    if (m_tray)
        m_tray->hide();
    m_tray.reset();
}

void ShellCompanions::trayActivated(QSystemTrayIcon::ActivationReason reason)
{
    switch (trayAction(reason)) {
    case TrayAction::ShowMainWindow:
        showMainWindow();
        break;
    case TrayAction::HideMainWindow:
        m_mainWindow.hide();
        break;
    case TrayAction::PopUpMenu:
        // The icon has no menu of its own, so the menu comes up once.
        if (m_trayMenu)
            m_trayMenu->popup(QCursor::pos());
        break;
    case TrayAction::None:
        break;
    }
}

void ShellCompanions::openHelp()
{
    // The lambda below may run after this method has returned, so it captures the Boxes object
    // itself and its own copy of the path, not this.
    Boxes& boxes = m_boxes;
    const QString& file = m_helpDocument;
    if (QFileInfo(file).isFile()) {
        // The document is there; what is missing is a program to show it, found at once or by
        // the system's opener a moment later.
        const auto noProgram = [&boxes, file] {
            boxes.openMessageBox(QStringLiteral("Nápovědu ze souboru %1 se nepodařilo "
                                                "otevřít: v systému není program, který by "
                                                "ji zobrazil.")
                                     .arg(QDir::toNativeSeparators(file)),
                                 QStringLiteral("Tikovec"), Boxes::Icon::Exclamation);
        };
        bool opened = false;
        {
            // The inner block ends before the result is looked at, so the former folder is back
            // before noProgram puts up its box.
            const WorkingFolder here(QFileInfo(file).absolutePath());
            opened = m_desktop.openDocument(file, noProgram);
        }
        if (!opened)
            noProgram();
    } else {
        boxes.messageBox(
            QStringLiteral("Chybí textový soubor nápovědy >ridez_pd.htm ... byl součástí "
                           "programu< ,\nkterý musí být ve stejném adesáři jako je spuštěný "
                           "program !"),
            QStringLiteral("Tikovec"), Boxes::Icon::None);
    }
}

void ShellCompanions::showVersion()
{
    m_boxes.messageBox(QStringLiteral(" \n") + authorLine + QStringLiteral("\n\n"),
                       QStringLiteral("About programm :"), Boxes::Icon::Exclamation);
}

void ShellCompanions::openHomePage()
{
    m_desktop.openDocument(homePage);
}

void ShellCompanions::openDirectorySite()
{
    m_boxes.messageBox(QStringLiteral("Informace pod jednou střechou ! Úřady, školy, ubytování "
                                      "v ČR a mnohem více ... "),
                       QStringLiteral("Vademek - ") + directorySite, Boxes::Icon::Information);
    m_desktop.openDocument(directorySite);
}
