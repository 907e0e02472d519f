// Finds top-level windows by title and closes them as a window manager's close box does.
//   xwindow wait TITLE TIMEOUT_MS    prints the id of a viewable window whose title starts
//                                    with TITLE; exit 1 on timeout
//   xwindow absent TITLE MS          exit 0 if no such window shows up within MS
//   xwindow gone TITLE TIMEOUT_MS    exit 0 once no such window is viewable; exit 1 on timeout
//   xwindow title ID                 prints the window's title
//   xwindow close ID                 sends WM_DELETE_WINDOW (exit 1 if the window does not
//                                    take part in that protocol)
//   xwindow frame ID                 prints "x y width height" of the window with the window
//                                    manager's frame around it, on the root window
//   xwindow states ID                prints the window's _NET_WM_STATE atoms, one a line
//   xwindow wmstate ID               prints WM_STATE: 0 withdrawn, 1 normal, 3 iconic
//   xwindow icons ID                 prints how many values _NET_WM_ICON holds
//   xwindow minimize ID              asks the window manager to iconify the window
//   xwindow pixels ID                prints a checksum of what the server shows of the window
//   xwindow listed TITLE             prints the ids of the windows of that title that the
//                                    window manager lists (_NET_CLIENT_LIST: its task bar and
//                                    window list); exit 1 when it lists none
// Under a window manager the programs' windows sit inside its frames, so the search goes
// down the whole tree.
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace {

std::string windowTitle(Display* display, Window window)
{
    // Qt sets the UTF-8 title; WM_NAME may have lost the Czech letters.
    const Atom netName = XInternAtom(display, "_NET_WM_NAME", False);
    const Atom utf8 = XInternAtom(display, "UTF8_STRING", False);
    Atom type = None;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    std::string title;
    const int got = XGetWindowProperty(display, window, netName, 0, 1024, False, utf8, &type,
                                       &format, &count, &after, &data);
    if (got == Success && data) {
        title.assign(reinterpret_cast<char*>(data), count);
        XFree(data);
        return title;
    }
    char* name = nullptr;
    if (XFetchName(display, window, &name) && name) {
        title = name;
        XFree(name);
    }
    return title;
}

bool viewable(Display* display, Window window)
{
    XWindowAttributes attributes;
    return XGetWindowAttributes(display, window, &attributes) && attributes.map_state == IsViewable;
}

std::optional<Window> findBelow(Display* display, Window under, const std::string& prefix)
{
    Window root = 0, parent = 0, *children = nullptr;
    unsigned int count = 0;
    if (!XQueryTree(display, under, &root, &parent, &children, &count))
        return std::nullopt;
    std::optional<Window> found;
    for (unsigned int i = 0; i < count && !found; ++i) {
        if (!viewable(display, children[i]))
            continue;
        if (windowTitle(display, children[i]).compare(0, prefix.size(), prefix) == 0)
            found = children[i];
        else
            found = findBelow(display, children[i], prefix);
    }
    if (children)
        XFree(children);
    return found;
}

std::optional<Window> findWindow(Display* display, const std::string& prefix)
{
    return findBelow(display, DefaultRootWindow(display), prefix);
}

// The child of the root that holds the window: the window manager's frame, or the window.
Window topLevel(Display* display, Window window)
{
    for (;;) {
        Window root = 0, parent = 0, *children = nullptr;
        unsigned int count = 0;
        if (!XQueryTree(display, window, &root, &parent, &children, &count))
            return window;
        if (children)
            XFree(children);
        if (parent == root || parent == 0)
            return window;
        window = parent;
    }
}

// The values of a 32-bit property, as longs.
std::vector<long> longs(Display* display, Window window, const char* name)
{
    Atom type = None;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    std::vector<long> values;
    if (XGetWindowProperty(display, window, XInternAtom(display, name, False), 0, 1 << 20, False,
                           AnyPropertyType, &type, &format, &count, &after, &data) == Success &&
        data) {
        if (format == 32) {
            const auto* items = reinterpret_cast<const long*>(data);
            values.assign(items, items + count);
        }
        XFree(data);
    }
    return values;
}

// Waits until a window of the title is viewable (`shown`), or until none is; the window is the
// one found, nullopt when none is.
std::optional<Window> waitForWindow(Display* display, const std::string& prefix, long timeoutMs,
                                    bool shown = true)
{
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    for (;;) {
        const auto window = findWindow(display, prefix);
        if (window.has_value() == shown || std::chrono::steady_clock::now() >= deadline)
            return window;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
}

int closeWindow(Display* display, Window window)
{
    const Atom protocols = XInternAtom(display, "WM_PROTOCOLS", False);
    const Atom deleteWindow = XInternAtom(display, "WM_DELETE_WINDOW", False);
    Atom* list = nullptr;
    int count = 0;
    bool takesPart = false;
    if (XGetWMProtocols(display, window, &list, &count)) {
        for (int i = 0; i < count; ++i)
            takesPart = takesPart || list[i] == deleteWindow;
        XFree(list);
    }
    if (!takesPart) {
        std::fprintf(stderr, "xwindow: window 0x%lx does not take WM_DELETE_WINDOW\n", window);
        return 1;
    }
    XEvent event{};
    event.xclient.type = ClientMessage;
    event.xclient.window = window;
    event.xclient.message_type = protocols;
    event.xclient.format = 32;
    event.xclient.data.l[0] = long(deleteWindow);
    event.xclient.data.l[1] = CurrentTime;
    XSendEvent(display, window, False, NoEventMask, &event);
    XSync(display, False);
    return 0;
}

// A window may go between listing it and asking about it; the asking then fails quietly.
int ignoreErrors(Display*, XErrorEvent*)
{
    return 0;
}

} // namespace

int main(int argc, char* argv[])
{
    if (argc < 3) {
        std::fprintf(stderr, "usage: xwindow wait|absent|gone TITLE MS | title|close ID\n");
        return 2;
    }
    Display* display = XOpenDisplay(nullptr);
    if (!display) {
        std::fprintf(stderr, "xwindow: cannot open display\n");
        return 2;
    }
    XSetErrorHandler(ignoreErrors);
    const std::string command = argv[1];
    int code = 2;
    if ((command == "wait" || command == "absent") && argc == 4) {
        const auto window = waitForWindow(display, argv[2], std::atol(argv[3]));
        if (command == "wait") {
            if (window)
                std::printf("%lu\n", *window);
            code = window ? 0 : 1;
        } else {
            if (window)
                std::fprintf(stderr, "xwindow: \"%s\" showed up\n", argv[2]);
            code = window ? 1 : 0;
        }
    } else if (command == "gone" && argc == 4) {
        const auto window = waitForWindow(display, argv[2], std::atol(argv[3]), false);
        if (window)
            std::fprintf(stderr, "xwindow: \"%s\" is still there\n", argv[2]);
        code = window ? 1 : 0;
    } else if (command == "title") {
        std::printf("%s\n",
                    windowTitle(display, Window(std::strtoul(argv[2], nullptr, 0))).c_str());
        code = 0;
    } else if (command == "close") {
        code = closeWindow(display, Window(std::strtoul(argv[2], nullptr, 0)));
    } else if (command == "frame") {
        XWindowAttributes attributes;
        const Window frame = topLevel(display, Window(std::strtoul(argv[2], nullptr, 0)));
        if (XGetWindowAttributes(display, frame, &attributes)) {
            std::printf("%d %d %d %d\n", attributes.x, attributes.y,
                        attributes.width + 2 * attributes.border_width,
                        attributes.height + 2 * attributes.border_width);
            code = 0;
        }
    } else if (command == "states") {
        for (const long atom :
             longs(display, Window(std::strtoul(argv[2], nullptr, 0)), "_NET_WM_STATE")) {
            char* name = XGetAtomName(display, Atom(atom));
            std::printf("%s\n", name ? name : "?");
            if (name)
                XFree(name);
        }
        code = 0;
    } else if (command == "wmstate") {
        const auto state = longs(display, Window(std::strtoul(argv[2], nullptr, 0)), "WM_STATE");
        std::printf("%ld\n", state.empty() ? 0L : state.front());
        code = 0;
    } else if (command == "icons") {
        std::printf(
            "%zu\n",
            longs(display, Window(std::strtoul(argv[2], nullptr, 0)), "_NET_WM_ICON").size());
        code = 0;
    } else if (command == "pixels") {
        const Window window = Window(std::strtoul(argv[2], nullptr, 0));
        XWindowAttributes attributes;
        XImage* image = XGetWindowAttributes(display, window, &attributes)
                            ? XGetImage(display, window, 0, 0, unsigned(attributes.width),
                                        unsigned(attributes.height), AllPlanes, ZPixmap)
                            : nullptr;
        if (image) {
            unsigned long long sum = 1469598103934665603ULL; // FNV-1a
            for (int y = 0; y < image->height; ++y)
                for (int x = 0; x < image->width; ++x)
                    sum = (sum ^ XGetPixel(image, x, y)) * 1099511628211ULL;
            std::printf("%016llx\n", sum);
            XDestroyImage(image);
            code = 0;
        }
    } else if (command == "listed") {
        const std::string prefix = argv[2];
        code = 1;
        for (const long client : longs(display, DefaultRootWindow(display), "_NET_CLIENT_LIST"))
            if (windowTitle(display, Window(client)).compare(0, prefix.size(), prefix) == 0) {
                std::printf("%lu\n", static_cast<unsigned long>(client));
                code = 0;
            }
    } else if (command == "minimize") {
        code = XIconifyWindow(display, Window(std::strtoul(argv[2], nullptr, 0)),
                              DefaultScreen(display))
                   ? 0
                   : 1;
        XSync(display, False);
    }
    XCloseDisplay(display);
    return code;
}
