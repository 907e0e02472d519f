#include "ui/taskbarstate.h"

#include <QEvent>
#include <QGuiApplication>
#include <QTimer>
#include <QWidget>
#include <QWindow>

// After Qt's headers: Xlib's macros (None, Bool, Status) would break them.
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <xcb/xcb.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <utility>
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

// _NET_WM_STATE and the two states the program adds to it.
struct StateAtoms
{
    Atom state = 0;
    std::array<Atom, 2> skip{};
};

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

class ShowWatcher : public QObject
{
public:
    // The names are asked for as the window is made and read at its first show, by when the
    // server's answer is in: the show is on the way to the main window's first frame.
    explicit ShowWatcher(QWidget& window) : QObject(&window)
    {
        if (!x11Display())
            return;
        auto* x11 = qApp->nativeInterface<QNativeInterface::QX11Application>();
        m_connection = x11->connection();
        const char* const names[] = {"_NET_WM_STATE", "_NET_WM_STATE_SKIP_TASKBAR",
                                     "_NET_WM_STATE_SKIP_PAGER"};
        for (size_t i = 0; i < m_asked.size(); ++i)
            m_asked[i] =
                xcb_intern_atom(m_connection, 0, uint16_t(std::strlen(names[i])), names[i]);
        xcb_flush(m_connection);
    }

    ~ShowWatcher() override
    {
        // Answers that were never read would stay queued in the connection.
        if (m_connection && !m_atoms && qApp)
            for (const xcb_intern_atom_cookie_t& asked : m_asked)
                xcb_discard_reply(m_connection, asked.sequence);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // The show event comes before the window is mapped.
        if (event->type() == QEvent::Show && watched->isWidgetType()) {
            auto* widget = static_cast<QWidget*>(watched);
            markUnmapped(*widget);
            for (const int ms : {100, 500})
                QTimer::singleShot(ms, widget, [this, widget] { askWindowManager(*widget); });
        }
        return QObject::eventFilter(watched, event);
    }

private:
    const StateAtoms* atoms()
    {
        if (!m_connection)
            return nullptr;
        if (!m_atoms) {
            std::array<Atom, 3> answered{};
            for (size_t i = 0; i < m_asked.size(); ++i) {
                xcb_intern_atom_reply_t* reply =
                    xcb_intern_atom_reply(m_connection, m_asked[i], nullptr);
                if (!reply)
                    return nullptr; // the connection is gone
                answered[i] = reply->atom;
                std::free(reply);
            }
            m_atoms = StateAtoms{answered[0], {answered[1], answered[2]}};
        }
        return &*m_atoms;
    }

    // Before the window is mapped the property is the client's to write; Qt adds its own states
    // to what stands there. The first time nothing of ours stands there, and the states are
    // added without reading what does.
    void markUnmapped(QWidget& widget)
    {
        Display* display = x11Display();
        const StateAtoms* names = atoms();
        if (!display || !names)
            return;
        const Window window = nativeWindow(widget);
        if (!std::exchange(m_marked, true)) {
            XChangeProperty(display, window, names->state, XA_ATOM, 32, PropModeAppend,
                            reinterpret_cast<const unsigned char*>(names->skip.data()),
                            int(names->skip.size()));
        } else {
            std::vector<Atom> atoms = netWmState(display, window, names->state);
            for (const Atom wanted : names->skip)
                if (std::find(atoms.begin(), atoms.end(), wanted) == atoms.end())
                    atoms.push_back(wanted);
            XChangeProperty(display, window, names->state, XA_ATOM, 32, PropModeReplace,
                            reinterpret_cast<const unsigned char*>(atoms.data()),
                            int(atoms.size()));
        }
        XFlush(display);
    }

    // Once the window is managed the window manager owns the property and may have rewritten
    // it at the map: it is asked, as the desktop standard has it.
    void askWindowManager(QWidget& widget)
    {
        Display* display = x11Display();
        const StateAtoms* names = atoms();
        if (!display || !names || !widget.isVisible())
            return;
        XEvent event{};
        event.xclient.type = ClientMessage;
        event.xclient.window = nativeWindow(widget);
        event.xclient.message_type = names->state;
        event.xclient.format = 32;
        event.xclient.data.l[0] = 1; // add
        event.xclient.data.l[1] = long(names->skip[0]);
        event.xclient.data.l[2] = long(names->skip[1]);
        event.xclient.data.l[3] = 1; // from an application
        XSendEvent(display, DefaultRootWindow(display), False,
                   SubstructureRedirectMask | SubstructureNotifyMask, &event);
        XFlush(display);
    }

    xcb_connection_t* m_connection = nullptr;
    std::array<xcb_intern_atom_cookie_t, 3> m_asked{};
    std::optional<StateAtoms> m_atoms;
    bool m_marked = false;
};

} // namespace

namespace TaskBarState {

void keepOut(QWidget& window)
{
    window.installEventFilter(new ShowWatcher(window));
}

} // namespace TaskBarState
