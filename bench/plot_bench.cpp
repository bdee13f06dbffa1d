// Measures the live plot in the real window (on Qt's offscreen platform unless a display is
// chosen), connected to a pseudo-terminal:
//   stream  10 series at 10,000 lines a second for N seconds (60 unless told), first with the
//           plot closed, then open: lines sent, lines in the capture (and so lost), frames drawn
//           a second, the log's receive rate, CPU per line; then the same lines as fast as the
//           line takes them, closed and open: MiB/s of the log
//   redraw  8 series of 1,000,000 samples each: milliseconds a frame over the whole capture,
//           over a rolling window and zoomed in, and the memory a sample takes
//   idle    CPU and wake-ups over N seconds (30 unless told) with the port open and nothing
//           arriving, the plot closed and open
//   peers   the same paced stream of 10 numbers a line, for N seconds (20 unless told), into
//           feedgnuplot --stream and ttyplot: lines taken a second, lines never taken, CPU per
//           line (needs both installed; apt-get install feedgnuplot ttyplot)
// Prints one line per figure.
#include "bench/session.h"
#include "forms/user_input.h"
#include "plot/capture.h"
#include "plot/plot_settings.h"
#include "qtview/plot_view.h"
#include "qtview/plot_window.h"
#include "window/texts.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QImage>
#include <QTimer>
#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cmath>
#include <csignal>
#include <cstdio>
#include <ctime>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <poll.h>
#include <pty.h>
#include <sstream>
#include <string>
#include <sys/wait.h>
#include <termios.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace {

using namespace velmora;
using namespace velmora::bench;

constexpr int kSeries = 10;
constexpr int kLinesPerSecond = 10'000;
constexpr int kLinesPerMs = kLinesPerSecond / 1000;

// The far end of the line: a pseudo-terminal whose slave side the program opens.
struct Peer
{
    Peer()
    {
        if (openpty(&master, &slave, nullptr, nullptr, nullptr) != 0) std::perror("openpty");
        path = ttyname(slave);
        termios raw{};
        tcgetattr(master, &raw);
        cfmakeraw(&raw);
        tcsetattr(master, TCSANOW, &raw);
        fcntl(master, F_SETFL, fcntl(master, F_GETFL) | O_NONBLOCK);
    }
    ~Peer()
    {
        close(master);
        close(slave);
    }
    int master = -1;
    int slave = -1;
    std::string path;
};

// Writes everything, waiting while the reader is behind; false when the deadline came first.
bool writeAll(int fd, const char* data, std::size_t size, const timespec* deadline = nullptr)
{
    std::size_t done = 0;
    while (done < size) {
        if (deadline != nullptr) {
            timespec now{};
            clock_gettime(CLOCK_MONOTONIC, &now);
            if (now.tv_sec > deadline->tv_sec ||
                (now.tv_sec == deadline->tv_sec && now.tv_nsec >= deadline->tv_nsec))
                return false;
        }
        const ssize_t n = write(fd, data + done, size - done);
        if (n > 0) {
            done += static_cast<std::size_t>(n);
        } else if (n < 0 && errno != EAGAIN && errno != EINTR) {
            return false; // the reader went away
        } else {
            pollfd writable{fd, POLLOUT, 0};
            poll(&writable, 1, 100);
        }
    }
    return true;
}

// A device line of 10 labelled values, as a firmware prints them (about 90 bytes).
std::string namedLine(std::uint64_t n)
{
    std::string line;
    char value[32];
    for (int s = 0; s < kSeries; ++s) {
        const double v = std::sin(static_cast<double>(n) / (50.0 + s * 7)) * (s + 1) + s;
        std::snprintf(value, sizeof value, "%ss%d=%.3f", s == 0 ? "" : " ", s, v);
        line += value;
    }
    return line + "\r\n";
}

// The same numbers without their names, for the programs that take columns.
std::string plainLine(std::uint64_t n)
{
    std::string line;
    char value[32];
    for (int s = 0; s < kSeries; ++s) {
        const double v = std::sin(static_cast<double>(n) / (50.0 + s * 7)) * (s + 1) + s;
        std::snprintf(value, sizeof value, "%s%.3f", s == 0 ? "" : " ", v);
        line += value;
    }
    return line + "\n";
}

