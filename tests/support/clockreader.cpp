// Prints the clocks as the program reads them, for the check of the harness's clock file:
// every 200 ms of a Qt timer, one line
//   <local wall clock, ISO with its offset> <wall ms since the epoch> <CLOCK_MONOTONIC ms>
//   <CLOCK_BOOTTIME ms>
// until it is ended.
#include <QCoreApplication>
#include <QDateTime>
#include <QTimer>

#include <cstdio>
#include <ctime>

namespace {

qint64 milliseconds(clockid_t clock)
{
    timespec ts{};
    clock_gettime(clock, &ts);
    return qint64(ts.tv_sec) * 1000 + ts.tv_nsec / 1000000;
}

} // namespace

int main(int argc, char* argv[])
{
    QCoreApplication application(argc, argv);
    QTimer timer;
    const auto print = [&] {
        const QDateTime now = QDateTime::currentDateTime();
        const QDateTime withOffset = now.toOffsetFromUtc(now.offsetFromUtc());
        std::printf("%s %lld %lld %lld\n", qPrintable(withOffset.toString(Qt::ISODateWithMs)),
                    now.toMSecsSinceEpoch(), milliseconds(CLOCK_MONOTONIC),
                    milliseconds(CLOCK_BOOTTIME));
        std::fflush(stdout);
    };
    QObject::connect(&timer, &QTimer::timeout, &application, print);
    timer.start(200);
    print();
    return application.exec();
}
