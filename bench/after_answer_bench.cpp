// Measures the sending modes in the real window against a pseudo-terminal:
//   roundtrips  the after-answer mode against a peer that echoes every byte back: each command
//               waits for its answer (time-out 0); request/response round trips per second
//   period      the Period mode with a 200 ms period: sends in 5 s and the shortest and longest
//               gap the peer saw between them
//   idle        CPU time and wake-ups over 10 s with the port open and the Period mode chosen
//               but not due (a 60 s period)
// Prints one line per figure. Runs on Qt's offscreen platform unless a display is chosen.
#include "app/application.h"
#include "bench/session.h"
#include "forms/user_input.h"
#include "platform/system.h"
#include "qtview/form_view.h"
#include "qtview/qt_dialogs.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QTimer>
#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <poll.h>
#include <pty.h>
#include <string>
#include <sys/resource.h>
#include <sys/syscall.h>
#include <termios.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace {

using velmora::app::TForm1;
using namespace velmora::bench;
using Clock = std::chrono::steady_clock;

// The far end of the line, on its own thread: echoes what it gets (or only notes it), and
// notes when each carriage return arrived.
struct Peer
{
    explicit Peer(bool echo) : echo_(echo)
    {
        if (openpty(&master, &slave, nullptr, nullptr, nullptr) != 0) std::perror("openpty");
        path = ttyname(slave);
        termios raw{};
        tcgetattr(master, &raw);
        cfmakeraw(&raw);
        tcsetattr(master, TCSANOW, &raw);
        thread_ = std::thread([this] { serve(); });
    }
    ~Peer()
    {
        stop_ = true;
        thread_.join();
        close(master);
        close(slave);
    }

    std::vector<Clock::time_point> frameTimes() const
    {
        std::lock_guard lock(mutex_);
        return times_;
    }

    int master = -1;
    int slave = -1;
    std::string path;

private:
    void serve()
    {
        char buffer[4096];
        while (!stop_) {
            pollfd readable{master, POLLIN, 0};
            if (poll(&readable, 1, 50) <= 0 || (readable.revents & POLLIN) == 0) continue;
            const ssize_t got = read(master, buffer, sizeof buffer);
            if (got <= 0) continue;
            {
                std::lock_guard lock(mutex_);
                for (ssize_t i = 0; i < got; ++i)
                    if (buffer[i] == '\r') times_.push_back(Clock::now());
            }
            if (echo_) (void)!write(master, buffer, static_cast<std::size_t>(got));
        }
    }

    bool echo_;
    std::atomic<bool> stop_{false};
    std::thread thread_;
    mutable std::mutex mutex_;
    std::vector<Clock::time_point> times_;
};

void roundTrips(int seconds)
{
    Peer peer(true);
    Session session;
    auto& w = session.window();
    session.main().receive.setRxTimeoutMs(0);
    session.connect(peer.path);
    w.RBAfterAns.user().click();
    w.MainStrCmd.user().editText("PING");
    const double cpuBefore = cpuSeconds();
    w.MainStrCmd.user().type("\r"); // the first command; each answer sends the next
    session.runFor(seconds * 1000);
    const double cpu = cpuSeconds() - cpuBefore;
    const auto sent = session.main().statistics.SentPacketCount();
    std::printf("roundtrips: after-answer against an echoing pseudo-terminal, time-out 0: %d "
                "commands in %d s = %.0f round trips per second, CPU %.2f s\n",
                sent, seconds, static_cast<double>(sent) / seconds, cpu);
}

void period()
{
    Peer peer(false);
    Session session;
    auto& w = session.window();
    session.connect(peer.path);
    w.MainStrCmd.user().editText("PING");
    w.PeriodTX.user().editText("200");
    w.VisTime.user().click(); // the log's time stamps tell when each send left
    w.RBPeriod.user().click();
    session.runFor(5000);

    // Gaps as the program's own time stamps show them (" [ hh:mm:ss:zzz > ] PING")...
    std::vector<double> stamps;
    for (const std::string& line : w.MainWindow.lines()) {
        int h = 0, m = 0, sec = 0, ms = 0;
        if (std::sscanf(line.c_str(), " [ %d:%d:%d:%d >", &h, &m, &sec, &ms) == 4)
            stamps.push_back(((h * 60.0 + m) * 60.0 + sec) * 1000.0 + ms);
    }
    double shortest = 1e9, longest = 0;
    for (std::size_t i = 1; i < stamps.size(); ++i) {
        shortest = std::min(shortest, stamps[i] - stamps[i - 1]);
        longest = std::max(longest, stamps[i] - stamps[i - 1]);
    }
    // ...and as the peer saw the frames arrive, with the line's and the scheduler's jitter.
    const auto times = peer.frameTimes();
    double peerShortest = 1e9, peerLongest = 0;
    for (std::size_t i = 1; i < times.size(); ++i) {
        const double gap =
            std::chrono::duration<double, std::milli>(times[i] - times[i - 1]).count();
        peerShortest = std::min(peerShortest, gap);
        peerLongest = std::max(peerLongest, gap);
    }
    std::printf("period: 200 ms for 5 s: %zu sends, gaps %.0f .. %.0f ms by the program's time "
                "stamps, %.1f .. %.1f ms as the peer received them\n",
                stamps.size(), shortest, longest, peerShortest, peerLongest);
}

void idle(int seconds)
{
    Peer peer(false);
    Session session;
    auto& w = session.window();
    session.connect(peer.path);
    w.PeriodTX.user().editText("60000");
    w.RBPeriod.user().click();
    session.runFor(500); // the first send goes out at once
    const auto [cpu, wakes] = measureIdle(session, seconds);
    std::printf("idle: %d s, port open, Period mode with nothing due: CPU %.1f ms, %ld wake-ups "
                "(%.2f per second)\n",
                seconds, cpu * 1000, wakes, static_cast<double>(wakes) / seconds);
}

} // namespace

int main(int argc, char* argv[])
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") && qEnvironmentVariableIsEmpty("DISPLAY")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    QApplication qt(argc, argv);
    const std::string what = argc > 1 ? argv[1] : "all";

    // The program keeps its state files in the current directory: give it one of its own.
    const std::filesystem::path directory =
        std::filesystem::temp_directory_path() / "velmora-after-answer-bench";
    std::filesystem::remove_all(directory);
    std::filesystem::create_directories(directory);
    std::filesystem::current_path(directory);

    if (what == "roundtrips" || what == "all") roundTrips(10);
    if (what == "period" || what == "all") period();
    if (what == "idle" || what == "all") idle(10);

    std::filesystem::current_path(std::filesystem::temp_directory_path());
    std::filesystem::remove_all(directory);
    return 0;
}