// Writes kLinesPerMs lines every millisecond for `seconds`, on the clock: a writer that falls
// behind (the reader does not take them) catches up as soon as it can, until `graceSeconds`
// after the end; `written` counts the lines the reader took by then.
struct Pacer
{
    std::atomic<std::uint64_t> written{0};
    std::atomic<bool> stop{false};
    std::uint64_t due = 0;

    void run(int fd, int seconds, std::string (*lineOf)(std::uint64_t), int graceSeconds = 60)
    {
        const std::uint64_t total = static_cast<std::uint64_t>(kLinesPerSecond) * seconds;
        timespec next{};
        clock_gettime(CLOCK_MONOTONIC, &next);
        const timespec start = next;
        const timespec deadline{start.tv_sec + seconds + graceSeconds, start.tv_nsec};
        std::string batch;
        for (std::uint64_t n = 0; n < total && !stop;) {
            batch.clear();
            for (int i = 0; i < kLinesPerMs && n < total; ++i, ++n)
                batch += lineOf(n);
            if (!writeAll(fd, batch.data(), batch.size(), &deadline)) break;
            written = n;
            next.tv_nsec += 1'000'000;
            if (next.tv_nsec >= 1'000'000'000) {
                next.tv_nsec -= 1'000'000'000;
                ++next.tv_sec;
            }
            clock_nanosleep(CLOCK_MONOTONIC, TIMER_ABSTIME, &next, nullptr);
        }
        timespec end{};
        clock_gettime(CLOCK_MONOTONIC, &end);
        const double elapsed = (end.tv_sec - start.tv_sec) + (end.tv_nsec - start.tv_nsec) / 1e9;
        due = std::min<std::uint64_t>(total, static_cast<std::uint64_t>(elapsed * kLinesPerSecond));
    }
};

// CPU time of this thread: what a frame costs, whatever else the machine is doing.
double threadCpuMs()
{
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return now.tv_sec * 1e3 + now.tv_nsec / 1e6;
}

std::filesystem::path freshDirectory(const char* name)
{
    const auto directory = std::filesystem::temp_directory_path() / name;
    std::filesystem::remove_all(directory);
    std::filesystem::create_directories(directory);
    std::filesystem::current_path(directory);
    return directory;
}

void leave(const std::filesystem::path& directory)
{
    std::filesystem::current_path(std::filesystem::temp_directory_path());
    std::filesystem::remove_all(directory);
}

// Runs the event loop for this long. A loop of its own: QCoreApplication::quit() would also
// close every window, the plot's among them.
void runFor(int ms)
{
    QEventLoop loop;
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    loop.exec();
}

// Runs the event loop until the window has read `bytes` and shown them, or for `limitMs`.
void runUntilRead(Session& session, std::uint64_t bytes, int limitMs)
{
    QEventLoop loop;
    QTimer done;
    QObject::connect(&done, &QTimer::timeout, [&] {
        if (session.main().statistics.RxByteTotal() >= bytes && session.main().receive.RxLen() == 0)
            loop.quit();
    });
    done.start(5);
    QTimer::singleShot(limitMs, &loop, &QEventLoop::quit);
    loop.exec();
}

// CPU time and wake-ups of this thread over `seconds` of the event loop.
IdleCost idleCost(int seconds)
{
    const double cpuBefore = cpuSeconds();
    const long wakeBefore = wakeUpsOfThisThread();
    runFor(seconds * 1000);
    return {cpuSeconds() - cpuBefore, wakeUpsOfThisThread() - wakeBefore};
}

struct StreamFigures
{
    double seconds = 0;
    std::uint64_t sent = 0;
    std::uint64_t captured = 0;
    double fps = 0;
    double logRate = 0; // received bytes a second
    double cpuPerLine = 0;
};

