#pragma once

class QWidget;

// The settings dialog.
class SettingsCompanion
{
public:
    explicit SettingsCompanion(QWidget& mainWindow);
    ~SettingsCompanion();

    // Opens the window beside the main window, or brings the open one forward.
    void open();

private:
    QWidget& m_mainWindow;
};
