/*
 * Learns over D-Bus whether the screen is locked and how long the session has been idle, without
 * blocking on a method call. The logind source first finds its session, then subscribes to its
 * changes and reads the present state; the screen saver source just subscribes. Idle sources
 * answer through a callback, and the probe asks them one after another until one gives a number.
 * Replies are tied to the object that asked, so destroying it also drops its questions still on
 * the way.
 */
#include "app/breaksources.h"

#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QDBusVariant>

#include <unistd.h>

namespace {

// Literals rather than strings made at start-up: the running clock reads these once an hour at
// most, and its start-up need not page them in.
constexpr auto logind = u"org.freedesktop.login1";
constexpr auto managerPath = u"/org/freedesktop/login1";
constexpr auto managerInterface = u"org.freedesktop.login1.Manager";
constexpr auto sessionInterface = u"org.freedesktop.login1.Session";
constexpr auto propertiesInterface = u"org.freedesktop.DBus.Properties";
constexpr auto lockedHint = u"LockedHint";

QString text(const char16_t* literal)
{
    return QString::fromUtf16(literal);
}
// A service that does not answer within this is taken for one that is not there.
constexpr int answerWaitMs = 2000;

// Sends the call and hands the reply to `done` when it comes, never waiting for it.
void callLater(const QDBusConnection& bus, const QDBusMessage& call, QObject* context,
               std::function<void(const QDBusMessage&)> done)
{
    // The context owns the watcher, so a reply that comes after the context is gone reaches nobody
    // and `done` is not run on a dead object.
    auto* watcher = new QDBusPendingCallWatcher(bus.asyncCall(call, answerWaitMs), context);
    QObject::connect(watcher, &QDBusPendingCallWatcher::finished, context,
                     [watcher, done = std::move(done)] {
                         // Deletion waits for the event loop, so the watcher is still there for
                         // reply() on the next line.
                         watcher->deleteLater();
                         done(watcher->reply());
                     });
}

} // namespace

IdleSource::~IdleSource() = default;

bool LogindLock::listen()
{
    // True means just that the search has begun. The session is found later, and if it is not, no
    // lockedChanged follows.
    if (!QDBusConnection::systemBus().isConnected())
        return false;
    const QString id = qEnvironmentVariable("XDG_SESSION_ID");
    if (id.isEmpty()) {
        // Marked before asking, so a failure of this question is not followed by the same question
        // again.
        m_askedByProcess = true;
        askForSession(QStringLiteral("GetSessionByPID"), QVariant::fromValue(uint(::getpid())));
    } else {
        askForSession(QStringLiteral("GetSession"), id);
    }
    return true;
}

void LogindLock::askForSession(const QString& method, const QVariant& argument)
{
    QDBusMessage call = QDBusMessage::createMethodCall(text(logind), text(managerPath),
                                                       text(managerInterface), method);
    call << argument;
    callLater(QDBusConnection::systemBus(), call, this, [this](const QDBusMessage& reply) {
        // An error reply, a timeout and a reply without arguments all count as no session.
        if (reply.type() == QDBusMessage::ReplyMessage && !reply.arguments().isEmpty())
            sessionFound(reply);
        else
            sessionNotFound(reply);
    });
}

void LogindLock::sessionNotFound(const QDBusMessage&)
{
    // A session id logind does not know (a nested or foreign one): this process's session.
    if (std::exchange(m_askedByProcess, true))
        return;
    askForSession(QStringLiteral("GetSessionByPID"), QVariant::fromValue(uint(::getpid())));
}

void LogindLock::sessionFound(const QDBusMessage& reply)
{
    // A reply that holds something other than an object path converts to an empty path, and the
    // search ends without a subscription.
    m_session = qvariant_cast<QDBusObjectPath>(reply.arguments().constFirst()).path();
    if (m_session.isEmpty())
        return;
    // From logind's own name only: another client of the bus cannot lock the day.
    QDBusConnection::systemBus().connect(
        text(logind), m_session, text(propertiesInterface), QStringLiteral("PropertiesChanged"),
        this, SLOT(propertiesChanged(QString, QVariantMap, QStringList)));
    // Read after subscribing: a lock that falls between the two steps then arrives as a signal,
    // whereas the other order could miss it.
    readLockedHint();
}

void LogindLock::readLockedHint()
{
    QDBusMessage call = QDBusMessage::createMethodCall(
        text(logind), m_session, text(propertiesInterface), QStringLiteral("Get"));
    call << text(sessionInterface) << text(lockedHint);
    callLater(QDBusConnection::systemBus(), call, this, [this](const QDBusMessage& reply) {
        if (reply.type() != QDBusMessage::ReplyMessage || reply.arguments().isEmpty())
            return;
        // Properties.Get wraps its result in a D-Bus variant, so the value is unpacked twice
        // before it can be read as a bool.
        const QVariant value =
            qvariant_cast<QDBusVariant>(reply.arguments().constFirst()).variant();
        emit lockedChanged(value.toBool());
    });
}