StreamFigures pacedStream(bool plotOpen, int seconds)
{
    const auto directory = freshDirectory("velmora-bench-plot");
    Peer peer;
    Session session;
    session.connect(peer.path);
    qtview::PlotWindowHost host(session.main().plot, qtview::Translation::untranslated());
    if (plotOpen) session.window().user().pressShortcut(window::kPlotKeys);
    runFor(300);
    if (plotOpen && host.window() == nullptr) std::fprintf(stderr, "the plot did not open\n");

    StreamFigures f;
    std::uint64_t bytes = 0;
    for (std::uint64_t n = 0; n < static_cast<std::uint64_t>(kLinesPerSecond) * seconds; ++n)
        bytes += namedLine(n).size();
    const double cpuBefore = cpuSeconds();
    const std::uint64_t framesBefore = plotOpen ? host.window()->view().framesDrawn() : 0;
    QElapsedTimer elapsed;
    elapsed.start();
    Pacer pacer;
    std::thread writer([&] { pacer.run(peer.master, seconds, namedLine); });
    runUntilRead(session, bytes, (seconds + 60) * 1000);
    f.seconds = elapsed.nsecsElapsed() / 1e9;
    pacer.stop = true;
    writer.join();
    f.sent = pacer.written;
    f.logRate = session.main().statistics.RxByteTotal() / f.seconds;
    f.cpuPerLine = (cpuSeconds() - cpuBefore) / static_cast<double>(f.sent);
    if (plotOpen) {
        const plot::Capture& capture = session.main().plot.feed().capture();
        f.captured = capture.linesAdded();
        f.fps = (host.window()->view().framesDrawn() - framesBefore) / f.seconds;
    }
    host.close();
    session.program.close();
    leave(directory);
    return f;
}

