/*
 * Times Timer1_Timer in process CPU time while the test clock is moved on by hand before each
 * tick. The form is loaded and shown first, then come the cost of the clock readings, 200
 * uncounted ticks, the counted ticks, and a separate run that adds event processing. The tick
 * phases share one DayKeeper and one form, so simulated time runs on from 07:40:00 through all of
 * them.
 */
#include "tickbenchmark.h"

#include "app/form1.h"
#include "testenvironment.h"

#include <QApplication>
#include <QTimer>

#include <algorithm>
#include <numeric>
#include <time.h>
#include <vector>

namespace {

double cpuMicroseconds()
{
    // Counts CPU time of the whole process, all threads together; time spent sleeping or waiting
    // does not count.
    timespec ts{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &ts);
    return double(ts.tv_sec) * 1e6 + double(ts.tv_nsec) / 1e3;
}

// Sorts its own copy, so the caller's samples keep their order. Picks one sample without
// interpolating: of 1000, fraction 0.5 takes index 500 and 0.99 index 990; the min keeps fraction
// 1.0 within range. Needs at least one sample.
double percentile(std::vector<double> samples, double fraction)
{
    std::sort(samples.begin(), samples.end());
    return samples[std::min(samples.size() - 1, size_t(fraction * double(samples.size())))];
}

// Mode "V" from 07:32; no reminder falls between 07:40 and the end at 16:02, so each tick
// does the work of an ordinary working hour: two countdown texts and the end test.
const auto settings = QStringLiteral(
    "[Ns]\nP\\V=Ano\nDPD=08:30:00\nPOP=3\nDOP=5\nPRED=15\nOBED=20:00:00\nSVAC=21:00:00\n"
    "VECE=22:00:00\nZAC=2\nJMN=Ne\nVNS=12:00\nPOH=09:30\nPOH1=00:30\n"
    "WIN=05.03.2002 07:32\nPRG=05.03.2002 07:32\nVLS=05.03.2002 07:32\n[Mi]\nMi=0\nReg=Ano\n");

} // namespace

TickFigures measureTick(int argc, char* argv[], int ticks)
{
    TestEnvironment::pinProcess();
    QApplication app(argc, argv);
    TestEnvironment environment;
    environment.writeSettings(settings);
    environment.platform.setNow(QStringLiteral("05.03.2002 07:40:00"));

    DayKeeper& day = environment.day();
    Form1 form(day);
    form.Form_Load();
    day.timer()->stop(); // only the calls below may tick
    form.show();
    // Handles the pending show and first paint now, so that they are not charged to the first
    // measured ticks.
    QCoreApplication::processEvents();

    TickFigures figures;
    figures.ticks = ticks;
    std::vector<double> overhead;
    for (int i = 0; i < 1000; ++i) {
        const double start = cpuMicroseconds();
        overhead.push_back(cpuMicroseconds() - start);
    }
    figures.clockOverheadMicroseconds = percentile(overhead, 0.5);

    for (int i = 0; i < 200; ++i) { // warm caches before counting
        environment.platform.advance(1);
        day.Timer1_Timer();
    }
    std::vector<double> samples;
    samples.reserve(size_t(ticks));
    for (int i = 0; i < ticks; ++i) {
        environment.platform.advance(1);
        const double start = cpuMicroseconds();
        day.Timer1_Timer();
        // The difference is taken before push_back runs, so storing the sample is not timed.
        samples.push_back(cpuMicroseconds() - start);
    }
    figures.medianMicroseconds = percentile(samples, 0.5);
    figures.p99Microseconds = percentile(samples, 0.99);
    figures.meanMicroseconds =
        std::accumulate(samples.begin(), samples.end(), 0.0) / double(samples.size());

    std::vector<double> repaints;
    for (int i = 0; i < std::min(ticks, 2000); ++i) {
        environment.platform.advance(1);
        const double start = cpuMicroseconds();
        day.Timer1_Timer();
        // Inside the timed span, so the paint events posted by the tick are counted with it.
        QCoreApplication::processEvents();
        repaints.push_back(cpuMicroseconds() - start);
    }
    figures.repaintMedianMicroseconds = percentile(repaints, 0.5);
    day.timer()->stop();
    return figures;
}
