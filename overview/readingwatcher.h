#pragma once

#include <QFutureWatcher>
#include <utility>

namespace ReadingWatcher {

// Ends a reading for good: nothing of it reaches `receiver` any more, and its worker has
// stopped before the watcher goes.
template <typename T> void stop(QFutureWatcher<T>*& watcher, QObject* receiver)
{
    QFutureWatcher<T>* stopped = std::exchange(watcher, nullptr);
    if (!stopped)
        return;
    stopped->disconnect(receiver);
    stopped->cancel();
    stopped->waitForFinished();
    stopped->deleteLater();
}

} // namespace ReadingWatcher
