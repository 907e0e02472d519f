#pragma once

#include <QProcessEnvironment>

#include <condition_variable>
#include <mutex>
#include <pthread.h>
#include <sched.h>

// Two pieces of a start that mostly wait, begun early on another core: the reading of the
// machine's font configuration while the application connects to the display (Qt reads it at
// the first font asked for), and the connection to the session bus, which Qt's screen-reader
// bridge opens, and waits for, at the first accessible name. Nothing of either is the
// program's own: Qt finds them done.
//
// The font configuration reads the environment (getenv), which is not safe beside a change of
// it on another thread: the warm-up begins once main has set what it sets, and reads the fonts
// only where the application leaves the environment as it is (fontsAside).
class StartUpWarmUp
{
public:
    // Begins reading the font configuration, when fontsAside says so.
    StartUpWarmUp();
    // Waits for what was begun.
    ~StartUpWarmUp();
    StartUpWarmUp(const StartUpWarmUp&) = delete;
    StartUpWarmUp& operator=(const StartUpWarmUp&) = delete;

    // Whether the fonts may be read beside the making of the application in this environment:
    // not where it hands the application a launcher's start-up notice, which Qt takes out of
    // the environment as it connects to the display (DESKTOP_STARTUP_ID on X11,
    // XDG_ACTIVATION_TOKEN on Wayland).
    static bool fontsAside(const QProcessEnvironment& environment);
    // Waits for the font configuration; afterwards fonts may be asked for.
    void waitForFonts();
    // The application stands and this copy runs: the session bus may be connected.
    void connectSessionBus();
    // Waits for all that was begun; before the application ends.
    void finish();

private:
    enum class Bus
    {
        Undecided,
        Wanted,
        NotWanted
    };
    static void* run(void* self);
    void work();

    pthread_t m_thread{};
    bool m_started = false;
    cpu_set_t m_everywhere{};
    std::mutex m_mutex;
    std::condition_variable m_changed;
    bool m_readFonts = true;
    bool m_fontsRead = false;
    Bus m_bus = Bus::Undecided;
};
