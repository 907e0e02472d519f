#pragma once

#include <QObject>

class QSocketNotifier;

// Turns SIGTERM, SIGHUP and SIGINT into a signal on the event loop, and SIGUSR1 (a second
// start of the program) into a request to come forward. The handler itself only
// writes a byte to a socket pair; everything else runs on the user-interface thread.
class SystemCloseWatcher : public QObject
{
    Q_OBJECT
public:
    explicit SystemCloseWatcher(QObject* parent = nullptr);
    ~SystemCloseWatcher() override;

signals:
    void closeRequested();
    void bringForwardRequested();

private:
    void readSignal();
    QSocketNotifier* m_notifier = nullptr;
};
