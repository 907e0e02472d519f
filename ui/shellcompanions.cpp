#include "ui/shellcompanions.h"

#include "app/form1.h"

ShellCompanions::ShellCompanions(Form1& mainWindow) : m_mainWindow(mainWindow) {}

ShellCompanions::~ShellCompanions() = default;

void ShellCompanions::raiseWarning() {}
void ShellCompanions::raiseEnd() {}
void ShellCompanions::closeEnd() {}
void ShellCompanions::raiseMeal() {}
void ShellCompanions::raiseCustom() {}
void ShellCompanions::setMiniCountdown(const QString&) {}
void ShellCompanions::setMiniOvertime(bool) {}
bool ShellCompanions::showMini()
{
    return false;
}
void ShellCompanions::showTrayIcon() {}
void ShellCompanions::removeTrayIcon() {}
void ShellCompanions::openHelp() {}
void ShellCompanions::showVersion() {}
void ShellCompanions::openHomePage() {}
void ShellCompanions::openDirectorySite() {}
