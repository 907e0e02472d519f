#pragma once

#include "app/awayperiod.h"
#include "app/breaksources.h"

#include <QList>
#include <QObject>
#include <memory>
#include <optional>
#include <vector>

class Clock;

// The watch over breaks: it gathers the stretches in which the person was away (a break by
// hand, a screen lock, no input, a short sleep) and, once the person is back and no source
// says otherwise, gives the ones that count as a break: a break by hand always, the rest when,
// merged, they last at least the set minutes. It keeps no break itself and adds no timer: the
// idle time is asked for on the day's own tick, and only once an absence could have lasted the
// set minutes, or while one runs.
class BreakWatch : public QObject
{
    Q_OBJECT
public:
    explicit BreakWatch(const Clock& clock, QObject* parent = nullptr);
    ~BreakWatch() override;

    // PRY: the minutes away after which an absence becomes a break; 0 makes none of them one.
    void setAwayMinutes(int minutes);
    int awayMinutes() const { return m_awayMinutes; }
    // The sources, kept from now on.
    void addLockSource(LockSource* source);
    void setIdleSource(std::unique_ptr<IdleSource> source);
    bool hasIdleSource() const { return m_idle != nullptr; }

    // "Přestávka" (F7): a break by hand begins now, or the one that runs ends.
    void toggleByHand();
    std::optional<Moment> byHandSince() const { return m_byHand; }
    // One look at the idle time, from the tick.
    void look();
    // A sleep too short to end the day.
    void slept(Moment from, Moment to);
    // The departure: every stretch still open ends at `at`, and what counts comes out.
    void endAt(Moment at);
    // The breaks of the away that runs now, as far as they count already (for the moved end).
    QList<AwayPeriod> running(Moment now) const;
    // Nothing runs and nothing is gathered: the tick's usual case, answered at once.
    bool quiet() const { return !anyOpen() && m_closed.isEmpty(); }

    // Locked by one source or another, as the watch sees it.
    void setLocked(const void* source, bool locked);
    // The idle time of a look at `asked`.
    void idleAnswered(Moment asked, std::optional<qint64> idleMilliseconds);

signals:
    // An away that counts, ended.
    void breakTaken(const AwayPeriod& period);
    // A break by hand begun or ended.
    void byHandChanged();

private:
    bool anyOpen() const;
    void closePiece(Moment from, Moment to, WorkBreak::Kind kind);
    // Nothing open any longer: what was gathered comes out as breaks.
    void settle();
    bool counts(const AwayPeriod& merged) const;
    QList<AwayPeriod> openPieces(Moment now) const;

    const Clock& m_clock;
    int m_awayMinutes = 0;
    std::vector<std::unique_ptr<LockSource>> m_lockSources;
    std::unique_ptr<IdleSource> m_idle;
    bool m_asking = false;
    // The answers of an idle source that was given up (a look still on its way) go nowhere.
    std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);

    std::optional<Moment> m_byHand;
    // The sources that say the screen is locked now.
    QList<const void*> m_lockedBy;
    std::optional<Moment> m_lockedSince;
    std::optional<Moment> m_idleSince;
    // No absence can have lasted the set minutes before this: no look until then.
    std::optional<Moment> m_nextLook;
    QList<AwayPeriod> m_closed;
};
