// Start-up time to the first painted frame, tick cost, idle CPU and peak memory of the
// program, each against its goal; the program and a bare Qt window run as a desktop starts
// them: a private Xvfb without a window manager, a session bus, a prepared font cache of
// their own. The start-ups are measured twice: a later start of the same day, and the first
// morning after a day recorded days before; each with where its time goes.
//   bench_startup [--repeats N (at least 11)] [--idle-seconds S (at least 60)] [--ticks N]
#include "tickbenchmark.h"

#include "common/datum.h"
#include "settings/ownsettings.h"
#include "settings/settingsstore.h"

#include <QDate>

#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <algorithm>
#include <bit>
#include <chrono>
#include <cmath>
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

// The display server and the session bus, which must not outlive a run that gives up.
std::vector<pid_t> servers;

[[noreturn]] void die(const std::string& what)
{
    std::fprintf(stderr, "bench_startup: %s\n", what.c_str());
    for (const pid_t server : servers)
        kill(server, SIGTERM);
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

class PrivateServer
{
public:
    explicit PrivateServer(bool blackRoot)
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
            // Qt's windows have no background of their own, so until the first frame a mapped
            // window shows the root: black by -br, or the server's default one.
            std::vector<const char*> argv{"Xvfb", "-displayfd", fd.c_str(), "-nolisten", "tcp"};
            if (blackRoot)
                argv.push_back("-br");
            for (const char* argument : {"-screen", "0", "1920x1080x24"})
                argv.push_back(argument);
            argv.push_back(nullptr);
            execvp("Xvfb", const_cast<char* const*>(argv.data()));
            _exit(127);
        }
        close(fds[1]);
        servers.push_back(m_pid);
        pollfd ready{fds[0], POLLIN, 0};
        char buffer[32] = {};
        if (poll(&ready, 1, 10000) != 1 || read(fds[0], buffer, sizeof buffer - 1) <= 0)
            die("Xvfb did not start");
        close(fds[0]);
        m_display = ":" + std::to_string(std::atoi(buffer));
    }
    ~PrivateServer()
    {
        std::erase(servers, m_pid);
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

// The session bus a desktop session gives its programs, started with dbus-launch for the
// private display; without one each Qt program spends its start on the bus's autolaunch.
class SessionBus
{
public:
    explicit SessionBus(const std::string& display)
    {
        const std::string command = "DISPLAY=" + display + " dbus-launch 2>/dev/null";
        FILE* output = popen(command.c_str(), "r");
        if (!output)
            die("cannot run dbus-launch");
        char line[1024];
        while (std::fgets(line, sizeof line, output)) {
            std::string text(line);
            while (!text.empty() && (text.back() == '\n' || text.back() == ';'))
                text.pop_back();
            const auto take = [&text](const std::string& name) -> std::optional<std::string> {
                if (text.rfind(name + "=", 0) != 0)
                    return std::nullopt;
                std::string value = text.substr(name.size() + 1);
                if (value.size() >= 2 && value.front() == '\'' && value.back() == '\'')
                    value = value.substr(1, value.size() - 2);
                return value;
            };
            if (const auto address = take("DBUS_SESSION_BUS_ADDRESS"))
                m_address = *address;
            if (const auto pid = take("DBUS_SESSION_BUS_PID"))
                m_pid = std::atoi(pid->c_str());
        }
        pclose(output);
        if (m_address.empty() || m_pid <= 0)
            die("dbus-launch gave no session bus (is dbus-x11 installed?)");
        servers.push_back(m_pid);
    }
    ~SessionBus()
    {
        std::erase(servers, m_pid);
        kill(m_pid, SIGTERM);
    }
    const std::string& address() const { return m_address; }

private:
    std::string m_address;
    pid_t m_pid = -1;
};

std::string readWholeFile(const fs::path& path)
{
    std::ifstream file(path);
    return std::string((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
}

// A copy of the machine's font configuration whose cache is a folder of its own, filled by
// fc-cache before the runs: a valid cache, as a desktop has, that no run under a faked clock
// rewrites. Returns the configuration file.
fs::path prepareFonts(const fs::path& root)
{
    const fs::path folder = root / "fonts";
    fs::create_directories(folder / "cache");
    std::istringstream lines(readWholeFile("/etc/fonts/fonts.conf"));
    std::string configuration, line;
    bool cacheWritten = false;
    while (std::getline(lines, line)) {
        if (line.find("<cachedir") != std::string::npos)
            continue;
        // Relative names would be read beside the copy; the machine's conf.d stays the one.
        const auto include = line.find(">conf.d</include>");
        if (include != std::string::npos)
            line.replace(include, 7, ">/etc/fonts/conf.d");
        if (!cacheWritten && line.find("</fontconfig>") != std::string::npos) {
            configuration += "\t<cachedir>" + (folder / "cache").string() + "</cachedir>\n";
            cacheWritten = true;
        }
        configuration += line + "\n";
    }
    if (!cacheWritten)
        die("/etc/fonts/fonts.conf has no </fontconfig>");
    const fs::path file = folder / "fonts.conf";
    std::ofstream(file) << configuration;
    const std::string command = "FONTCONFIG_FILE=" + file.string() + " fc-cache >/dev/null 2>&1";
    if (std::system(command.c_str()) != 0)
        die("fc-cache failed for the private font configuration");
    return file;
}

struct Exit
{
    long maxResidentKb = 0;
    int status = 0;
};

// One start: milliseconds from the fork to the MapNotify and to the first painted frame; the
// fork's moment on the monotonic clock.
struct Start
{
    double mappedMs = 0;
    double paintedMs = 0;
    double forkedMs = 0;
};

// XGetImage of a window that is unmapped or resized under it fails with BadMatch; the poll
// then reads the window's size again.
bool xRequestFailed = false;

int noteXError(Display*, XErrorEvent*)
{
    xRequestFailed = true;
    return 0;
}

// Whether the image holds more than one colour. A 24-bit display's pixels, 32 bits wide in
// this machine's byte order, are read directly; anything else through XGetPixel.
bool severalColours(XImage* image)
{
    if (image->width <= 0 || image->height <= 0)
        return false;
    const unsigned long first = XGetPixel(image, 0, 0);
    if (image->bits_per_pixel == 32 && image->byte_order == LSBFirst &&
        std::endian::native == std::endian::little) {
        const uint32_t mask = image->depth >= 32 ? ~0u : (1u << image->depth) - 1;
        for (int y = 0; y < image->height; ++y) {
            const auto* row = reinterpret_cast<const uint32_t*>(
                image->data + ptrdiff_t(y) * image->bytes_per_line);
            for (int x = 0; x < image->width; ++x)
                if ((row[x] & mask) != (first & mask))
                    return true;
        }
        return false;
    }
    for (int y = 0; y < image->height; ++y)
        for (int x = 0; x < image->width; ++x)
            if (XGetPixel(image, x, y) != first)
                return true;
    return false;
}

class Launcher
{
public:
    Launcher(const PrivateServer& server, const SessionBus& bus, const fs::path& fonts,
             const fs::path& root)
        : m_root(root)
    {
        for (char** entry = environ; *entry; ++entry)
            m_environment.emplace_back(*entry);
        const auto set = [this](const std::string& name, const std::string& value) {
            std::erase_if(m_environment,
                          [&](const std::string& e) { return e.rfind(name + "=", 0) == 0; });
            m_environment.push_back(name + "=" + value);
        };
        set("DISPLAY", server.display());
        set("DBUS_SESSION_BUS_ADDRESS", bus.address());
        set("FONTCONFIG_FILE", fonts.string());
        set("XDG_CONFIG_HOME", (root / "config").string());
        set("XDG_RUNTIME_DIR", (root / "runtime").string());
        set("TMPDIR", (root / "tmp").string());
        set("QT_QPA_PLATFORM", "xcb");
        std::erase_if(m_environment, [](const std::string& e) {
            return e.rfind("WAYLAND_DISPLAY=", 0) == 0 || e.rfind("LD_PRELOAD=", 0) == 0 ||
                   e.rfind("FAKETIME", 0) == 0;
        });

        m_display = XOpenDisplay(server.display().c_str());
        if (!m_display)
            die("cannot open " + server.display());
        XSetErrorHandler(noteXError);
        XSelectInput(m_display, DefaultRootWindow(m_display), SubstructureNotifyMask);
        XSync(m_display, True);
    }
    ~Launcher() { XCloseDisplay(m_display); }

    const std::vector<std::string>& environment() const { return m_environment; }

    // Starts the program and times its top-level window titled title*: to its MapNotify,
    // and, unless told not to, to its first painted frame. `marks` names the file for the
    // program's marks of its start-up, if any.
    Start launch(const fs::path& program, const std::string& title,
                 const std::vector<std::string>& arguments = {}, bool waitForPaint = true,
                 const fs::path& marks = {})
    {
        XSync(m_display, True); // forget the windows of earlier runs
        std::vector<std::string> entries = m_environment;
        if (!marks.empty())
            entries.push_back("TIKOVEC_STARTUP_MARKS=" + marks.string());
        std::vector<char*> environment;
        for (std::string& entry : entries)
            environment.push_back(entry.data());
        environment.push_back(nullptr);
        const std::string path = program.string();
        std::vector<char*> argv{const_cast<char*>(path.c_str())};
        for (const std::string& argument : arguments)
            argv.push_back(const_cast<char*>(argument.c_str()));
        argv.push_back(nullptr);
        const double started = monotonicMs();
        m_pid = fork();
        if (m_pid == 0) {
            const int log =
                open((m_root / "program.log").c_str(), O_WRONLY | O_CREAT | O_APPEND, 0600);
            dup2(log, 1);
            dup2(log, 2);
            execve(path.c_str(), argv.data(), environment.data());
            _exit(127);
        }
        const double deadline = started + 30000;
        const auto [window, mapped] = waitForMap(title, deadline, path);
        Start result{mapped - started, 0, started};
        if (waitForPaint)
            result.paintedMs = waitForFirstFrame(window, deadline, path) - started;
        return result;
    }

    pid_t pid() const { return m_pid; }

    // The peak resident memory so far of a running process, in kB.
    static long peakResidentKb(pid_t pid)
    {
        std::ifstream status("/proc/" + std::to_string(pid) + "/status");
        std::string line;
        while (std::getline(status, line))
            if (line.rfind("VmHWM:", 0) == 0)
                return std::atol(line.c_str() + 6);
        die("no VmHWM in /proc/" + std::to_string(pid) + "/status");
    }

    // Ends the program as a logout would, waits for it and collects its peak resident memory.
    static Exit stop(pid_t pid)
    {
        kill(pid, SIGTERM);
        Exit result;
        rusage usage{};
        for (int i = 0; i < 1000; ++i) {
            const pid_t done = wait4(pid, &result.status, WNOHANG, &usage);
            if (done == pid) {
                result.maxResidentKb = usage.ru_maxrss;
                return result;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        kill(pid, SIGKILL);
        waitpid(pid, nullptr, 0);
        die("the program did not end within 10 s of SIGTERM");
    }
    Exit stop() { return stop(m_pid); }

private:
    // Waits until it is time to give up or the connection has something to read.
    void waitForServer(double deadline, const std::string& what) const
    {
        const double left = deadline - monotonicMs();
        if (left <= 0)
            die(what + " within 30 s");
        pollfd ready{ConnectionNumber(m_display), POLLIN, 0};
        poll(&ready, 1, int(left) + 1);
    }

    std::pair<Window, double> waitForMap(const std::string& title, double deadline,
                                         const std::string& path)
    {
        for (;;) {
            while (XPending(m_display)) {
                XEvent event;
                XNextEvent(m_display, &event);
                // Without a window manager the root's children are the top-level windows.
                if (event.type != MapNotify || event.xmap.event != DefaultRootWindow(m_display))
                    continue;
                const double mapped = monotonicMs();
                if (windowTitle(m_display, event.xmap.window).rfind(title, 0) == 0)
                    return {event.xmap.window, mapped};
            }
            waitForServer(deadline, "no window \"" + title + "\" from " + path);
        }
    }

    // Polls the window's pixels on the server until they hold more than one colour: until its
    // first frame a mapped window shows the black root through. Returns when it was seen.
    double waitForFirstFrame(Window window, double deadline, const std::string& path)
    {
        // One request a poll; the size is read again only when a picture fails.
        XWindowAttributes attributes{};
        bool sized = false;
        for (;;) {
            xRequestFailed = false;
            if (!sized)
                sized = XGetWindowAttributes(m_display, window, &attributes) && !xRequestFailed &&
                        attributes.map_state == IsViewable;
            if (sized) {
                XImage* image = XGetImage(m_display, window, 0, 0, unsigned(attributes.width),
                                          unsigned(attributes.height), AllPlanes, ZPixmap);
                const double seen = monotonicMs();
                sized = image && !xRequestFailed;
                if (image) {
                    const bool painted = severalColours(image);
                    XDestroyImage(image);
                    if (painted)
                        return seen;
                }
            }
            if (monotonicMs() > deadline)
                die("the window of " + path + " showed no frame within 30 s");
            // Often enough to matter little beside a start of a hundred milliseconds, rarely
            // enough to leave the single-threaded server to the program.
            std::this_thread::sleep_for(std::chrono::microseconds(500));
        }
    }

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

// A later run in mode "P" (the program's start) with the calendar off and the default
// 5-second tick, the last departure recorded; the end and every reminder lie hours away.
void writeLaterRunSettings(const fs::path& file)
{
    const std::time_t now = std::time(nullptr);
    const auto hoursAway = [now](int hours) { return clockText(now + hours * 3600, "%H:%M:%S"); };
    const std::string hourAgo = clockText(now - 3600, "%d.%m.%Y %H:%M");
    std::ofstream ini(file);
    ini << "[Ns]\nP\\V=Ano\nDPD=08:30:00\nPOP=3\nDOP=5\nPRED=15\n"
        << "OBED=" << hoursAway(3) << "\nSVAC=" << hoursAway(4) << "\nVECE=" << hoursAway(5)
        << "\nZAC=1\nJMN=Ne\nVNS=09:15\nVNST=Pozor\nPOH=09:30\nPOH1=00:30\n"
        << "WIN=" << hourAgo << "\nPRG=" << hourAgo << "\nVLS=" << hourAgo
        << "\n[Mi]\nMi=0\nReg=Ano\n";
}

// The first morning after a day recorded days before: the first run's defaults with the
// calendar off, the three arrivals and the day state of 05.03.2002 07:00, that day's departure
// recorded. On the real clock the start then begins a new day long after the last one.
void writeMorningSettings(const fs::path& file)
{
    const fs::path folder = file.parent_path() / "morning";
    fs::create_directories(folder);
    {
        SettingsStore store(QString::fromStdString(folder.string()));
        SettingsStore::Batch batch(store);
        const Datum morning = Datum::fromDate(QDate(2002, 3, 5)).addMinutes(7 * 60);
        NastavRegistrPoprve(store, morning, morning);
        const QString arrival = morning.toDateTimeText();
        for (const SettingKey& key : {Keys::WIN, Keys::PRG, Keys::VLS, Keys::Pri})
            store.save(key, arrival);
        store.save(Keys::JMN, false);
        store.save(Keys::NMe, QStringLiteral("03 Březen"));
        store.save(Keys::Dat, QStringLiteral("05.03.2002"));
        store.save(Keys::Den, QStringLiteral("Út"));
        store.save(Keys::PriZaz, false);
        store.save(Keys::Reg, true);
        if (!batch.commit())
            die("cannot write the morning's settings");
    }
    fs::rename(folder / "TK20.ini", file);
    fs::remove_all(folder);
}

// Every run of the program must end as an ordinary morning's does: by its own exit, with
// the run file gone, so that the next start has nothing to recover.
void checkEnded(const Exit& exit, const fs::path& root, const char* what)
{
    if (!WIFEXITED(exit.status) || WEXITSTATUS(exit.status) != 0)
        die(std::string(what) + " did not end cleanly on SIGTERM");
    if (fs::exists(root / "config" / "Tikovec" / "tikovec.run"))
        die(std::string(what) + " left its run file behind");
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
            options.repeats = std::max(11, value); // the protocol's least
        else if (name == "--idle-seconds")
            options.idleSeconds = std::max(60, value);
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

double lowest(const std::vector<double>& values)
{
    return *std::min_element(values.begin(), values.end());
}

double highest(const std::vector<double>& values)
{
    return *std::max_element(values.begin(), values.end());
}

// How one run of the figures starts the programs.
struct Protocol
{
    const char* name;
    // Xvfb -br; without it the server's default root.
    bool blackRoot;
    // The settings the program finds; with everyStart they are put back before each start,
    // so that every start finds them as the first did.
    void (*writeSettings)(const fs::path& file);
    bool everyStart;
    // How the bare window is made.
    std::vector<std::string> bareArguments;
    // The idle figure of (c) is taken in this run.
    bool idle;
};

const Protocol laterRun{"a later run in mode P of the same day, black root (Xvfb -br), the bare "
                        "window's label at its own size",
                        true,
                        writeLaterRunSettings,
                        false,
                        {},
                        true};
const Protocol firstMorning{"the first morning after a day recorded on 05.03.2002, the server's "
                            "default root, the bare window's label resized to 185 x 125",
                            false,
                            writeMorningSettings,
                            true,
                            {"--size", "185x125"},
                            false};

// The same start-ups timed by a script around xev's MapNotify and xwd's pictures of the
// window: the second opinion, read from outside both this process's Xlib connection and the
// programs.
struct OutsideRatios
{
    double mapped = -1;
    double painted = -1;
};

std::string quoted(const std::string& text)
{
    return "'" + text + "'";
}

OutsideRatios outsideRatios(const Launcher& launcher, const fs::path& program, const fs::path& bare,
                            int pairs, const Protocol& protocol, const fs::path& settings,
                            const fs::path& settingsCopy)
{
    std::string command;
    for (const std::string& entry : launcher.environment()) {
        const auto equals = entry.find('=');
        if (equals == std::string::npos || entry.find('\'') != std::string::npos)
            continue;
        const std::string name = entry.substr(0, equals);
        if (name.find_first_not_of(
                "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789_") !=
            std::string::npos)
            continue;
        command += name + "=" + quoted(entry.substr(equals + 1)) + " ";
    }
    command += "bash " + quoted(OUTSIDE_SCRIPT) + " " + quoted(program.string()) + " " +
               quoted(bare.string()) + " " + std::to_string(pairs);
    if (protocol.everyStart)
        command += " --settings " + quoted(settingsCopy.string()) + " " + quoted(settings.string());
    for (const std::string& argument : protocol.bareArguments)
        command += " --bare-argument " + quoted(argument);
    FILE* output = popen(command.c_str(), "r");
    if (!output)
        die("cannot run " + std::string(OUTSIDE_SCRIPT));
    char line[256];
    OutsideRatios ratios;
    while (std::fgets(line, sizeof line, output)) {
        std::sscanf(line, "map ratio %lf", &ratios.mapped);
        std::sscanf(line, "paint ratio %lf", &ratios.painted);
    }
    if (pclose(output) != 0 || ratios.mapped <= 0 || ratios.painted <= 0)
        die(std::string(OUTSIDE_SCRIPT) + " gave no ratios");
    return ratios;
}

// The program's figures beside the bare window's, from alternating pairs.
struct Paired
{
    std::vector<double> program, bare, ratio;

    void add(double programValue, double bareValue)
    {
        program.push_back(programValue);
        bare.push_back(bareValue);
        ratio.push_back(programValue / bareValue);
    }
    double medianRatio() const { return median(ratio); }
    // "tikovec 181.2 ms, bare window 150.3 ms (medians); pair ratio median 1.21, lowest ..."
    void print(const char* unit, double scale) const
    {
        std::printf("    tikovec %.1f %s, bare window %.1f %s (medians); pair ratio median %.2f, "
                    "lowest %.2f, highest %.2f\n",
                    median(program) * scale, unit, median(bare) * scale, unit, medianRatio(),
                    lowest(ratio), highest(ratio));
    }
};

void printOutside(double outside, double inside)
{
    std::printf("    measured from outside: ratio %.2f, %.2f apart (agree within 0.1: %s)\n",
                outside, std::abs(outside - inside),
                std::abs(outside - inside) <= 0.1 ? "yes" : "no");
}

// Where one program's start-up goes: each mark's milliseconds from the fork and the main
// thread's CPU milliseconds by then, over several starts, in the order the program marks them.
struct Breakdown
{
    std::vector<std::string> names;
    std::vector<std::vector<double>> sinceFork, cpu;

    void add(const std::string& name, double ms, double cpuMs)
    {
        const auto found = std::find(names.begin(), names.end(), name);
        const size_t at = size_t(found - names.begin());
        if (found == names.end()) {
            names.push_back(name);
            sinceFork.emplace_back();
            cpu.emplace_back();
        }
        sinceFork[at].push_back(ms);
        cpu[at].push_back(cpuMs);
    }
    // Reads a start's marks file ("name monotonic-ns cpu-ns" lines) and removes it.
    void read(const fs::path& file, const Start& start)
    {
        std::ifstream lines(file);
        std::string line;
        while (std::getline(lines, line)) {
            const auto last = line.rfind(' ');
            const auto cut =
                last == std::string::npos || last == 0 ? last : line.rfind(' ', last - 1);
            long long monotonic = 0, cpuTime = 0;
            std::istringstream numbers(cut == std::string::npos ? std::string()
                                                                : line.substr(cut + 1));
            if (!(numbers >> monotonic >> cpuTime))
                die("unreadable mark \"" + line + "\" in " + file.string());
            add(line.substr(0, cut), double(monotonic) / 1e6 - start.forkedMs,
                double(cpuTime) / 1e6);
        }
        fs::remove(file);
        add("MapNotify on the server", start.mappedMs, -1);
        add("first frame on the server", start.paintedMs, -1);
    }
    // The median of a mark, or nothing when these starts did not make it.
    std::optional<std::pair<double, double>> at(const std::string& name) const
    {
        const auto found = std::find(names.begin(), names.end(), name);
        if (found == names.end())
            return std::nullopt;
        const size_t i = size_t(found - names.begin());
        return std::pair{median(sinceFork[i]), median(cpu[i])};
    }
};

struct Figures
{
    Paired painted, mapped, peak, exitPeak;
    OutsideRatios outside;
    Breakdown programMarks, bareMarks;
    double idleCpu = 0, bareIdleCpu = 0;
};

// One run of the figures in a folder of its own: its display server, session bus, copy of
// the program and settings.
Figures measure(const Protocol& protocol, const fs::path& root, const fs::path& fonts,
                const Options& options)
{
    const fs::path program = TIKOVEC_PROGRAM;
    const fs::path bare = BARE_WINDOW_PROGRAM;
    for (const char* folder : {"program", "runtime", "tmp", "config/Tikovec"})
        fs::create_directories(root / folder);
    fs::permissions(root / "runtime", fs::perms::owner_all, fs::perm_options::replace);
    // The program keeps pd.mdb beside itself, so it runs from a copy.
    const fs::path copy = root / "program" / "tikovec";
    fs::copy_file(program, copy);
    const fs::path settings = root / "config" / "Tikovec" / "TK20.ini";
    const fs::path settingsCopy = root / "settings.ini";
    protocol.writeSettings(settingsCopy);
    fs::copy_file(settingsCopy, settings);

    Figures figures;
    PrivateServer server(protocol.blackRoot);
    const SessionBus bus(server.display());
    Launcher launcher(server, bus, fonts, root);
    const auto startProgram = [&](bool waitForPaint = true, const fs::path& marks = {}) {
        if (protocol.everyStart)
            fs::copy_file(settingsCopy, settings, fs::copy_options::overwrite_existing);
        return launcher.launch(copy, " Tikovec 2.0", {}, waitForPaint, marks);
    };
    const auto startBare = [&](std::vector<std::string> arguments = {}, bool waitForPaint = true,
                               const fs::path& marks = {}) {
        arguments.insert(arguments.begin(), protocol.bareArguments.begin(),
                         protocol.bareArguments.end());
        return launcher.launch(bare, "Bare window", arguments, waitForPaint, marks);
    };
    // After its first frame a program settles, as it would for the user's first look; then
    // its peak so far is read and it is ended, so that the peak of the running clock and the
    // one with the exit's write are both known.
    const auto settleAndStop = [&launcher](long& running) {
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        running = Launcher::peakResidentKb(launcher.pid());
        return launcher.stop();
    };
    long running = 0;
    // The first run makes pd.mdb; every start after it finds the file, as a morning does.
    startProgram();
    checkEnded(settleAndStop(running), root, "the first run");
    if (!fs::exists(root / "program" / "pd.mdb"))
        die("the first run left no pd.mdb");
    // A warm-up run of each, so that both start from warm file caches.
    startProgram();
    checkEnded(settleAndStop(running), root, "the warm-up run");
    startBare();
    settleAndStop(running);
    for (int i = 0; i < options.repeats; ++i) {
        const Start programStart = startProgram();
        long programRunning = 0;
        const Exit programExit = settleAndStop(programRunning);
        checkEnded(programExit, root, "a measured run");
        const Start bareStart = startBare();
        long bareRunning = 0;
        const Exit bareExit = settleAndStop(bareRunning);
        figures.painted.add(programStart.paintedMs, bareStart.paintedMs);
        figures.mapped.add(programStart.mappedMs, bareStart.mappedMs);
        figures.peak.add(double(programRunning), double(bareRunning));
        figures.exitPeak.add(double(programExit.maxResidentKb), double(bareExit.maxResidentKb));
    }
    figures.outside =
        outsideRatios(launcher, copy, bare, options.repeats, protocol, settings, settingsCopy);
    // Apart from the timed pairs, starts that mark where their time goes.
    const fs::path marks = root / "marks.txt";
    for (int i = 0; i < options.repeats; ++i) {
        const Start programStart = startProgram(true, marks);
        checkEnded(settleAndStop(running), root, "a marked run");
        figures.programMarks.read(marks, programStart);
        const Start bareStart = startBare({}, true, marks);
        settleAndStop(running);
        figures.bareMarks.read(marks, bareStart);
    }
    if (!protocol.idle)
        return figures;

    // Idle beside each other: the program and the yardstick refreshing its label as often.
    startProgram(false);
    const pid_t programPid = launcher.pid();
    startBare({"--tick"}, false);
    const pid_t barePid = launcher.pid();
    std::this_thread::sleep_for(std::chrono::seconds(2)); // past the start-up's own work
    const double cpuBefore = processCpuSeconds(programPid);
    const double bareBefore = processCpuSeconds(barePid);
    std::this_thread::sleep_for(std::chrono::seconds(options.idleSeconds));
    figures.idleCpu = processCpuSeconds(programPid) - cpuBefore;
    figures.bareIdleCpu = processCpuSeconds(barePid) - bareBefore;
    Launcher::stop(barePid);
    checkEnded(Launcher::stop(programPid), root, "the idle run");
    return figures;
}

void printStart(const Protocol& protocol, const Figures& figures, const Options& options)
{
    const double paintRatio = figures.painted.medianRatio();
    const double mapRatio = figures.mapped.medianRatio();
    const double peakRatio = median(figures.peak.program) / median(figures.peak.bare);
    const double exitPeakRatio = median(figures.exitPeak.program) / median(figures.exitPeak.bare);
    std::printf("Start-ups of %s; %d alternating pairs after a warm-up of each\n", protocol.name,
                options.repeats);
    std::printf("(a) fork to the first painted frame of the titled top-level window (its pixels "
                "on the X server\n    hold more than one colour; polled every 0.5 ms from its "
                "MapNotify on)\n");
    figures.painted.print("ms", 1);
    std::printf("    first painted frame: ratio %.2f (goal <= 1.2, %s)\n", paintRatio,
                verdict(paintRatio <= 1.2));
    printOutside(figures.outside.painted, paintRatio);
    std::printf("    fork to MapNotify of the same window\n");
    figures.mapped.print("ms", 1);
    std::printf("    map: ratio %.2f (informational; the window may map before it has drawn)\n",
                mapRatio);
    printOutside(figures.outside.mapped, mapRatio);
    std::printf("(d) peak resident memory of the running clock (VmHWM of /proc/PID/status, read "
                "300 ms after\n    the first painted frame, before SIGTERM)\n");
    figures.peak.print("MB", 1.0 / 1024);
    std::printf("    running clock: ratio of the medians %.2f (goal <= 1.15, %s)\n", peakRatio,
                verdict(peakRatio <= 1.15));
    std::printf("    with the exit's write (wait4 ru_maxrss after SIGTERM)\n");
    figures.exitPeak.print("MB", 1.0 / 1024);
    std::printf("    with the exit: ratio of the medians %.2f (informational)\n", exitPeakRatio);
    std::printf("(e) where the time goes: medians of %d further starts of each that mark their "
                "start-up,\n    ms from the fork (the main thread's CPU ms by then)\n",
                options.repeats);
    std::printf("    %-28s %-20s %s\n", "", "tikovec", "bare window");
    std::vector<std::string> names = figures.programMarks.names;
    for (const std::string& name : figures.bareMarks.names)
        if (std::find(names.begin(), names.end(), name) == names.end())
            names.push_back(name);
    const auto cell = [](const std::optional<std::pair<double, double>>& mark) {
        char text[32] = "-";
        if (mark && mark->second >= 0)
            std::snprintf(text, sizeof text, "%6.1f (%5.1f)", mark->first, mark->second);
        else if (mark)
            std::snprintf(text, sizeof text, "%6.1f", mark->first);
        return std::string(text);
    };
    const auto when = [&figures](const std::string& name) {
        const auto mark = figures.programMarks.at(name);
        return mark ? mark->first : figures.bareMarks.at(name)->first;
    };
    std::stable_sort(
        names.begin(), names.end(),
        [&when](const std::string& a, const std::string& b) { return when(a) < when(b); });
    for (const std::string& name : names)
        std::printf("    %-28s %-20s %s\n", name.c_str(),
                    cell(figures.programMarks.at(name)).c_str(),
                    cell(figures.bareMarks.at(name)).c_str());
    std::printf("\n");
}

} // namespace

int main(int argc, char* argv[])
{
    const Options options = parse(argc, argv);
    const char* tmp = std::getenv("TMPDIR");
    std::string pattern = std::string(tmp && *tmp ? tmp : "/tmp") + "/tikovec-bench.XXXXXX";
    if (!mkdtemp(pattern.data()))
        die("cannot create a temporary folder");
    const fs::path root = pattern;
    const fs::path fonts = prepareFonts(root);

    const std::vector<const Protocol*> protocols{&laterRun, &firstMorning};
    std::vector<Figures> figures;
    for (size_t i = 0; i < protocols.size(); ++i)
        figures.push_back(
            measure(*protocols[i], root / ("run" + std::to_string(i + 1)), fonts, options));
    setenv("XDG_RUNTIME_DIR", (root / "run1" / "runtime").c_str(), 1);
    const TickFigures tick = measureTick(argc, argv, options.ticks);
    fs::remove_all(root);

    std::printf("Tikovec start-up benchmark: private Xvfb 1920x1080x24 without a window manager, "
                "a session bus,\na prepared private font cache\n\n");
    double idleCpu = 0, bareIdleCpu = 0;
    for (size_t i = 0; i < protocols.size(); ++i) {
        std::printf("Run %zu. ", i + 1);
        printStart(*protocols[i], figures[i], options);
        if (protocols[i]->idle) {
            idleCpu = figures[i].idleCpu;
            bareIdleCpu = figures[i].bareIdleCpu;
        }
    }
    const double idleRatio = bareIdleCpu > 0 ? idleCpu / bareIdleCpu : 0;
    const double scale = 600.0 / options.idleSeconds;
    std::printf("(b) CPU time of one tick (Timer1_Timer, offscreen, %d ticks a second apart)\n"
                "    median %.2f us, mean %.2f us, 99th percentile %.2f us (goal < 50 us, %s)\n"
                "    with the repaint it causes: median %.2f us; clock reading costs %.2f us\n",
                tick.ticks, tick.medianMicroseconds, tick.meanMicroseconds, tick.p99Microseconds,
                verdict(tick.meanMicroseconds < 50), tick.repaintMedianMicroseconds,
                tick.clockOverheadMicroseconds);
    std::printf("(c) idle CPU over %d s of run 1 beside the bare window refreshing its label every "
                "5 s\n    tikovec %.4f s, bare window %.4f s per 10 min: idle CPU ratio %.2f "
                "(goal <= 1.0, %s)\n",
                options.idleSeconds, idleCpu * scale, bareIdleCpu * scale, idleRatio,
                verdict(idleRatio <= 1.0));
    std::fflush(stdout);
    return 0;
}