void LogindLock::propertiesChanged(const QString& interface, const QVariantMap& changed,
                                   const QStringList& invalidated)
{
    // The signal covers all interfaces of the session object and names the one concerned in its
    // first argument.
    if (interface != QStringView(sessionInterface))
        return;
    // A service may send the new value or merely name the property as invalidated; in the second
    // case the value has to be fetched.
    if (const auto found = changed.constFind(text(lockedHint)); found != changed.constEnd())
        emit lockedChanged(found->toBool());
    else if (invalidated.contains(QStringView(lockedHint)))
        readLockedHint();
}

ScreenSaverLock::ScreenSaverLock(QString service, QString path, QObject* parent)
    : LockSource(parent), m_service(std::move(service)), m_path(std::move(path))
{
}

bool ScreenSaverLock::listen()
{
    // The service name doubles as the interface name. The present state is not asked for, so a
    // screen already locked goes unreported until the next change.
    QDBusConnection bus = QDBusConnection::sessionBus();
    return bus.isConnected() &&
           bus.connect(m_service, m_path, m_service, QStringLiteral("ActiveChanged"), this,
                       SLOT(activeChanged(bool)));
}

void ScreenSaverLock::activeChanged(bool active)
{
    emit lockedChanged(active);
}

BusIdle::BusIdle(QString service, QString path, QString interface, QString method, QObject* parent)
    : QObject(parent), m_service(std::move(service)), m_path(std::move(path)),
      m_interface(std::move(interface)), m_method(std::move(method))
{
}

std::unique_ptr<BusIdle> BusIdle::mutter()
{
    return std::make_unique<BusIdle>(QStringLiteral("org.gnome.Mutter.IdleMonitor"),
                                     QStringLiteral("/org/gnome/Mutter/IdleMonitor/Core"),
                                     QStringLiteral("org.gnome.Mutter.IdleMonitor"),
                                     QStringLiteral("GetIdletime"));
}

// KDE answers in milliseconds, whatever the interface's older description says.
std::unique_ptr<BusIdle> BusIdle::kde()
{
    return std::make_unique<BusIdle>(QStringLiteral("org.freedesktop.ScreenSaver"),
                                     QStringLiteral("/org/freedesktop/ScreenSaver"),
                                     QStringLiteral("org.freedesktop.ScreenSaver"),
                                     QStringLiteral("GetSessionIdleTime"));
}

void BusIdle::ask(std::function<void(std::optional<qint64>)> answered)
{
    const QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected()) {
        // Here the answer comes before ask() returns, unlike the bus path, so a caller must be
        // ready for both.
        answered(std::nullopt);
        return;
    }
    callLater(bus, QDBusMessage::createMethodCall(m_service, m_path, m_interface, m_method), this,
              [answered = std::move(answered)](const QDBusMessage& reply) {
                  bool number = false;
                  // The services may use different integer types, which toLongLong takes alike.
                  // Text that is no number leaves `number` false, and the caller gets nothing
                  // instead of a false 0, which would mean input just now.
                  const qint64 ms =
                      reply.type() == QDBusMessage::ReplyMessage && !reply.arguments().isEmpty()
                          ? reply.arguments().constFirst().toLongLong(&number)
                          : 0;
                  answered(number && ms >= 0 ? std::optional<qint64>(ms) : std::nullopt);
              });
}

IdleProbe::IdleProbe(std::vector<std::unique_ptr<IdleSource>> candidates,
                     std::function<std::unique_ptr<IdleSource>()> lastResort,
                     std::function<void(std::unique_ptr<IdleSource>)> found, QObject* parent)
    : QObject(parent), m_candidates(std::move(candidates)), m_lastResort(std::move(lastResort)),
      m_found(std::move(found))
{
}

void IdleProbe::tryNext()
{
    // All candidates have failed. A missing or empty last resort means m_found is not called at
    // all, and the probe still removes itself.
    if (m_candidates.empty()) {
        if (m_lastResort)
            if (std::unique_ptr<IdleSource> own = m_lastResort())
                m_found(std::move(own));
        deleteLater();
        return;
    }
    // The front candidate stays in the list while its question runs, because destroying it would
    // cancel the answer.
    m_candidates.front()->ask([this](std::optional<qint64> idle) {
        if (!idle) {
            // Dropped at the next turn of the event loop, after its answer has been given.
            QMetaObject::invokeMethod(
                this,
                [this] {
                    m_candidates.erase(m_candidates.begin());
                    tryNext();
                },
                Qt::QueuedConnection);
            return;
        }
        // Queued for the same reason as a failure: the candidate is still inside its own callback,
        // and must not be moved to a new owner who might destroy it there.
        QMetaObject::invokeMethod(
            this,
            [this] {
                m_found(std::move(m_candidates.front()));
                // The moved-out front is an empty pointer by now, so this destroys the candidates
                // not yet asked and leaves the chosen one alone.
                m_candidates.clear();
                deleteLater();
            },
            Qt::QueuedConnection);
    });
}
