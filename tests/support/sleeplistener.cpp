// Listens on the system bus as the program does, for the fake logind's check: prints
// "listening" once its match is on the bus, then "PrepareForSleep true" or "false" for each
// signal from the owner of org.freedesktop.login1, and ends after COUNT of them (exit 0) or
// after 10 s (exit 1).
//   sleep_listener COUNT
#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QObject>
#include <QTimer>

#include <cstdio>

class SleepListener : public QObject
{
    Q_OBJECT

public:
    explicit SleepListener(int count) : m_left(count) {}

public slots:
    void onPrepareForSleep(bool start)
    {
        std::printf("PrepareForSleep %s\n", start ? "true" : "false");
        std::fflush(stdout);
        if (--m_left <= 0)
            QCoreApplication::exit(0);
    }

private:
    int m_left;
};

int main(int argc, char* argv[])
{
    QCoreApplication application(argc, argv);
    const int count = argc > 1 ? std::atoi(argv[1]) : 1;
    QDBusConnection bus = QDBusConnection::systemBus();
    SleepListener listener(count);
    if (!bus.connect(QStringLiteral("org.freedesktop.login1"),
                     QStringLiteral("/org/freedesktop/login1"),
                     QStringLiteral("org.freedesktop.login1.Manager"),
                     QStringLiteral("PrepareForSleep"), &listener, SLOT(onPrepareForSleep(bool)))) {
        std::fprintf(stderr, "sleep_listener: %s\n", qPrintable(bus.lastError().message()));
        return 1;
    }
    // A call answered after the match was sent: from here on no signal is missed.
    bus.interface()->serviceOwner(QStringLiteral("org.freedesktop.login1"));
    std::printf("listening\n");
    std::fflush(stdout);
    QTimer::singleShot(10000, &application, [] { QCoreApplication::exit(1); });
    return application.exec();
}

#include "sleeplistener.moc"
