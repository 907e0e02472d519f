/*
 * Asks the X server for the idle time by a blocking query, through two functions looked up at run
 * time. open() checks the platform, loads the library, resolves both functions and makes a trial
 * query before it builds the source, so ask() calls through the pointers without a check. The
 * connection is borrowed from Qt; the library handle is owned and closed with Library.
 */
#include "app/xscreensaveridle.h"

#include <QGuiApplication>

#include <cstdlib>
#include <dlfcn.h>
#include <xcb/screensaver.h>

// After Qt's headers: Xlib's macros (None, Bool, Status) would break them.
#include <X11/Xlib.h>

struct XScreenSaverIdle::Library
{
    void* handle = nullptr;
    xcb_connection_t* connection = nullptr;
    xcb_drawable_t root = 0;
    // decltype takes just the types from the header, so the program needs no link to the library.
    decltype(&xcb_screensaver_query_info) query = nullptr;
    decltype(&xcb_screensaver_query_info_reply) reply = nullptr;

    // Runs on open()'s early returns too, where the handle may still be null.
    ~Library()
    {
        if (handle)
            ::dlclose(handle);
    }

    std::optional<qint64> idleMilliseconds() const
    {
        xcb_generic_error_t* error = nullptr;
        xcb_screensaver_query_info_reply_t* info =
            reply(connection, query(connection, root), &error);
        // The caller owns both the error and the reply; free() accepts the null of a query without
        // an error.
        std::free(error);
        if (!info)
            return std::nullopt;
        const qint64 ms = info->ms_since_user_input;
        std::free(info);
        return ms;
    }
};

XScreenSaverIdle::XScreenSaverIdle(std::unique_ptr<Library> library) : m_library(std::move(library))
{
}

XScreenSaverIdle::~XScreenSaverIdle() = default;

std::unique_ptr<IdleSource> XScreenSaverIdle::open()
{
    if (QGuiApplication::platformName() != QLatin1String("xcb") ||
        !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY"))
        return nullptr;
    auto* x11 = qApp->nativeInterface<QNativeInterface::QX11Application>();
    if (!x11 || !x11->connection() || !x11->display())
        return nullptr;
    auto library = std::make_unique<Library>();
    library->handle = ::dlopen("libxcb-screensaver.so.0", RTLD_NOW | RTLD_LOCAL);
    if (!library->handle)
        return nullptr;
    library->query = reinterpret_cast<decltype(&xcb_screensaver_query_info)>(
        ::dlsym(library->handle, "xcb_screensaver_query_info"));
    library->reply = reinterpret_cast<decltype(&xcb_screensaver_query_info_reply)>(
        ::dlsym(library->handle, "xcb_screensaver_query_info_reply"));
    library->connection = x11->connection();
    library->root = xcb_drawable_t(XDefaultRootWindow(x11->display()));
    // A server without the extension answers the first question with an error.
    if (!library->query || !library->reply || !library->idleMilliseconds())
        return nullptr;
    // std::make_unique cannot reach the private constructor.
    return std::unique_ptr<IdleSource>(new XScreenSaverIdle(std::move(library)));
}

void XScreenSaverIdle::ask(std::function<void(std::optional<qint64>)> answered)
{
    // The answer comes before ask() returns.
    answered(m_library->idleMilliseconds());
}
