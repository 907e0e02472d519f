// A stand-in for the desktop's idle time on a private session bus, for tests of the program's
// watch over breaks. On the bus that DBUS_SESSION_BUS_ADDRESS names it owns
//   gnome: org.gnome.Mutter.IdleMonitor, /org/gnome/Mutter/IdleMonitor/Core, GetIdletime
//   kde:   org.freedesktop.ScreenSaver, /org/freedesktop/ScreenSaver, GetSessionIdleTime and
//          ActiveChanged (SIGUSR1 true, SIGUSR2 false)
// and answers the idle time in milliseconds that the file IDLE_FILE holds at each call (none
// there: 0). Prints "ready" once it owns its name, "sent active" or "sent inactive" once the
// bus has passed a signal on; ends on SIGTERM or SIGINT.
//   fake_idle_monitor gnome|kde IDLE_FILE
#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QFile>
#include <QObject>

#include "signalbytes.h"

#include <cstdio>

namespace {

QString idleFile;

qulonglong idleMilliseconds()
{
    QFile file(idleFile);
    return file.open(QIODevice::ReadOnly) ? file.readAll().trimmed().toULongLong() : 0;
}

} // namespace

class MutterIdleMonitor : public QObject
{
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.gnome.Mutter.IdleMonitor")

public slots:
    qulonglong GetIdletime() { return idleMilliseconds(); }
};

class KdeScreenSaver : public QObject
{
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.ScreenSaver")

public slots:
    uint GetSessionIdleTime() { return uint(idleMilliseconds()); }

signals:
    void ActiveChanged(bool active);
};

int main(int argc, char* argv[])
{
    if (argc != 3 || (qstrcmp(argv[1], "gnome") != 0 && qstrcmp(argv[1], "kde") != 0)) {
        std::fprintf(stderr, "usage: fake_idle_monitor gnome|kde IDLE_FILE\n");
        return 2;
    }
    if (qEnvironmentVariableIsEmpty("DBUS_SESSION_BUS_ADDRESS")) {
        std::fprintf(stderr, "fake_idle_monitor: DBUS_SESSION_BUS_ADDRESS names no bus\n");
        return 2;
    }
    QCoreApplication application(argc, argv);
    idleFile = QString::fromLocal8Bit(argv[2]);
    const bool kde = qstrcmp(argv[1], "kde") == 0;
    QDBusConnection bus = QDBusConnection::sessionBus();
    MutterIdleMonitor mutter;
    KdeScreenSaver saver;
    const QString service = kde ? QStringLiteral("org.freedesktop.ScreenSaver")
                                : QStringLiteral("org.gnome.Mutter.IdleMonitor");
    const bool registered =
        kde ? bus.registerObject(QStringLiteral("/org/freedesktop/ScreenSaver"), &saver,
                                 QDBusConnection::ExportAllSlots |
                                     QDBusConnection::ExportAllSignals)
            : bus.registerObject(QStringLiteral("/org/gnome/Mutter/IdleMonitor/Core"), &mutter,
                                 QDBusConnection::ExportAllSlots);
    if (!bus.isConnected() || !registered || !bus.registerService(service)) {
        std::fprintf(stderr, "fake_idle_monitor: cannot own %s: %s\n", qPrintable(service),
                     qPrintable(bus.lastError().message()));
        return 1;
    }

    const SignalBytes driven({SIGUSR1, SIGUSR2, SIGTERM, SIGINT}, [&](int sig) {
        if (!kde || (sig != SIGUSR1 && sig != SIGUSR2)) {
            application.quit();
            return;
        }
        emit saver.ActiveChanged(sig == SIGUSR1);
        bus.interface()->serviceOwner(service);
        SignalBytes::say(sig == SIGUSR1 ? "sent active" : "sent inactive");
    });
    if (!driven.ready())
        return 1;

    SignalBytes::say("ready");
    return application.exec();
}

#include "fakeidlemonitor.moc"
