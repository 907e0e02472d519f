// Start-up time, tick cost, idle CPU and peak memory of the program, each against its goal;
// the program and a bare Qt window run on a private Xvfb.
//   bench_startup [--repeats N] [--idle-seconds S] [--ticks N]
#include "tickbenchmark.h"

#include <X11/Xlib.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace {

namespace fs = std::filesystem;

double monotonicMs()
{
    timespec ts{};
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return double(ts.tv_sec) * 1e3 + double(ts.tv_nsec) / 1e6;
}

double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    const size_t n = values.size();
    return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

[[noreturn]] void die(const std::string& what)
{
    std::fprintf(stderr, "bench_startup: %s\n", what.c_str());
    std::exit(1);
}

// The CPU time of another process, all threads, to the nanosecond.
double processCpuSeconds(pid_t pid)
{
    clockid_t clock{};
    timespec ts{};
    if (clock_getcpuclockid(pid, &clock) != 0 || clock_gettime(clock, &ts) != 0)
        return -1;
    return double(ts.tv_sec) + double(ts.tv_nsec) / 1e9;
}

// utime + stime of /proc/PID/stat, in seconds (clock ticks of 10 ms on most systems).
double statCpuSeconds(pid_t pid)
{
    std::ifstream file("/proc/" + std::to_string(pid) + "/stat");
    std::string text((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    const auto close = text.rfind(')');
    if (close == std::string::npos)
        return -1;
    std::istringstream fields(text.substr(close + 2));
    std::string field;
    unsigned long long utime = 0, stime = 0;
    for (int i = 3; fields >> field; ++i) {
        if (i == 14)
            utime = std::stoull(field);
        if (i == 15) {
            stime = std::stoull(field);
            break;
        }
    }
    return double(utime + stime) / double(sysconf(_SC_CLK_TCK));
}

class PrivateServer
{
public:
    PrivateServer()
    {
        int fds[2];
        if (pipe(fds) != 0)
            die("pipe");
        m_pid = fork();
        if (m_pid == 0) {
            close(fds[0]);
            const std::string fd = std::to_string(fds[1]);
            const int null = open("/dev/null", O_WRONLY);
            dup2(null, 1);
            dup2(null, 2);
            execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-nolisten", "tcp", "-screen", "0",
                   "1280x1024x24", static_cast<char*>(nullptr));
            _exit(127);
        }
        close(fds[1]);
        pollfd ready{fds[0], POLLIN, 0};
        char buffer[32] = {};
        if (poll(&ready, 1, 10000) != 1 || read(fds[0], buffer, sizeof buffer - 1) <= 0)
            die("Xvfb did not start");
        close(fds[0]);
        m_display = ":" + std::to_string(std::atoi(buffer));
    }
    ~PrivateServer()
    {
        kill(m_pid, SIGTERM);
        waitpid(m_pid, nullptr, 0);
    }
    const std::string& display() const { return m_display; }
    pid_t pid() const { return m_pid; }

private:
    pid_t m_pid = -1;
    std::string m_display;
};

std::string windowTitle(Display* display, Window window)
{
    Atom type = None;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    std::string title;
    const Atom name = XInternAtom(display, "_NET_WM_NAME", False);
    const Atom utf8 = XInternAtom(display, "UTF8_STRING", False);
    const int got = XGetWindowProperty(display, window, name, 0, 1024, False, utf8, &type, &format,
                                       &count, &after, &data);
    if (got == Success && data) {
        title.assign(reinterpret_cast<char*>(data), count);
        XFree(data);
    }
    return title;
}

struct Exit
{
    long maxResidentKb = 0;
};

class Launcher
{
public:
    Launcher(const PrivateServer& server, const fs::path& root) : m_root(root)
    {
        for (char** entry = environ; *entry; ++entry)
            m_environment.emplace_back(*entry);
        const auto set = [this](const std::string& name, const std::string& value) {
            std::erase_if(m_environment,
                          [&](const std::string& e) { return e.rfind(name + "=", 0) == 0; });
            m_environment.push_back(name + "=" + value);
        };
        set("DISPLAY", server.display());
        set("XDG_CONFIG_HOME", (root / "config").string());
        set("XDG_RUNTIME_DIR", (root / "runtime").string());
        set("TMPDIR", (root / "tmp").string());
        set("QT_QPA_PLATFORM", "xcb");

        m_display = XOpenDisplay(server.display().c_str());
        if (!m_display)
            die("cannot open " + server.display());
        XSelectInput(m_display, DefaultRootWindow(m_display), SubstructureNotifyMask);
        XSync(m_display, True);
    }
    ~Launcher() { XCloseDisplay(m_display); }

    // Starts the program and returns the milliseconds until its window titled title* is mapped.
    double start(const fs::path& program, const std::string& title)
    {
        XSync(m_display, True); // forget the windows of earlier runs
        std::vector<char*> environment;
        for (std::string& entry : m_environment)
            environment.push_back(entry.data());
        environment.push_back(nullptr);
        const std::string path = program.string();
        const double started = monotonicMs();
        m_pid = fork();
        if (m_pid == 0) {
            const int log =
                open((m_root / "program.log").c_str(), O_WRONLY | O_CREAT | O_APPEND, 0600);
            dup2(log, 1);
            dup2(log, 2);
            char* const arguments[] = {const_cast<char*>(path.c_str()), nullptr};
            execve(path.c_str(), arguments, environment.data());
            _exit(127);
        }
        const double deadline = started + 30000;
        for (;;) {
            while (XPending(m_display)) {
                XEvent event;
                XNextEvent(m_display, &event);
                if (event.type != MapNotify)
                    continue;
                const double mapped = monotonicMs();
                if (windowTitle(m_display, event.xmap.window).rfind(title, 0) == 0)
                    return mapped - started;
            }
            const double left = deadline - monotonicMs();
            if (left <= 0)
                die("no window \"" + title + "\" from " + path + " within 30 s");
            pollfd ready{ConnectionNumber(m_display), POLLIN, 0};
            poll(&ready, 1, int(left) + 1);
        }
    }

    pid_t pid() const { return m_pid; }

    // Ends the program as a logout would and collects its peak resident memory.
    Exit stop()
    {
        kill(m_pid, SIGTERM);
        Exit result;
        rusage usage{};
        int status = 0;
        for (int i = 0; i < 1000; ++i) {
            const pid_t done = wait4(m_pid, &status, WNOHANG, &usage);
            if (done == m_pid) {
                result.maxResidentKb = usage.ru_maxrss;
                return result;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        kill(m_pid, SIGKILL);
        waitpid(m_pid, nullptr, 0);
        die("the program did not end within 10 s of SIGTERM");
    }

private:
    fs::path m_root;
    std::vector<std::string> m_environment;
    Display* m_display = nullptr;
    pid_t m_pid = -1;
};

std::string clockText(std::time_t moment, const char* pattern)
{
    char text[32];
    std::strftime(text, sizeof text, pattern, std::localtime(&moment));
    return text;
}

// Mode "V" with the default 5-second tick, arrived an hour ago: the end and every reminder
// lie hours away, so the runs show the ordinary working hour.
void writeSettings(const fs::path& root)
{
    const std::time_t now = std::time(nullptr);
    const auto hoursAway = [now](int hours) { return clockText(now + hours * 3600, "%H:%M:%S"); };
    fs::create_directories(root / "config" / "Tikovec");
    std::ofstream ini(root / "config" / "Tikovec" / "TK20.ini");
    ini << "[Ns]\nP\\V=Ano\nDPD=08:30:00\nPOP=3\nDOP=5\nPRED=15\n"
        << "OBED=" << hoursAway(3) << "\nSVAC=" << hoursAway(4) << "\nVECE=" << hoursAway(5)
        << "\nZAC=2\nJMN=Ne\nVNS=09:15\nVNST=Pozor\nPOH=09:30\nPOH1=00:30\n"
        << "VLS=" << clockText(now - 3600, "%d.%m.%Y %H:%M") << "\n[Mi]\nMi=0\nReg=Ano\n";
}

struct Options
{
    int repeats = 11;
    int idleSeconds = 60;
    int ticks = 20000;
};

Options parse(int argc, char* argv[])
{
    Options options;
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string name = argv[i];
        const int value = std::atoi(argv[i + 1]);
        if (name == "--repeats")
            options.repeats = std::max(1, value);
        else if (name == "--idle-seconds")
            options.idleSeconds = std::max(1, value);
        else if (name == "--ticks")
            options.ticks = std::max(100, value);
        else
            die("unknown option " + name);
    }
    return options;
}

const char* verdict(bool met)
{
    return met ? "met" : "MISSED";
}

} // namespace

int main(int argc, char* argv[])
{
    const Options options = parse(argc, argv);
    const fs::path program = TIKOVEC_PROGRAM;
    const fs::path bare = BARE_WINDOW_PROGRAM;

    const char* tmp = std::getenv("TMPDIR");
    std::string pattern = std::string(tmp && *tmp ? tmp : "/tmp") + "/tikovec-bench.XXXXXX";
    if (!mkdtemp(pattern.data()))
        die("cannot create a temporary folder");
    const fs::path root = pattern;
    for (const char* folder : {"program", "runtime", "tmp"})
        fs::create_directories(root / folder);
    fs::permissions(root / "runtime", fs::perms::owner_all, fs::perm_options::replace);
    // The program keeps pd.mdb beside itself, so it runs from a copy.
    fs::copy_file(program, root / "program" / "tikovec");
    const fs::path copy = root / "program" / "tikovec";
    writeSettings(root);

    std::vector<double> programStart, bareStart, programPeak, barePeak;
    double idleCpu = 0, idleStatCpu = 0, serverCpu = 0;
    {
        PrivateServer server;
        Launcher launcher(server, root);
        // A run of each first, so that both start from warm file caches.
        launcher.start(copy, " Tikovec 2.0");
        launcher.stop();
        launcher.start(bare, "Bare window");
        launcher.stop();
        for (int i = 0; i < options.repeats; ++i) {
            programStart.push_back(launcher.start(copy, " Tikovec 2.0"));
            std::this_thread::sleep_for(std::chrono::milliseconds(300)); // first paint
            programPeak.push_back(double(launcher.stop().maxResidentKb));
            bareStart.push_back(launcher.start(bare, "Bare window"));
            std::this_thread::sleep_for(std::chrono::milliseconds(300));
            barePeak.push_back(double(launcher.stop().maxResidentKb));
        }

        launcher.start(copy, " Tikovec 2.0");
        std::this_thread::sleep_for(std::chrono::seconds(2)); // past the start-up's own work
        const double cpuBefore = processCpuSeconds(launcher.pid());
        const double statBefore = statCpuSeconds(launcher.pid());
        const double serverBefore = processCpuSeconds(server.pid());
        std::this_thread::sleep_for(std::chrono::seconds(options.idleSeconds));
        idleCpu = processCpuSeconds(launcher.pid()) - cpuBefore;
        idleStatCpu = statCpuSeconds(launcher.pid()) - statBefore;
        serverCpu = processCpuSeconds(server.pid()) - serverBefore;
        launcher.stop();
    }
    setenv("XDG_RUNTIME_DIR", (root / "runtime").c_str(), 1);
    const TickFigures tick = measureTick(argc, argv, options.ticks);
    fs::remove_all(root);

    const double startRatio = median(programStart) / median(bareStart);
    const double peakRatio = median(programPeak) / median(barePeak);
    const double scale = 600.0 / options.idleSeconds;
    std::printf("Tikovec start-up benchmark: private Xvfb, medians of %d runs each\n\n",
                options.repeats);
    std::printf("(a) process start to main window mapped (MapNotify)\n"
                "    tikovec %.1f ms, bare window %.1f ms: ratio %.2f (goal <= 1.3, %s)\n",
                median(programStart), median(bareStart), startRatio, verdict(startRatio <= 1.3));
    std::printf("(b) CPU time of one tick (Timer1_Timer, offscreen, %d ticks a second apart)\n"
                "    median %.2f us, mean %.2f us, 99th percentile %.2f us (goal < 50 us, %s)\n"
                "    with the repaint it causes: median %.2f us; clock reading costs %.2f us\n",
                tick.ticks, tick.medianMicroseconds, tick.meanMicroseconds, tick.p99Microseconds,
                verdict(tick.meanMicroseconds < 50), tick.repaintMedianMicroseconds,
                tick.clockOverheadMicroseconds);
    std::printf("(c) idle CPU with the 5-second tick, measured over %d s and scaled to 10 min\n"
                "    %.4f s per 10 min (goal <= 0.03 s, %s); /proc/PID/stat shows %.2f s in the "
                "%d s;\n    the X server spent %.4f s per 10 min drawing it\n",
                options.idleSeconds, idleCpu * scale, verdict(idleCpu * scale <= 0.03), idleStatCpu,
                options.idleSeconds, serverCpu * scale);
    std::printf("(d) peak resident memory (wait4 ru_maxrss, SIGTERM exit after the first paint)\n"
                "    tikovec %.1f MB, bare window %.1f MB: ratio %.2f (goal <= 1.2, %s)\n",
                median(programPeak) / 1024, median(barePeak) / 1024, peakRatio,
                verdict(peakRatio <= 1.2));
    std::fflush(stdout);
    return 0;
}
