/*
 * Carries signals from the handler into the Qt event loop: onSignal() writes the signal's number
 * to one socket, the notifier on the other wakes readSignal(), and that emits the matching
 * request. The sockets are shared by the whole process, so only one watcher may exist at a time.
 */
#include "app/systemclosewatcher.h"

#include <QSocketNotifier>

#include <csignal>
#include <sys/socket.h>
#include <unistd.h>

namespace {

int signalSockets[2] = {-1, -1};

void onSignal(int number)
{
    const char byte = char(number);
    // The socket does not block: when it is full the byte is dropped, and those already waiting
    // still wake the reader.
    [[maybe_unused]] const auto written = ::write(signalSockets[0], &byte, 1);
}

} // namespace

SystemCloseWatcher::SystemCloseWatcher(QObject* parent) : QObject(parent)
{
    if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0, signalSockets) != 0)
        return;
    m_notifier = new QSocketNotifier(signalSockets[1], QSocketNotifier::Read, this);
    connect(m_notifier, &QSocketNotifier::activated, this, &SystemCloseWatcher::readSignal);

    struct sigaction action = {};
    action.sa_handler = onSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    for (int sig : {SIGTERM, SIGHUP, SIGINT, SIGUSR1})
        sigaction(sig, &action, nullptr);
}

SystemCloseWatcher::~SystemCloseWatcher()
{
    // The program is ending: a signal that comes now must not kill it before it exits with 0.
    struct sigaction action = {};
    action.sa_handler = SIG_IGN;
    for (int sig : {SIGTERM, SIGHUP, SIGINT, SIGUSR1})
        sigaction(sig, &action, nullptr);
    for (int& fd : signalSockets) {
        if (fd >= 0)
            ::close(fd);
        fd = -1;
    }
}

void SystemCloseWatcher::readSignal()
{
    char buffer[64];
    bool close = false;
    bool forward = false;
    // Reads until empty, so a burst becomes one request; SIGUSR1 together with SIGTERM only
    // closes.
    for (ssize_t n; (n = ::read(signalSockets[1], buffer, sizeof buffer)) > 0;)
        for (ssize_t i = 0; i < n; ++i)
            (buffer[i] == SIGUSR1 ? forward : close) = true;
    if (close)
        emit closeRequested();
    else if (forward)
        emit bringForwardRequested();
}
