#pragma once

#include "common/moment.h"

#include <QObject>
#include <optional>

class Clock;

// How the day learns that the computer slept. logind announces a sleep on the system bus
// before it and after the wake; a sleep that nobody announced (no logind, a paused virtual
// machine, a stopped process) shows in the clocks, as the wall clock running ahead of the
// monotonic one, which stands still while the system sleeps.
class SleepWatch : public QObject
{
    Q_OBJECT
public:
    struct Sleep
    {
        Moment from; // the last moment seen before it
        Moment to;   // the first moment seen after it
        qint64 seconds() const { return from.secondsTo(to); }
    };
    // The wall clock may run ahead of the monotonic one by this much without a sleep.
    static constexpr qint64 unnoticedMilliseconds = 2 * 60 * 1000;

    explicit SleepWatch(const Clock& clock, QObject* parent = nullptr);

    // From now on the clocks are compared with the present moment's.
    void reset();
    // One look at the clocks: the sleep since the last look, if there was one.
    std::optional<Sleep> look();
    // Listens to logind on the system bus; false where there is no system bus or no logind,
    // and nothing else happens then.
    bool listenToLogind();

public slots:
    // logind's PrepareForSleep: true before the sleep, false after the wake.
    void prepareForSleep(bool sleeping);

signals:
    // A wake that logind announced.
    void woke(const SleepWatch::Sleep& sleep);

private:
    const Clock& m_clock;
    qint64 m_wallMs = 0;
    qint64 m_monotonicMs = 0;
    bool m_looked = false;
    std::optional<Moment> m_announced;
};
