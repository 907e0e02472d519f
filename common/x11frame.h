#pragma once

#include <QPoint>
#include <QRect>

class QWidget;

// The window manager's frame around a window, as the X server has it.
namespace X11Frame {

// Where a frame's top-left corner must go for the frame to lie wholly in the area.
QPoint inside(const QRect& frame, const QRect& area);

// Moves the shown window so that its whole frame lies in the area (logical pixels). Qt's own
// idea of the frame can be off by the title bar under a window manager that keeps the window
// where it was asked to be (static gravity) and grows the frame above it, so the frame is
// read from the server. False off X11 and while the frame is not known yet.
bool keepOnScreen(QWidget& window, const QRect& area);

} // namespace X11Frame
