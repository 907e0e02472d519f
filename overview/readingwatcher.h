#pragma once

#include <QFutureWatcher>
#include <utility>

namespace ReadingWatcher {

// Tells a reading to stop and leaves it to end on its own: nothing of it reaches `receiver`
// any more. The future it gives ends when the reading's worker has.
template <typename T> QFuture<T> drop(QFutureWatcher<T>*& watcher, QObject* receiver)
{
    QFutureWatcher<T>* dropped = std::exchange(watcher, nullptr);
    if (!dropped)
        return {};
    dropped->disconnect(receiver);
    dropped->cancel();
    QFuture<T> future = dropped->future();
    dropped->deleteLater();
    return future;
}

// Ends a reading for good: nothing of it reaches `receiver` any more, and its worker has
// stopped before this returns.
template <typename T> void stop(QFutureWatcher<T>*& watcher, QObject* receiver)
{
    drop(watcher, receiver).waitForFinished();
}

} // namespace ReadingWatcher
