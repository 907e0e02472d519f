// A stand-in for logind on a private system bus, for tests of the program's sleep watch.
// It owns org.freedesktop.login1 on the bus that DBUS_SYSTEM_BUS_ADDRESS names (never the
// machine's own), exports /org/freedesktop/login1 with the Manager interface, and emits
// PrepareForSleep(true) on SIGUSR1 and PrepareForSleep(false) on SIGUSR2.
// Prints "ready" once it owns the name, and "sent sleep" or "sent wake" once the bus has
// passed each signal on; ends on SIGTERM or SIGINT.
#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QObject>
#include <QSocketNotifier>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <sys/socket.h>
#include <unistd.h>

namespace {

int signalSockets[2] = {-1, -1};

void onSignal(int number)
{
    const char byte = char(number);
    [[maybe_unused]] const auto written = ::write(signalSockets[0], &byte, 1);
}

void say(const char* line)
{
    std::printf("%s\n", line);
    std::fflush(stdout);
}

} // namespace

class LoginManager : public QObject
{
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.login1.Manager")

signals:
    void PrepareForSleep(bool start);
};

int main(int argc, char* argv[])
{
    if (qEnvironmentVariableIsEmpty("DBUS_SYSTEM_BUS_ADDRESS")) {
        std::fprintf(stderr, "fake_logind: DBUS_SYSTEM_BUS_ADDRESS names no private bus\n");
        return 2;
    }
    QCoreApplication application(argc, argv);
    QDBusConnection bus = QDBusConnection::systemBus();
    if (!bus.isConnected()) {
        std::fprintf(stderr, "fake_logind: no bus at %s: %s\n",
                     qgetenv("DBUS_SYSTEM_BUS_ADDRESS").constData(),
                     qPrintable(bus.lastError().message()));
        return 1;
    }
    LoginManager manager;
    if (!bus.registerObject(QStringLiteral("/org/freedesktop/login1"), &manager,
                            QDBusConnection::ExportAllSignals) ||
        !bus.registerService(QStringLiteral("org.freedesktop.login1"))) {
        std::fprintf(stderr, "fake_logind: cannot own org.freedesktop.login1: %s\n",
                     qPrintable(bus.lastError().message()));
        return 1;
    }

    if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0, signalSockets) != 0)
        return 1;
    QSocketNotifier notifier(signalSockets[1], QSocketNotifier::Read);
    QObject::connect(&notifier, &QSocketNotifier::activated, &manager, [&] {
        char buffer[64];
        for (ssize_t n; (n = ::read(signalSockets[1], buffer, sizeof buffer)) > 0;) {
            for (ssize_t i = 0; i < n; ++i) {
                if (buffer[i] != SIGUSR1 && buffer[i] != SIGUSR2) {
                    application.quit();
                    return;
                }
                const bool sleeping = buffer[i] == SIGUSR1;
                emit manager.PrepareForSleep(sleeping);
                // The bus answers its own calls in the order it was sent messages, so once
                // this one is answered the signal has gone out to every listener.
                bus.interface()->serviceOwner(QStringLiteral("org.freedesktop.login1"));
                say(sleeping ? "sent sleep" : "sent wake");
            }
        }
    });
    struct sigaction action = {};
    action.sa_handler = onSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    for (int sig : {SIGUSR1, SIGUSR2, SIGTERM, SIGINT})
        sigaction(sig, &action, nullptr);

    say("ready");
    return application.exec();
}

#include "fakelogind.moc"
