/*
 * Moves a window so that its frame, as the window manager announced it, lies within an area.
 * keepOnScreen() reads the borders and the window's place from the X server, turns the area into
 * native pixels and lets inside() work out the corner.
 */
#include "common/x11frame.h"

#include <QGuiApplication>
#include <QWidget>
#include <QWindow>

#include <algorithm>

// After Qt's headers: Xlib's macros (None, Bool, Status) would break them.
#include <X11/Xatom.h>
#include <X11/Xlib.h>

namespace X11Frame {

// right() is the last column inside, hence the + 1: in an area of columns 0 to 1919, a frame 500
// wide at 1600 goes to 1420. The inner max keeps the upper bound from falling below the lower,
// which std::clamp requires; a frame larger than the area thus lines up at its left or top.
QPoint inside(const QRect& frame, const QRect& area)
{
    return {std::clamp(frame.left(), area.left(),
                       std::max(area.left(), area.right() + 1 - frame.width())),
            std::clamp(frame.top(), area.top(),
                       std::max(area.top(), area.bottom() + 1 - frame.height()))};
}

bool keepOnScreen(QWidget& box, const QRect& area)
{
    if (QGuiApplication::platformName() != QLatin1String("xcb"))
        return false;
    auto* x11 = qApp->nativeInterface<QNativeInterface::QX11Application>();
    Display* display = x11 ? x11->display() : nullptr;
    if (!display)
        return false;
    // Makes Qt create the native window, so that there is an id to ask the server about.
    box.winId();
    const Window window = Window(box.windowHandle() ? box.windowHandle()->winId() : box.winId());
    Atom type = 0;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    // Xlib hands over 32-bit property items as longs, even where a long has 64 bits.
    long extents[4] = {}; // left, right, top, bottom
    bool known = false;
    if (XGetWindowProperty(display, window, XInternAtom(display, "_NET_FRAME_EXTENTS", False), 0, 4,
                           False, XA_CARDINAL, &type, &format, &count, &after, &data) == Success &&
        data) {
        known = format == 32 && count == 4;
        if (known)
            std::copy_n(reinterpret_cast<const long*>(data), 4, extents);
        XFree(data);
    }
    XWindowAttributes attributes;
    Window child = 0;
    int x = 0, y = 0;
    if (!known || !XGetWindowAttributes(display, window, &attributes) ||
        !XTranslateCoordinates(display, window, DefaultRootWindow(display), 0, 0, &x, &y, &child))
        return false;
    const qreal ratio = box.devicePixelRatioF();
    const QRect nativeArea(QPoint(qRound(area.x() * ratio), qRound(area.y() * ratio)),
                           QSize(qRound(area.width() * ratio), qRound(area.height() * ratio)));
    const QRect frame(int(x - extents[0]), int(y - extents[2]),
                      int(attributes.width + extents[0] + extents[1]),
                      int(attributes.height + extents[2] + extents[3]));
    const QPoint to = inside(frame, nativeArea);
    if (to != frame.topLeft()) {
        // The request names the window's corner, not the frame's, so the borders are added back.
        XMoveWindow(display, window, int(to.x() + extents[0]), int(to.y() + extents[2]));
        XFlush(display);
    }
    return true;
}

} // namespace X11Frame
