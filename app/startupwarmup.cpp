/*
 * Runs one helper thread that first loads the font configuration, if allowed, and then sleeps
 * until the session bus is decided on. waitForFonts() blocks until m_fontsRead is set;
 * connectSessionBus() or finish() settles m_bus, and the first decision stands. m_mutex guards
 * both values between the threads, and m_changed reports their changes.
 */
#include "app/startupwarmup.h"

#include <QDBusConnection>

#include <fontconfig/fontconfig.h>

#include <utility>

bool StartUpWarmUp::fontsAside(const QProcessEnvironment& environment)
{
    return !environment.contains(QStringLiteral("DESKTOP_STARTUP_ID")) &&
           !environment.contains(QStringLiteral("XDG_ACTIVATION_TOKEN"));
}

StartUpWarmUp::StartUpWarmUp() : m_readFonts(fontsAside(QProcessEnvironment::systemEnvironment()))
{
    pthread_attr_t attributes;
    if (pthread_attr_init(&attributes) != 0)
        return;
    // Not on this thread's core: there it would take turns with the start it is to shorten.
    const int here = sched_getcpu();
    // With one usable core the set without this one is empty, and the thread keeps the default
    // placement.
    if (sched_getaffinity(0, sizeof m_everywhere, &m_everywhere) == 0 && here >= 0 &&
        here < CPU_SETSIZE) {
        cpu_set_t elsewhere = m_everywhere;
        CPU_CLR(here, &elsewhere);
        if (CPU_COUNT(&elsewhere) > 0)
            pthread_attr_setaffinity_np(&attributes, sizeof elsewhere, &elsewhere);
    }
    // Without the thread Qt does both itself when it needs them, as it would anyway.
    m_started = pthread_create(&m_thread, &attributes, &StartUpWarmUp::run, this) == 0;
    pthread_attr_destroy(&attributes);
    // No thread will set it, and waitForFonts() would wait for good.
    if (!m_started)
        m_fontsRead = true;
}

StartUpWarmUp::~StartUpWarmUp()
{
    finish();
}

void* StartUpWarmUp::run(void* self)
{
    static_cast<StartUpWarmUp*>(self)->work();
    return nullptr;
}

void StartUpWarmUp::work()
{
    if (m_readFonts)
        FcInit();
    // The bus's own thread, started below, inherits this thread's cores.
    if (CPU_COUNT(&m_everywhere) > 0)
        pthread_setaffinity_np(pthread_self(), sizeof m_everywhere, &m_everywhere);
    std::unique_lock lock(m_mutex);
    m_fontsRead = true;
    m_changed.notify_all();
    m_changed.wait(lock, [this] { return m_bus != Bus::Undecided; });
    if (m_bus == Bus::Wanted) {
        // Connecting can take long, and the other methods need the mutex meanwhile.
        lock.unlock();
        QDBusConnection::sessionBus();
    }
}

void StartUpWarmUp::waitForFonts()
{
    std::unique_lock lock(m_mutex);
    m_changed.wait(lock, [this] { return m_fontsRead; });
}

void StartUpWarmUp::connectSessionBus()
{
    const std::lock_guard lock(m_mutex);
    if (m_bus == Bus::Undecided)
        m_bus = Bus::Wanted;
    m_changed.notify_all();
}

void StartUpWarmUp::finish()
{
    {
        const std::lock_guard lock(m_mutex);
        // After connectSessionBus() this stays Wanted, and the join waits for the connection too.
        if (m_bus == Bus::Undecided)
            m_bus = Bus::NotWanted;
        m_changed.notify_all();
    }
    // The destructor calls finish() again, and a thread may be joined only once.
    if (std::exchange(m_started, false))
        pthread_join(m_thread, nullptr);
}