double flood(bool plotOpen)
{
    const auto directory = freshDirectory("velmora-bench-plot");
    Peer peer;
    Session session;
    session.connect(peer.path);
    qtview::PlotWindowHost host(session.main().plot, qtview::Translation::untranslated());
    if (plotOpen) session.window().user().pressShortcut(window::kPlotKeys);
    runFor(300);
    std::string payload;
    for (std::uint64_t n = 0; payload.size() < 8u * 1024 * 1024; ++n)
        payload += namedLine(n);
    QElapsedTimer elapsed;
    elapsed.start();
    std::thread writer([&] { writeAll(peer.master, payload.data(), payload.size()); });
    runUntilRead(session, payload.size(), 120'000);
    const double seconds = elapsed.nsecsElapsed() / 1e9;
    writer.join();
    const double rate = session.main().statistics.RxByteTotal() / 1048576.0 / seconds;
    host.close();
    session.program.close();
    leave(directory);
    return rate;
}

void stream(int seconds)
{
    const StreamFigures closed = pacedStream(false, seconds);
    std::printf("stream, plot closed: %llu lines in %.1f s, log %.0f KiB/s, CPU %.2f us a line\n",
                static_cast<unsigned long long>(closed.sent), closed.seconds, closed.logRate / 1024,
                closed.cpuPerLine * 1e6);
    const StreamFigures open = pacedStream(true, seconds);
    std::printf("stream, plot open:   %llu lines in %.1f s, %llu in the capture (%lld lost), "
                "%.1f frames/s, log %.0f KiB/s (%.1f %% of closed), CPU %.2f us a line\n",
                static_cast<unsigned long long>(open.sent), open.seconds,
                static_cast<unsigned long long>(open.captured),
                static_cast<long long>(open.sent) - static_cast<long long>(open.captured), open.fps,
                open.logRate / 1024, open.logRate * 100 / closed.logRate, open.cpuPerLine * 1e6);
    const double floodClosed = flood(false);
    const double floodOpen = flood(true);
    std::printf(
        "flood of 8 MiB of those lines: %.2f MiB/s plot closed, %.2f MiB/s open (%.1f %%)\n",
        floodClosed, floodOpen, floodOpen * 100 / floodClosed);
}

// 8 series of a million samples each: a slow wave with noise and, now and then, a spike.
void redraw()
{
    plot::Capture capture(2'000'000);
    capture.clear(0);
    std::vector<plot::LineValue> values(8);
    std::vector<std::string> names;
    for (int s = 0; s < 8; ++s)
        names.push_back(std::string(1, 's') + std::to_string(s));
    std::uint32_t noise = 1;
    for (std::uint64_t n = 0; n < 1'000'000; ++n) {
        for (std::size_t s = 0; s < 8; ++s) {
            noise = noise * 1664525u + 1013904223u;
            double v = std::sin(n / (2000.0 + s * 300)) * 10 + s * 3 + (noise >> 24) / 256.0;
            if (n % 99'991 == s) v += 40;
            values[s] = {names[s], s, {v, 0}};
        }
        capture.addLine(static_cast<std::int64_t>(n), values); // a line a millisecond
    }
    std::printf("redraw: 8 series x %llu samples held in %.1f MiB, %.2f bytes a sample\n",
                static_cast<unsigned long long>(capture.linesHeld()),
                capture.memoryBytes() / 1048576.0,
                static_cast<double>(capture.memoryBytes()) / capture.samplesHeld());

    {
        // The reduction alone: every series over the whole capture, 1600 columns.
        QElapsedTimer elapsed;
        elapsed.start();
        const double cpuBefore = threadCpuMs();
        constexpr int kRounds = 10;
        for (int round = 0; round < kRounds; ++round) {
            const auto bounds =
                plot::columnBounds(capture, plot::XAxis::SampleNumber, 0, 1'000'000, 1600);
            for (std::size_t s = 0; s < 8; ++s)
                plot::reduceToColumns(capture, s, plot::XAxis::SampleNumber, bounds);
        }
        std::printf(
            "redraw, the reduction alone, 8 series to 1600 columns: %.2f ms (CPU %.2f ms)\n",
            elapsed.nsecsElapsed() / 1e6 / kRounds, (threadCpuMs() - cpuBefore) / kRounds);
    }
    struct View
    {
        const char* what;
        bool all;
        plot::XAxis axis;
        std::uint32_t windowMs;
    };
    const View views[] = {{"whole capture, time axis", true, plot::XAxis::ArrivalTime, 0},
                          {"whole capture, line numbers", true, plot::XAxis::SampleNumber, 0},
                          {"rolling 10 s window", false, plot::XAxis::ArrivalTime, 10'000},
                          {"rolling 100 s window", false, plot::XAxis::ArrivalTime, 100'000}};
    for (const View& v : views) {
        plot::PlotSettings settings;
        settings.showAll = v.all;
        settings.xAxis = v.axis;
        if (v.windowMs > 0) settings.windowMs = v.windowMs;
        qtview::PlotView view(settings, {qtview::Translation::untranslated(), "PlotWindow"},
                              nullptr);
        view.resize(1600, 800);
        view.setCapture(&capture);
        QImage image(view.size(), QImage::Format_ARGB32_Premultiplied);
        view.render(&image); // warm up
        constexpr int kFrames = 30;
        QElapsedTimer elapsed;
        elapsed.start();
        const double cpuBefore = threadCpuMs();
        for (int i = 0; i < kFrames; ++i)
            view.render(&image);
        const double ms = elapsed.nsecsElapsed() / 1e6 / kFrames;
        std::printf("redraw, %s, 1600x800: %.2f ms a frame (CPU %.2f ms)\n", v.what, ms,
                    (threadCpuMs() - cpuBefore) / kFrames);
        if (v.all && v.axis == plot::XAxis::ArrivalTime) image.save("/tmp/velmora-redraw.png");
    }
}

void idle(int seconds)
{
    const auto directory = freshDirectory("velmora-bench-plot-idle");
    Peer peer;
    Session session;
    session.connect(peer.path);
    qtview::PlotWindowHost host(session.main().plot, qtview::Translation::untranslated());
    runFor(500);
    const auto closed = idleCost(seconds);
    session.window().user().pressShortcut(window::kPlotKeys);
    runFor(1500); // it draws itself once and settles
    if (host.window() == nullptr || !host.window()->isVisible()) std::fprintf(stderr, "no plot\n");
    const auto open = idleCost(seconds);
    std::printf("idle, %d s with an open idle port: plot closed %ld wake-ups, CPU %.1f ms; "
                "plot open %ld wake-ups, CPU %.1f ms\n",
                seconds, closed.wakeUps, closed.cpuSeconds * 1000, open.wakeUps,
                open.cpuSeconds * 1000);
    host.close();
    session.program.close();
    leave(directory);
}

// CPU seconds of a process and its children that have ended.
double cpuOfProcess(pid_t pid)
{
    std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
    std::string text((std::istreambuf_iterator<char>(stat)), std::istreambuf_iterator<char>());
    const std::size_t end = text.rfind(')');
    if (end == std::string::npos) return 0;
    std::istringstream fields(text.substr(end + 2));
    std::string field;
    std::vector<std::string> all;
    while (fields >> field)
        all.push_back(field);
    // utime, stime, cutime, cstime are fields 14-17 (from 1); here counted from field 3.
    const double ticks = static_cast<double>(sysconf(_SC_CLK_TCK));
    double total = 0;
    for (int i = 11; i <= 14 && i < static_cast<int>(all.size()); ++i)
        total += std::stod(all[i]) / ticks;
    return total;
}

std::vector<pid_t> childrenOf(pid_t pid)
{
    std::vector<pid_t> children;
    std::ifstream list("/proc/" + std::to_string(pid) + "/task/" + std::to_string(pid) +
                       "/children");
    pid_t child = 0;
    while (list >> child)
        children.push_back(child);
    return children;
}

// A program reading the stream on its standard input, with a pseudo-terminal as its screen.
void peer(const char* name, const std::vector<std::string>& command, int seconds)
{
    int pipeFds[2];
    if (pipe(pipeFds) != 0) return;
    int screen = -1;
    winsize size{50, 160, 0, 0};
    const pid_t pid = forkpty(&screen, nullptr, nullptr, &size);
    if (pid == 0) {
        dup2(pipeFds[0], STDIN_FILENO);
        close(pipeFds[0]);
        close(pipeFds[1]);
        std::vector<char*> argv;
        for (const std::string& word : command)
            argv.push_back(const_cast<char*>(word.c_str()));
        argv.push_back(nullptr);
        setenv("TERM", "xterm-256color", 1);
        execvp(argv[0], argv.data());
        _exit(127);
    }
    close(pipeFds[0]);
    fcntl(pipeFds[1], F_SETFL, fcntl(pipeFds[1], F_GETFL) | O_NONBLOCK);
    // The screen is read and thrown away, as fast as it comes.
    std::atomic<bool> reading{true};
    std::thread drain([&] {
        char buffer[65536];
        while (reading) {
            pollfd readable{screen, POLLIN, 0};
            if (poll(&readable, 1, 50) > 0 && read(screen, buffer, sizeof buffer) <= 0) break;
        }
    });
    Pacer pacer;
    // The children's CPU: gnuplot under feedgnuplot.
    double childCpu = 0;
    std::atomic<bool> sampling{true};
    std::thread sampler([&] {
        while (sampling) {
            double sum = 0;
            for (const pid_t child : childrenOf(pid))
                sum += cpuOfProcess(child);
            childCpu = std::max(childCpu, sum);
            std::this_thread::sleep_for(std::chrono::milliseconds(200));
        }
    });
    pacer.run(pipeFds[1], seconds, plainLine, 0);
    sampling = false;
    sampler.join();
    const double cpu = cpuOfProcess(pid) + childCpu;
    const std::uint64_t taken = pacer.written;
    close(pipeFds[1]);
    // The program and what it started (gnuplot), at once: a backlog is no reason to wait.
    kill(-pid, SIGKILL);
    int status = 0;
    waitpid(pid, &status, 0);
    reading = false;
    drain.join();
    close(screen);
    const std::uint64_t sent = static_cast<std::uint64_t>(kLinesPerSecond) * seconds;
    std::printf("peers, %s: %.0f lines/s taken of %d offered, %llu of %llu never taken, "
                "CPU %.2f us a line\n",
                name, taken / static_cast<double>(seconds), kLinesPerSecond,
                static_cast<unsigned long long>(sent - std::min(sent, taken)),
                static_cast<unsigned long long>(sent),
                cpu * 1e6 / std::max<std::uint64_t>(taken, 1));
}

void peers(int seconds)
{
    peer("feedgnuplot --stream",
         {"feedgnuplot", "--stream", "0.04", "--xlen", "10000", "--lines", "--terminal",
          "dumb 160,50", "--exit"},
         seconds);
    peer("feedgnuplot --stream (redrawn each second)",
         {"feedgnuplot", "--stream", "--xlen", "10000", "--lines", "--terminal", "dumb 160,50",
          "--exit"},
         seconds);
    peer("ttyplot", {"ttyplot", "-t", "bench"}, seconds);
}

} // namespace

int main(int argc, char* argv[])
{
    std::setvbuf(stdout, nullptr, _IOLBF, 0); // each figure as soon as it is measured
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") && qEnvironmentVariableIsEmpty("DISPLAY"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication qt(argc, argv);
    const std::string what = argc > 1 ? argv[1] : "all";
    const int seconds = argc > 2 ? std::atoi(argv[2]) : 0;
    if (what == "redraw" || what == "all") redraw();
    if (what == "idle" || what == "all") idle(seconds > 0 ? seconds : 30);
    if (what == "stream" || what == "all") stream(seconds > 0 ? seconds : 60);
    if (what == "peers" || what == "all") peers(seconds > 0 ? seconds : 20);
    return 0;
}
