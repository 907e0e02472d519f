#include "ui/taskbarstate.h"

#include <QEvent>
#include <QGuiApplication>
#include <QTimer>
#include <QWidget>
#include <QWindow>

// After Qt's headers: Xlib's macros (None, Bool, Status) would break them.
#include <X11/Xatom.h>
#include <X11/Xlib.h>

#include <algorithm>
#include <vector>

namespace {

// The X window as it stands: Qt may make a new one when the flags change, and the widget's
// own id may still name the old one.
Window nativeWindow(QWidget& widget)
{
    widget.winId(); // made if not yet
    const QWindow* handle = widget.windowHandle();
    return Window(handle ? handle->winId() : widget.winId());
}

Display* x11Display()
{
    if (QGuiApplication::platformName() != QLatin1String("xcb"))
        return nullptr;
    auto* x11 = qApp->nativeInterface<QNativeInterface::QX11Application>();
    return x11 ? x11->display() : nullptr;
}

// _NET_WM_STATE and the two states the program adds to it, asked for in one round trip: this
// runs on the way to the main window's first frame.
struct StateAtoms
{
    Atom state = 0;
    std::vector<Atom> skip;
};

StateAtoms stateAtoms(Display* display)
{
    char* names[] = {const_cast<char*>("_NET_WM_STATE"),
                     const_cast<char*>("_NET_WM_STATE_SKIP_TASKBAR"),
                     const_cast<char*>("_NET_WM_STATE_SKIP_PAGER")};
    Atom atoms[3] = {};
    XInternAtoms(display, names, 3, False, atoms);
    return {atoms[0], {atoms[1], atoms[2]}};
}

std::vector<Atom> netWmState(Display* display, Window window, Atom state)
{
    Atom type = 0;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    std::vector<Atom> atoms;
    if (XGetWindowProperty(display, window, state, 0, 64, False, XA_ATOM, &type, &format, &count,
                           &after, &data) == Success &&
        data) {
        if (format == 32) {
            const auto* values = reinterpret_cast<const Atom*>(data);
            atoms.assign(values, values + count);
        }
        XFree(data);
    }
    return atoms;
}

// Before the window is mapped the property is the client's to write; Qt adds its own states
// to what stands there.
void markUnmapped(QWidget& widget)
{
    Display* display = x11Display();
    if (!display)
        return;
    const Window window = nativeWindow(widget);
    const StateAtoms names = stateAtoms(display);
    std::vector<Atom> atoms = netWmState(display, window, names.state);
    for (const Atom wanted : names.skip)
        if (std::find(atoms.begin(), atoms.end(), wanted) == atoms.end())
            atoms.push_back(wanted);
    XChangeProperty(display, window, names.state, XA_ATOM, 32, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(atoms.data()), int(atoms.size()));
    XFlush(display);
}

// Once the window is managed the window manager owns the property and may have rewritten it
// at the map: it is asked, as the desktop standard has it.
void askWindowManager(QWidget& widget)
{
    Display* display = x11Display();
    if (!display || !widget.isVisible())
        return;
    const StateAtoms names = stateAtoms(display);
    XEvent event{};
    event.xclient.type = ClientMessage;
    event.xclient.window = nativeWindow(widget);
    event.xclient.message_type = names.state;
    event.xclient.format = 32;
    event.xclient.data.l[0] = 1; // add
    event.xclient.data.l[1] = long(names.skip[0]);
    event.xclient.data.l[2] = long(names.skip[1]);
    event.xclient.data.l[3] = 1; // from an application
    XSendEvent(display, DefaultRootWindow(display), False,
               SubstructureRedirectMask | SubstructureNotifyMask, &event);
    XFlush(display);
}

class ShowWatcher : public QObject
{
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // The show event comes before the window is mapped.
        if (event->type() == QEvent::Show && watched->isWidgetType()) {
            auto* widget = static_cast<QWidget*>(watched);
            markUnmapped(*widget);
            for (const int ms : {100, 500})
                QTimer::singleShot(ms, widget, [widget] { askWindowManager(*widget); });
        }
        return QObject::eventFilter(watched, event);
    }
};

} // namespace

namespace TaskBarState {

void keepOut(QWidget& window)
{
    window.installEventFilter(new ShowWatcher(&window));
}

} // namespace TaskBarState
