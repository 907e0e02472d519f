#pragma once

#include "app/breaksources.h"

#include <memory>

// The idle time as the X server's screen-saver extension counts it, through xcb-screensaver,
// which is loaded only when this source is chosen: the running clock does not carry it where
// the desktop answers for itself.
class XScreenSaverIdle : public IdleSource
{
public:
    ~XScreenSaverIdle() override;
    // The source on the program's X display; nothing off X11, in a Wayland session (whose X
    // server sees only the input to X programs), or where the library or the extension is
    // missing.
    static std::unique_ptr<IdleSource> open();

    void ask(std::function<void(std::optional<qint64>)> answered) override;

private:
    struct Library;
    explicit XScreenSaverIdle(std::unique_ptr<Library> library);
    std::unique_ptr<Library> m_library;
};
