#include "app/breakwatch.h"

#include "common/clock.h"

namespace {

// Two readings of the last input this far apart are the same input: the idle time is read a
// moment after the tick's clock, and rounded.
constexpr qint64 sameInputSeconds = 2;

} // namespace

BreakWatch::BreakWatch(const Clock& clock, QObject* parent) : QObject(parent), m_clock(clock) {}

BreakWatch::~BreakWatch()
{
    *m_alive = false;
}

void BreakWatch::setAwayMinutes(int minutes)
{
    m_awayMinutes = std::max(minutes, 0);
}

void BreakWatch::addLockSource(LockSource* source)
{
    source->setParent(nullptr);
    connect(source, &LockSource::lockedChanged, this,
            [this, source](bool locked) { setLocked(source, locked); });
    m_lockSources.emplace_back(source);
}

void BreakWatch::setIdleSource(std::unique_ptr<IdleSource> source)
{
    m_idle = std::move(source);
    m_asking = false;
}

void BreakWatch::toggleByHand()
{
    const Moment now = Moment::of(m_clock.now());
    if (const auto since = std::exchange(m_byHand, std::nullopt)) {
        emit byHandChanged();
        closePiece(*since, now, WorkBreak::Kind::ByHand);
        return;
    }
    m_byHand = now;
    emit byHandChanged();
}

void BreakWatch::look()
{
    if (!m_idle || m_asking || m_awayMinutes == 0)
        return;
    const Moment asked = Moment::of(m_clock.now());
    // Until an absence could have lasted the set minutes there is nothing to learn: a person at
    // work costs one question in that time, not one a tick. A clock set back asks at once.
    if (!m_idleSince && m_nextLook && asked < *m_nextLook &&
        asked.secondsTo(*m_nextLook) <= qint64(m_awayMinutes) * 60)
        return;
    m_asking = true;
    m_idle->ask([this, asked, alive = m_alive](std::optional<qint64> idle) {
        if (!*alive)
            return;
        m_asking = false;
        idleAnswered(asked, idle);
    });
}

void BreakWatch::idleAnswered(Moment asked, std::optional<qint64> idleMilliseconds)
{
    if (!idleMilliseconds || m_awayMinutes == 0)
        return;
    const Moment lastInput = asked.addSeconds(-(*idleMilliseconds / 1000));
    if (m_idleSince) {
        // An input since the stretch began: it ended with the input last seen.
        if (m_idleSince->secondsTo(lastInput) <= sameInputSeconds)
            return;
        closePiece(*std::exchange(m_idleSince, std::nullopt), lastInput, WorkBreak::Kind::Away);
    } else if (*idleMilliseconds >= qint64(m_awayMinutes) * 60 * 1000) {
        // Open: every tick looks for the input that ends it.
        m_idleSince = lastInput;
        return;
    }
    m_nextLook = lastInput.addSeconds(qint64(m_awayMinutes) * 60);
}

void BreakWatch::setLocked(const void* source, bool locked)
{
    const bool before = m_lockedSince.has_value();
    m_lockedBy.removeAll(source);
    if (locked)
        m_lockedBy.append(source);
    const bool now = !m_lockedBy.isEmpty();
    if (now == before)
        return;
    const Moment moment = Moment::of(m_clock.now());
    if (now) {
        m_lockedSince = moment;
        return;
    }
    closePiece(*std::exchange(m_lockedSince, std::nullopt), moment, WorkBreak::Kind::Away);
}

void BreakWatch::slept(Moment from, Moment to)
{
    closePiece(from, to, WorkBreak::Kind::Sleep);
}

void BreakWatch::endAt(Moment at)
{
    if (const auto since = std::exchange(m_byHand, std::nullopt)) {
        emit byHandChanged();
        m_closed.append({*since, at, WorkBreak::Kind::ByHand});
    }
    for (std::optional<Moment>* open : {&m_lockedSince, &m_idleSince})
        if (const auto since = std::exchange(*open, std::nullopt))
            m_closed.append({*since, std::max(*since, at), WorkBreak::Kind::Away});
    m_lockedBy.clear();
    // Nothing reaches past the departure.
    for (AwayPeriod& piece : m_closed)
        piece.to = std::min(piece.to, at);
    settle();
}

bool BreakWatch::anyOpen() const
{
    return m_byHand || m_lockedSince || m_idleSince;
}

void BreakWatch::closePiece(Moment from, Moment to, WorkBreak::Kind kind)
{
    // Only a break by hand is a break when absences are not to count.
    if (kind == WorkBreak::Kind::ByHand || m_awayMinutes > 0)
        m_closed.append({from, std::max(from, to), kind});
    if (!anyOpen())
        settle();
}

void BreakWatch::settle()
{
    const QList<AwayPeriod> merged = mergedPeriods(std::exchange(m_closed, {}));
    for (const AwayPeriod& period : merged)
        if (counts(period))
            emit breakTaken(period);
}

bool BreakWatch::counts(const AwayPeriod& merged) const
{
    if (merged.kind == WorkBreak::Kind::ByHand)
        return true;
    return m_awayMinutes > 0 && merged.seconds() >= qint64(m_awayMinutes) * 60;
}

QList<AwayPeriod> BreakWatch::openPieces(Moment now) const
{
    QList<AwayPeriod> pieces = m_closed;
    if (m_byHand)
        pieces.append({*m_byHand, now, WorkBreak::Kind::ByHand});
    for (const std::optional<Moment>& open : {m_lockedSince, m_idleSince})
        if (open && m_awayMinutes > 0)
            pieces.append({*open, std::max(*open, now), WorkBreak::Kind::Away});
    return pieces;
}

QList<AwayPeriod> BreakWatch::running(Moment now) const
{
    QList<AwayPeriod> counting;
    for (const AwayPeriod& period : mergedPeriods(openPieces(now)))
        if (counts(period))
            counting.append(period);
    return counting;
}
