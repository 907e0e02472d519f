#pragma once

#include <QString>

#include <atomic>
#include <chrono>

// Decides once whether a write on the server may still be committed. The operation asks just
// before its COMMIT; the caller that stops waiting gives the write up. Whichever comes first
// holds: a write given up on is never committed (its transaction is rolled back or dies with
// its connection), and one whose COMMIT went out before the give-up is known to be in doubt.
class WriteGate
{
public:
    // No COMMIT starts later than latestCommitMs from now, so that the rest of the caller's
    // wait is left for its answer; a negative value sets no such limit.
    explicit WriteGate(int latestCommitMs = -1);

    // The operation's question before its COMMIT: true once, unless the caller has given up or
    // the time for a COMMIT has passed (which gives the write up too).
    bool mayCommit();
    // The caller's giving up: true when the write will never be committed, false when its
    // COMMIT has gone out already and the outcome cannot be known.
    bool giveUp();

    // The gate of the write that runs on this thread, or nullptr where no caller waits on it
    // (such a write commits whenever it gets that far).
    static WriteGate* current();
    // Makes a gate the current one of this thread for the length of one operation.
    class Scope
    {
    public:
        explicit Scope(WriteGate& gate);
        ~Scope();
        Scope(const Scope&) = delete;
        Scope& operator=(const Scope&) = delete;

    private:
        WriteGate* m_previous;
    };

    // The reason of a write given up on, for the user.
    static QString notWrittenText();
    // The reason of a write whose COMMIT went unanswered, for the user.
    static QString unknownText();

private:
    enum State
    {
        Open,
        Committing,
        GivenUp
    };
    std::atomic<int> m_state{Open};
    bool m_limited;
    std::chrono::steady_clock::time_point m_latestCommit;
};
