#pragma once

class QWidget;

// Windows that stand in a corner by themselves (the main window, the mini strip) stay out of
// the task bar and the pager. The window type alone does not do it under every window manager.
namespace TaskBarState {

// Marks the window to be skipped by the task bar and the pager each time it is shown; the
// window manager drops the mark when the window is hidden.
void keepOut(QWidget& window);

} // namespace TaskBarState
