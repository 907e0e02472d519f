#include "db/writegate.h"

namespace {

// Set by the bounded caller on the thread it runs the operation on, so that the operation's
// COMMIT asks the gate without every write carrying it through its arguments.
thread_local WriteGate* currentGate = nullptr;

} // namespace

WriteGate::WriteGate(int latestCommitMs)
    : m_limited(latestCommitMs >= 0),
      m_latestCommit(std::chrono::steady_clock::now() + std::chrono::milliseconds(latestCommitMs))
{
}

bool WriteGate::mayCommit()
{
    int expected = Open;
    const bool late = m_limited && std::chrono::steady_clock::now() > m_latestCommit;
    return m_state.compare_exchange_strong(expected, late ? GivenUp : Committing) && !late;
}

bool WriteGate::giveUp()
{
    int expected = Open;
    return m_state.compare_exchange_strong(expected, GivenUp) || expected == GivenUp;
}

WriteGate* WriteGate::current()
{
    return currentGate;
}

WriteGate::Scope::Scope(WriteGate& gate) : m_previous(currentGate)
{
    currentGate = &gate;
}

WriteGate::Scope::~Scope()
{
    currentGate = m_previous;
}

QString WriteGate::notWrittenText()
{
    return QStringLiteral("server databáze docházky neodpověděl včas, a proto se nic nezměnilo; "
                          "záznam zůstal, jak byl");
}

QString WriteGate::unknownText()
{
    return QStringLiteral("server databáze docházky nepotvrdil změnu včas, a proto nelze "
                          "zjistit, zda se provedla");
}
