#pragma once

#include <QDBusConnection>
#include <QObject>
#include <QString>
#include <QVariantMap>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

// Where the watch over breaks learns that the person is away: a screen lock that says when it
// locks and unlocks, or the session's idle time, asked for on the tick. Each is optional: one
// that no service answers says nothing, and the watch goes on without it.

class LockSource : public QObject
{
    Q_OBJECT
public:
    using QObject::QObject;

signals:
    void lockedChanged(bool locked);
};

class IdleSource
{
public:
    virtual ~IdleSource();
    // Asks for the milliseconds since the last input; `answered` gets them later, or nothing
    // when the source cannot tell.
    virtual void ask(std::function<void(std::optional<qint64>)> answered) = 0;
};

// logind's LockedHint of this session on the system bus: the session of $XDG_SESSION_ID,
// else the session of this process, read at once and followed through PropertiesChanged.
class LogindLock : public LockSource
{
    Q_OBJECT
public:
    using LockSource::LockSource;
    // Finds the session and starts following it; false where there is no system bus.
    bool listen();

private slots:
    void sessionFound(const QDBusMessage& reply);
    void sessionNotFound(const QDBusMessage& reply);
    void propertiesChanged(const QString& interface, const QVariantMap& changed,
                           const QStringList& invalidated);

private:
    void askForSession(const QString& method, const QVariant& argument);
    void readLockedHint();

    QString m_session;
    bool m_askedByProcess = false;
};

// A screen saver's ActiveChanged on the session bus: org.freedesktop.ScreenSaver (KDE) or
// org.gnome.ScreenSaver (GNOME).
class ScreenSaverLock : public LockSource
{
    Q_OBJECT
public:
    ScreenSaverLock(QString service, QString path, QObject* parent = nullptr);
    bool listen();

private slots:
    void activeChanged(bool active);

private:
    QString m_service;
    QString m_path;
};

// The idle time of a method on the session bus that answers in milliseconds: GNOME's
// org.gnome.Mutter.IdleMonitor.GetIdletime, KDE's org.freedesktop.ScreenSaver.
// GetSessionIdleTime. The call never waits: its answer comes with the event loop.
class BusIdle : public QObject, public IdleSource
{
    Q_OBJECT
public:
    BusIdle(QString service, QString path, QString interface, QString method,
            QObject* parent = nullptr);
    static std::unique_ptr<BusIdle> mutter();
    static std::unique_ptr<BusIdle> kde();

    void ask(std::function<void(std::optional<qint64>)> answered) override;

private:
    QString m_service;
    QString m_path;
    QString m_interface;
    QString m_method;
};

// Finds the idle source that answers first: asks each candidate in turn without waiting for
// it, else makes the last resort (the window system's); hands what it found on and goes. Its
// candidates, and their questions still on the way, go with it.
class IdleProbe : public QObject
{
    Q_OBJECT
public:
    IdleProbe(std::vector<std::unique_ptr<IdleSource>> candidates,
              std::function<std::unique_ptr<IdleSource>()> lastResort,
              std::function<void(std::unique_ptr<IdleSource>)> found, QObject* parent = nullptr);
    void start() { tryNext(); }

private:
    void tryNext();

    std::vector<std::unique_ptr<IdleSource>> m_candidates;
    std::function<std::unique_ptr<IdleSource>()> m_lastResort;
    std::function<void(std::unique_ptr<IdleSource>)> m_found;
};
