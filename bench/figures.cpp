// Start-up, memory and idle figures of a program against a baseline program,
// both measured the same way from outside, on the X display in DISPLAY:
//   first frame  from just before the process is spawned until the middle row
//                of its first mapped window first shows pixels of its own
//                (the time of the map itself is shown too);
//   memory       VmRSS a few seconds after that frame;
//   idle         CPU time of all its threads over the next seconds, as a share
//                of one core.
// Then the window is closed as a window manager closes it, and the program
// must exit with 0. Runs alternate between the two programs; one unmeasured
// start of each comes first, so that every measured start finds warm disk
// caches.
//
// Every start meets the same state: a session bus of its own, started before
// it and ended after it, so that no service one program woke on the bus
// answers the other; an empty home, data, config, cache and runtime folder
// (so the font cache too); and no process left from the start before. The
// driver adopts every orphan of its starts (a bus service, say), ends them
// after each start and waits for them, and counts a start that left one.
//
// usage: qalbenta_figures [--runs N] [--settle S] [--idle S] BASELINE PROGRAM
#include <xcb/xcb.h>

#include <dirent.h>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/prctl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

extern char **environ;

namespace {

using Clock = std::chrono::steady_clock;

double msSince(Clock::time_point start) {
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

struct Options {
    int runs = 5;
    double settleSeconds = 3;
    double idleSeconds = 10;
    std::string baseline;
    std::string program;
};

struct Run {
    double mappedMs = NAN;
    double frameMs = NAN;
    double rssMiB = NAN;
    double idleTicksPercent = NAN; // utime + stime, in clock ticks
    double idleExactPercent = NAN; // the threads' scheduler time, in nanoseconds
    int exitCode = -1;
    int leftovers = 0; // processes still there once the program and its bus had ended
    std::string failure;
};

class Display {
public:
    Display() {
        int screen = 0;
        c_ = xcb_connect(nullptr, &screen);
        if (xcb_connection_has_error(c_))
            return;
        xcb_screen_iterator_t it = xcb_setup_roots_iterator(xcb_get_setup(c_));
        for (; it.rem && screen > 0; --screen)
            xcb_screen_next(&it);
        if (!it.rem)
            return;
        root_ = it.data->root;
        width_ = it.data->width_in_pixels;
        height_ = it.data->height_in_pixels;
        // Every top-level window's map is reported to us.
        const uint32_t mask = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
        xcb_change_window_attributes(c_, root_, XCB_CW_EVENT_MASK, &mask);
        xcb_flush(c_);
        pidAtom_ = atom("_NET_WM_PID");
        protocolsAtom_ = atom("WM_PROTOCOLS");
        deleteAtom_ = atom("WM_DELETE_WINDOW");
    }
    ~Display() { xcb_disconnect(c_); }
    Display(const Display &) = delete;
    Display &operator=(const Display &) = delete;

    [[nodiscard]] bool ok() const { return root_ != 0; }

    // The screen as it is now, one row at a time.
    std::vector<uint8_t> rows(int y, int height) {
        std::vector<uint8_t> bytes;
        auto *reply =
            xcb_get_image_reply(c_,
                                xcb_get_image(c_, XCB_IMAGE_FORMAT_Z_PIXMAP, root_, 0, static_cast<int16_t>(y), width_,
                                              static_cast<uint16_t>(height), ~0u),
                                nullptr);
        if (reply) {
            const uint8_t *data = xcb_get_image_data(reply);
            bytes.assign(data, data + xcb_get_image_data_length(reply));
            std::free(reply);
        }
        return bytes;
    }
    [[nodiscard]] int height() const { return height_; }

    // The first window of that process to be mapped, and when.
    std::optional<xcb_window_t> waitForMap(pid_t pid, double timeoutMs) {
        const auto start = Clock::now();
        while (msSince(start) < timeoutMs) {
            while (xcb_generic_event_t *event = xcb_poll_for_event(c_)) {
                const bool map = (event->response_type & 0x7f) == XCB_MAP_NOTIFY;
                const xcb_window_t w = map ? reinterpret_cast<xcb_map_notify_event_t *>(event)->window : 0;
                std::free(event);
                if (map && ownerOf(w) == pid)
                    return w;
            }
            pollfd fd{xcb_get_file_descriptor(c_), POLLIN, 0};
            ::poll(&fd, 1, 5);
        }
        return std::nullopt;
    }

    struct Geometry {
        int x = 0, y = 0, width = 0, height = 0;
    };
    Geometry geometry(xcb_window_t w) {
        Geometry g;
        if (auto *reply = xcb_get_geometry_reply(c_, xcb_get_geometry(c_, w), nullptr)) {
            g = {reply->x, reply->y, reply->width, reply->height};
            std::free(reply);
        }
        return g;
    }

    // What a window manager sends when the user closes a window.
    void requestClose(xcb_window_t w) {
        xcb_client_message_event_t message{};
        message.response_type = XCB_CLIENT_MESSAGE;
        message.format = 32;
        message.window = w;
        message.type = protocolsAtom_;
        message.data.data32[0] = deleteAtom_;
        message.data.data32[1] = XCB_CURRENT_TIME;
        xcb_send_event(c_, false, w, XCB_EVENT_MASK_NO_EVENT, reinterpret_cast<const char *>(&message));
        xcb_flush(c_);
    }

    // Events of windows that are gone no longer matter.
    void drain() {
        while (xcb_generic_event_t *event = xcb_poll_for_event(c_))
            std::free(event);
    }

private:
    xcb_atom_t atom(const char *name) {
        auto *reply =
            xcb_intern_atom_reply(c_, xcb_intern_atom(c_, 0, static_cast<uint16_t>(std::strlen(name)), name), nullptr);
        const xcb_atom_t a = reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
        std::free(reply);
        return a;
    }

    pid_t ownerOf(xcb_window_t w) {
        auto *reply =
            xcb_get_property_reply(c_, xcb_get_property(c_, 0, w, pidAtom_, XCB_ATOM_CARDINAL, 0, 1), nullptr);
        pid_t pid = 0;
        if (reply && xcb_get_property_value_length(reply) == 4)
            pid = static_cast<pid_t>(*static_cast<const uint32_t *>(xcb_get_property_value(reply)));
        std::free(reply);
        return pid;
    }

    xcb_connection_t *c_ = nullptr;
    xcb_window_t root_ = 0;
    uint16_t width_ = 0, height_ = 0;
    xcb_atom_t pidAtom_ = 0, protocolsAtom_ = 0, deleteAtom_ = 0;
};

std::string readFile(const std::string &path) {
    std::ifstream in(path);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

double rssMiB(pid_t pid) {
    std::istringstream status(readFile("/proc/" + std::to_string(pid) + "/status"));
    for (std::string line; std::getline(status, line);)
        if (line.rfind("VmRSS:", 0) == 0)
            return std::stod(line.substr(6)) / 1024.0;
    return NAN;
}

// utime + stime of the whole process, in clock ticks.
long long cpuTicks(pid_t pid) {
    const std::string stat = readFile("/proc/" + std::to_string(pid) + "/stat");
    const auto close = stat.rfind(')');
    if (close == std::string::npos)
        return -1;
    std::istringstream fields(stat.substr(close + 2));
    std::string field;
    long long utime = 0, stime = 0;
    // After the name: state is field 3, utime 14, stime 15.
    for (int i = 3; i <= 15 && fields >> field; ++i) {
        if (i == 14)
            utime = std::stoll(field);
        if (i == 15)
            stime = std::stoll(field);
    }
    return utime + stime;
}

// Time on a CPU of all live threads, in nanoseconds.
long long cpuNanoseconds(pid_t pid) {
    const std::string tasks = "/proc/" + std::to_string(pid) + "/task";
    long long sum = 0;
    if (DIR *dir = opendir(tasks.c_str())) {
        while (dirent *entry = readdir(dir)) {
            if (entry->d_name[0] == '.')
                continue;
            std::istringstream s(readFile(tasks + "/" + entry->d_name + "/schedstat"));
            long long ns = 0;
            if (s >> ns)
                sum += ns;
        }
        closedir(dir);
    }
    return sum;
}

std::optional<int> waitExit(pid_t pid, double timeoutMs) {
    const auto start = Clock::now();
    while (msSince(start) < timeoutMs) {
        int status = 0;
        if (waitpid(pid, &status, WNOHANG) == pid)
            return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return std::nullopt;
}

// The environment of a start: ours, with these entries in place of our own.
std::vector<std::string> environmentWith(const std::vector<std::string> &overrides) {
    std::vector<std::string> env = overrides;
    for (char **e = environ; *e; ++e) {
        const std::string entry(*e);
        const std::string key = entry.substr(0, entry.find('=') + 1);
        if (std::none_of(overrides.begin(), overrides.end(),
                         [&](const std::string &o) { return o.rfind(key, 0) == 0; }))
            env.push_back(entry);
    }
    return env;
}

std::vector<char *> pointers(std::vector<std::string> &strings) {
    std::vector<char *> v;
    for (auto &s : strings)
        v.push_back(s.data());
    v.push_back(nullptr);
    return v;
}

// Our children: the programs, their buses, and what those left behind,
// which come to us since we are their subreaper.
std::vector<pid_t> children() {
    std::vector<pid_t> pids;
    const std::string self = std::to_string(getpid());
    std::istringstream list(readFile("/proc/self/task/" + self + "/children"));
    for (pid_t pid = 0; list >> pid;)
        pids.push_back(pid);
    return pids;
}

// Ends every child and waits for it; the number there was.
int endChildren() {
    std::vector<pid_t> pids = children();
    const int count = static_cast<int>(pids.size());
    for (pid_t pid : pids)
        kill(pid, SIGTERM);
    const auto start = Clock::now();
    while (!(pids = children()).empty()) {
        for (pid_t pid : pids)
            waitpid(pid, nullptr, WNOHANG);
        if (msSince(start) > 3000)
            for (pid_t pid : pids)
                kill(pid, SIGKILL);
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return count;
}

// A session bus of its own for one start, on a socket in that start's home.
class SessionBus {
public:
    explicit SessionBus(const std::vector<std::string> &overrides, const std::string &home) {
        int fds[2];
        if (pipe(fds) != 0)
            return;
        std::vector<std::string> env = environmentWith(overrides);
        auto envp = pointers(env);
        std::string program = "dbus-daemon", session = "--session", nofork = "--nofork",
                    listen = "--address=unix:path=" + home + "/bus", print = "--print-address=3";
        char *argv[] = {program.data(), session.data(), nofork.data(), listen.data(), print.data(), nullptr};
        posix_spawn_file_actions_t files;
        posix_spawn_file_actions_init(&files);
        posix_spawn_file_actions_addopen(&files, 0, "/dev/null", O_RDONLY, 0);
        posix_spawn_file_actions_adddup2(&files, fds[1], 3);
        const std::string log = home + "/bus.log";
        posix_spawn_file_actions_addopen(&files, 1, log.c_str(), O_WRONLY | O_CREAT | O_APPEND, 0644);
        posix_spawn_file_actions_adddup2(&files, 1, 2);
        const int spawned = posix_spawnp(&pid_, program.c_str(), &files, nullptr, argv, envp.data());
        posix_spawn_file_actions_destroy(&files);
        close(fds[1]);
        if (spawned != 0) {
            pid_ = 0;
            close(fds[0]);
            return;
        }
        // It prints its address once it listens.
        char buffer[512];
        std::string line;
        pollfd fd{fds[0], POLLIN, 0};
        while (line.find('\n') == std::string::npos && ::poll(&fd, 1, 5000) > 0) {
            const ssize_t n = read(fds[0], buffer, sizeof buffer);
            if (n <= 0)
                break;
            line.append(buffer, static_cast<size_t>(n));
        }
        close(fds[0]);
        if (line.find('\n') != std::string::npos)
            address_ = line.substr(0, line.find('\n'));
    }
    ~SessionBus() {
        if (pid_ > 0) {
            kill(pid_, SIGTERM);
            waitpid(pid_, nullptr, 0);
        }
    }
    SessionBus(const SessionBus &) = delete;
    SessionBus &operator=(const SessionBus &) = delete;

    [[nodiscard]] const std::string &address() const { return address_; }

private:
    pid_t pid_ = 0;
    std::string address_;
};

class Runner {
public:
    Runner(Display &display, const Options &options) : display_(display), options_(options) {}

    // One start in an empty home of its own.
    Run measure(const std::string &program, const std::string &home, bool full) {
        Run run = start(program, home, full);
        // The bus has ended; what is left now outlived it.
        run.leftovers = endChildren();
        if (run.leftovers && run.failure.empty())
            run.failure = std::to_string(run.leftovers) + " processes outlived the start";
        return run;
    }

private:
    Run start(const std::string &program, const std::string &home, bool full) {
        Run run;
        mkdir(home.c_str(), 0700);
        display_.drain();
        // The screen before the window exists: its first frame is the first
        // change in its middle row.
        const std::vector<uint8_t> before = display_.rows(0, display_.height());
        const std::string log = home + "/output.log";

        std::vector<std::string> overrides = {"HOME=" + home,
                                              "XDG_DATA_HOME=" + home + "/.local/share",
                                              "XDG_CONFIG_HOME=" + home + "/.config",
                                              "XDG_CACHE_HOME=" + home + "/.cache",
                                              "XDG_RUNTIME_DIR=" + home,
                                              "QT_QPA_PLATFORM=xcb",
                                              "QALBENTA_THEME=light",
                                              // Measured on this machine alone: the services the
                                              // program calls at start point at a closed port.
                                              "QALBENTA_IP_LOCATION_HOST=http://127.0.0.1:9",
                                              "QALBENTA_HOLIDAY_HOST=http://127.0.0.1:9"};
        const SessionBus bus(overrides, home);
        if (bus.address().empty()) {
            run.failure = "cannot start a session bus";
            return run;
        }
        overrides.push_back("DBUS_SESSION_BUS_ADDRESS=" + bus.address());
        std::vector<std::string> env = environmentWith(overrides);
        auto envp = pointers(env);
        std::string path = program;
        char *argv[] = {path.data(), nullptr};

        posix_spawn_file_actions_t files;
        posix_spawn_file_actions_init(&files);
        posix_spawn_file_actions_addopen(&files, 0, "/dev/null", O_RDONLY, 0);
        posix_spawn_file_actions_addopen(&files, 1, log.c_str(), O_WRONLY | O_CREAT | O_APPEND, 0644);
        posix_spawn_file_actions_adddup2(&files, 1, 2);

        const auto start = Clock::now();
        pid_t pid = 0;
        const int spawned = posix_spawn(&pid, path.c_str(), &files, nullptr, argv, envp.data());
        posix_spawn_file_actions_destroy(&files);
        if (spawned != 0) {
            run.failure = "cannot start: " + std::string(std::strerror(spawned));
            return run;
        }

        const auto window = display_.waitForMap(pid, 30000);
        if (!window) {
            run.failure = "no window within 30 s (see " + log + ")";
            kill(pid, SIGKILL);
            waitExit(pid, 5000);
            return run;
        }
        run.mappedMs = msSince(start);
        const Display::Geometry g = display_.geometry(*window);
        const int y = std::clamp(g.y + g.height / 2, 0, display_.height() - 1);
        const size_t rowBytes = before.size() / static_cast<size_t>(display_.height());
        const std::vector<uint8_t> reference(before.begin() + static_cast<long>(rowBytes * static_cast<size_t>(y)),
                                             before.begin() + static_cast<long>(rowBytes * static_cast<size_t>(y + 1)));
        while (msSince(start) < 30000) {
            if (display_.rows(y, 1) != reference) {
                run.frameMs = msSince(start);
                break;
            }
        }
        if (std::isnan(run.frameMs))
            run.failure = "the window stayed empty";

        if (full && run.failure.empty()) {
            std::this_thread::sleep_for(std::chrono::duration<double>(options_.settleSeconds));
            run.rssMiB = rssMiB(pid);
            const long long ticks = cpuTicks(pid);
            const long long ns = cpuNanoseconds(pid);
            const auto idleStart = Clock::now();
            std::this_thread::sleep_for(std::chrono::duration<double>(options_.idleSeconds));
            const double seconds = msSince(idleStart) / 1000.0;
            run.idleTicksPercent = 100.0 * static_cast<double>(cpuTicks(pid) - ticks) /
                                   static_cast<double>(sysconf(_SC_CLK_TCK)) / seconds;
            run.idleExactPercent = 100.0 * static_cast<double>(cpuNanoseconds(pid) - ns) / 1e9 / seconds;
        }

        display_.requestClose(*window);
        if (const auto code = waitExit(pid, 10000)) {
            run.exitCode = *code;
            if (*code != 0 && run.failure.empty())
                run.failure = "exit code " + std::to_string(*code) + " after close (see " + log + ")";
        } else {
            kill(pid, SIGKILL);
            waitExit(pid, 5000);
            if (run.failure.empty())
                run.failure = "did not exit within 10 s of close";
        }
        return run;
    }

    Display &display_;
    const Options &options_;
};

double median(std::vector<double> v) {
    v.erase(std::remove_if(v.begin(), v.end(), [](double x) { return std::isnan(x); }), v.end());
    if (v.empty())
        return NAN;
    std::sort(v.begin(), v.end());
    const size_t n = v.size();
    return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

std::string baseName(const std::string &path) {
    return path.substr(path.find_last_of('/') + 1);
}

int usage() {
    std::fprintf(stderr, "usage: qalbenta_figures [--runs N] [--settle S] [--idle S] BASELINE PROGRAM\n");
    return 2;
}

} // namespace

int main(int argc, char **argv) {
    Options options;
    std::vector<std::string> positional;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        const bool hasValue = i + 1 < argc;
        if (a == "--runs" && hasValue)
            options.runs = std::max(1, std::atoi(argv[++i]));
        else if (a == "--settle" && hasValue)
            options.settleSeconds = std::atof(argv[++i]);
        else if (a == "--idle" && hasValue)
            options.idleSeconds = std::max(1.0, std::atof(argv[++i]));
        else if (a.rfind("--", 0) == 0)
            return usage();
        else
            positional.push_back(a);
    }
    if (positional.size() != 2)
        return usage();
    options.baseline = positional[0];
    options.program = positional[1];

    Display display;
    if (!display.ok()) {
        std::fprintf(stderr, "qalbenta_figures: cannot open the X display\n");
        return 1;
    }
    char scratchTemplate[] = "/tmp/qalbenta-figures-XXXXXX";
    const char *scratch = mkdtemp(scratchTemplate);
    if (!scratch) {
        std::fprintf(stderr, "qalbenta_figures: cannot make a scratch folder\n");
        return 1;
    }
    const std::string programs[2] = {options.baseline, options.program};
    const std::string names[2] = {"baseline", "program"};
    // Orphans of our starts come to us, so that none outlives its start.
    prctl(PR_SET_CHILD_SUBREAPER, 1);
    endChildren();
    auto homeOf = [&](int p, int i) { return std::string(scratch) + "/" + names[p] + "-" + std::to_string(i); };

    Runner runner(display, options);
    bool failed = false;
    for (int p = 0; p < 2; ++p) {
        const Run warm = runner.measure(programs[p], homeOf(p, 0), false);
        if (!warm.failure.empty()) {
            std::fprintf(stderr, "%s: %s\n", baseName(programs[p]).c_str(), warm.failure.c_str());
            return 1;
        }
    }

    std::printf("%d runs each; memory %.0f s after the first frame; idle over the next %.0f s\n\n", options.runs,
                options.settleSeconds, options.idleSeconds);
    std::printf("%-22s %4s %10s %14s %9s %12s %12s %5s %5s\n", "program", "run", "mapped ms", "first frame ms",
                "RSS MiB", "idle % ticks", "idle % exact", "exit", "ended");
    std::vector<Run> results[2];
    for (int i = 0; i < options.runs; ++i) {
        // Alternate which goes first, so that a drift in the machine falls on both.
        for (int k = 0; k < 2; ++k) {
            const int p = i % 2 ? 1 - k : k;
            const std::string home = homeOf(p, i + 1);
            const Run r = runner.measure(programs[p], home, true);
            std::printf("%-22s %4d %10.1f %14.1f %9.1f %12.3f %12.3f %5d %5d%s%s\n", baseName(programs[p]).c_str(),
                        i + 1, r.mappedMs, r.frameMs, r.rssMiB, r.idleTicksPercent, r.idleExactPercent, r.exitCode,
                        r.leftovers, r.failure.empty() ? "" : "  ", r.failure.c_str());
            std::fflush(stdout);
            failed |= !r.failure.empty();
            if (r.failure.empty())
                std::filesystem::remove_all(home);
            results[p].push_back(r);
        }
    }

    // Median, and the spread from the lowest to the highest.
    struct Figure {
        double median, low, high;
    };
    auto figure = [&](int p, double Run::*field) {
        std::vector<double> v;
        for (const Run &r : results[p])
            if (!std::isnan(r.*field))
                v.push_back(r.*field);
        if (v.empty())
            return Figure{NAN, NAN, NAN};
        return Figure{median(v), *std::min_element(v.begin(), v.end()), *std::max_element(v.begin(), v.end())};
    };
    std::printf("\nmedian (lowest to highest)\n");
    std::printf("%-22s %22s %22s %22s %25s\n", "program", "mapped ms", "first frame ms", "RSS MiB", "idle % exact");
    Figure frame[2], rss[2], idle[2];
    for (int p = 0; p < 2; ++p) {
        const Figure mapped = figure(p, &Run::mappedMs);
        frame[p] = figure(p, &Run::frameMs);
        rss[p] = figure(p, &Run::rssMiB);
        idle[p] = figure(p, &Run::idleExactPercent);
        auto cell = [](const Figure &f, const char *format) {
            char text[64];
            std::snprintf(text, sizeof text, format, f.median, f.low, f.high);
            return std::string(text);
        };
        std::printf("%-22s %22s %22s %22s %25s\n", baseName(programs[p]).c_str(),
                    cell(mapped, "%.1f (%.1f-%.1f)").c_str(), cell(frame[p], "%.1f (%.1f-%.1f)").c_str(),
                    cell(rss[p], "%.1f (%.1f-%.1f)").c_str(), cell(idle[p], "%.3f (%.3f-%.3f)").c_str());
    }
    // One line for bench/run-all.sh, which holds the limits.
    std::printf("\nfigures first_frame_ratio=%.2f memory_ratio=%.2f idle_percent=%.3f\n",
                frame[1].median / frame[0].median, rss[1].median / rss[0].median, idle[1].median);
    // The programs' output is kept only when a run failed.
    if (failed)
        std::printf("\nthe programs' output: %s\n", scratch);
    else
        std::filesystem::remove_all(scratch);
    return failed ? 1 : 0;
}
