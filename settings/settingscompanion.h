#pragma once

#include "ui/singlewindow.h"

class QWidget;
class Boxes;
class Clock;
class SettingsStore;
class frmNastavTimer;

// The settings dialog.
class SettingsCompanion
{
public:
    SettingsCompanion(QWidget& mainWindow, SettingsStore& store, const Clock& clock, Boxes& boxes);
    ~SettingsCompanion();

    // Opens the window beside the main window, or brings the open one forward with the
    // user's input kept.
    void open();

    // The open dialog, or nullptr.
    frmNastavTimer* window() const;

private:
    QWidget& m_mainWindow;
    SettingsStore& m_store;
    const Clock& m_clock;
    Boxes& m_boxes;
    SingleWindow<frmNastavTimer> m_window;
};
