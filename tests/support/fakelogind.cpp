// A stand-in for logind on a private system bus, for tests of the program's sleep watch and
// of its screen lock. It owns org.freedesktop.login1 on the bus that DBUS_SYSTEM_BUS_ADDRESS
// names (never the machine's own), exports /org/freedesktop/login1 with the Manager interface
// (PrepareForSleep, GetSession, GetSessionByPID) and one session, by default "c1" (or
// FAKE_LOGIND_SESSION), at /org/freedesktop/login1/session/<id> with its LockedHint.
//   SIGUSR1 / SIGUSR2        PrepareForSleep(true) / PrepareForSleep(false)
//   SIGRTMIN / SIGRTMIN+1    LockedHint true / false, with PropertiesChanged
// Prints "ready" once it owns the name, then "sent sleep", "sent wake", "sent lock" or "sent
// unlock" once the bus has passed each on; ends on SIGTERM or SIGINT.
#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusContext>
#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QObject>
#include <QVariantMap>

#include "signalbytes.h"

#include <cstdio>

namespace {

QString sessionId()
{
    const QString id = qEnvironmentVariable("FAKE_LOGIND_SESSION");
    return id.isEmpty() ? QStringLiteral("c1") : id;
}

QString sessionPath()
{
    return QStringLiteral("/org/freedesktop/login1/session/") + sessionId();
}

} // namespace

class LoginManager : public QObject, protected QDBusContext
{
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.login1.Manager")

public slots:
    QDBusObjectPath GetSession(const QString& id)
    {
        if (id != sessionId())
            sendErrorReply(QStringLiteral("org.freedesktop.login1.NoSuchSession"),
                           QStringLiteral("No session '%1' known").arg(id));
        return QDBusObjectPath(sessionPath());
    }
    QDBusObjectPath GetSessionByPID(uint) { return QDBusObjectPath(sessionPath()); }

signals:
    void PrepareForSleep(bool start);
};

class LoginSession : public QObject
{
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.login1.Session")
    Q_PROPERTY(bool LockedHint READ lockedHint)

public:
    bool lockedHint() const { return m_locked; }
    void setLocked(bool locked, QDBusConnection& bus)
    {
        m_locked = locked;
        QDBusMessage changed = QDBusMessage::createSignal(
            sessionPath(), QStringLiteral("org.freedesktop.DBus.Properties"),
            QStringLiteral("PropertiesChanged"));
        changed << QStringLiteral("org.freedesktop.login1.Session")
                << QVariantMap{{QStringLiteral("LockedHint"), locked}} << QStringList{};
        bus.send(changed);
    }

private:
    bool m_locked = false;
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
    LoginSession session;
    if (!bus.registerObject(QStringLiteral("/org/freedesktop/login1"), &manager,
                            QDBusConnection::ExportAllSignals | QDBusConnection::ExportAllSlots) ||
        !bus.registerObject(sessionPath(), &session, QDBusConnection::ExportAllProperties) ||
        !bus.registerService(QStringLiteral("org.freedesktop.login1"))) {
        std::fprintf(stderr, "fake_logind: cannot own org.freedesktop.login1: %s\n",
                     qPrintable(bus.lastError().message()));
        return 1;
    }

    const SignalBytes driven(
        {SIGUSR1, SIGUSR2, SIGTERM, SIGINT, SIGRTMIN, SIGRTMIN + 1}, [&](int sig) {
            const char* sent = nullptr;
            if (sig == SIGUSR1 || sig == SIGUSR2) {
                emit manager.PrepareForSleep(sig == SIGUSR1);
                sent = sig == SIGUSR1 ? "sent sleep" : "sent wake";
            } else if (sig == SIGRTMIN || sig == SIGRTMIN + 1) {
                session.setLocked(sig == SIGRTMIN, bus);
                sent = sig == SIGRTMIN ? "sent lock" : "sent unlock";
            } else {
                application.quit();
                return;
            }
            // The bus answers its own calls in the order it was sent
            // messages, so once this one is answered the signal has gone
            // out to every listener.
            bus.interface()->serviceOwner(QStringLiteral("org.freedesktop.login1"));
            SignalBytes::say(sent);
        });
    if (!driven.ready())
        return 1;

    SignalBytes::say("ready");
    return application.exec();
}

#include "fakelogind.moc"
