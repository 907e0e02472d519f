#pragma once

#include <QPointer>

class QWidget;
class frmNastavTimer;

// The settings dialog.
class SettingsCompanion
{
public:
    explicit SettingsCompanion(QWidget& mainWindow);
    ~SettingsCompanion();

    // Opens the window beside the main window, or brings the open one forward with the
    // user's input kept.
    void open();

    // The open dialog, or nullptr.
    frmNastavTimer* window() const;

private:
    QWidget& m_mainWindow;
    // Owned by the main window; gone once the user closes it.
    QPointer<frmNastavTimer> m_window;
};
