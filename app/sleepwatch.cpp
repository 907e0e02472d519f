#include "app/sleepwatch.h"

#include "common/clock.h"

#include <QDBusConnection>

SleepWatch::SleepWatch(const Clock& clock, QObject* parent) : QObject(parent), m_clock(clock) {}

void SleepWatch::reset()
{
    m_wallMs = m_clock.now().toMSecsSinceEpoch();
    m_monotonicMs = m_clock.monotonicMilliseconds();
    m_looked = true;
}

std::optional<SleepWatch::Sleep> SleepWatch::look()
{
    const QDateTime now = m_clock.now();
    const qint64 wallMs = now.toMSecsSinceEpoch();
    const qint64 monotonicMs = m_clock.monotonicMilliseconds();
    const Moment last = Moment::fromSecondsSinceEpoch(m_wallMs / 1000);
    const bool slept =
        m_looked && (wallMs - m_wallMs) - (monotonicMs - m_monotonicMs) > unnoticedMilliseconds;
    m_wallMs = wallMs;
    m_monotonicMs = monotonicMs;
    m_looked = true;
    if (!slept)
        return std::nullopt;
    // Announced, the sleep began when logind said so; otherwise at the last look.
    const Sleep sleep{m_announced.value_or(last), Moment::of(now)};
    m_announced.reset();
    return sleep;
}

bool SleepWatch::listenToLogind()
{
    QDBusConnection bus = QDBusConnection::systemBus();
    if (!bus.isConnected())
        return false;
    // From logind's own name only: another client of the bus cannot end the day.
    return bus.connect(QStringLiteral("org.freedesktop.login1"),
                       QStringLiteral("/org/freedesktop/login1"),
                       QStringLiteral("org.freedesktop.login1.Manager"),
                       QStringLiteral("PrepareForSleep"), this, SLOT(prepareForSleep(bool)));
}

void SleepWatch::prepareForSleep(bool sleeping)
{
    if (sleeping) {
        m_announced = Moment::of(m_clock.now());
        return;
    }
    // A look at the clocks after the wake has already dealt with it.
    if (!m_announced)
        return;
    const Sleep sleep{*m_announced, Moment::of(m_clock.now())};
    m_announced.reset();
    // The clocks' difference is this sleep's, not one more.
    reset();
    emit woke(sleep);
}
