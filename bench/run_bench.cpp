// velmora-run against its peers, in one run, against velmora-sim on a pseudo-terminal:
//   roundtrips N  request/answer round trips ("AT" CR, "OK" CR LF): a Lua loop of send and
//                 expect, a command file in the after-answer mode, Debian's python3-pexpect
//                 (fdpexpect on the same device) doing the same, and the window's after-answer
//                 mode; round trips per second and their ratios
//   stream MIB    a pattern at the end of a stream of MIB mebibytes: velmora-run's expect (with
//                 its log file on) against cat reading the same pseudo-terminal; MiB/s, the ratio,
//                 and velmora-run's peak resident memory for this stream and for one a fifth as
//                 long (memory that does not grow with the stream)
//   startup N     from the exec of velmora-run to its port open, by its own journal's monotonic
//                 time: median and worst of N starts
// Usage: velmora_run_bench [all|roundtrips|stream|startup] [count or MiB]
// The window runs on Qt's offscreen platform unless a display is chosen.
#include "bench/session.h"
#include "forms/user_input.h"

#include <QApplication>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sstream>
#include <string>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

extern char** environ;

namespace {

namespace fs = std::filesystem;
using namespace velmora::bench;

double monotonicNow()
{
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) / 1e9;
}

// A process of its own, run to its end: its wall time, peak memory and output.
struct Finished
{
    int status = -1;
    double seconds = 0;
    long peakKiB = 0;
    std::string output;
};

pid_t spawn(std::vector<std::string> command, int outputTo = -1)
{
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    if (outputTo >= 0) posix_spawn_file_actions_adddup2(&actions, outputTo, STDOUT_FILENO);
    std::vector<char*> argv;
    for (std::string& part : command)
        argv.push_back(part.data());
    argv.push_back(nullptr);
    pid_t pid = -1;
    if (posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), environ) != 0) {
        std::perror(argv[0]);
        pid = -1;
    }
    posix_spawn_file_actions_destroy(&actions);
    return pid;
}

Finished runToEnd(std::vector<std::string> command)
{
    int out[2];
    if (pipe2(out, O_CLOEXEC) != 0) std::perror("pipe2");
    Finished finished;
    const double started = monotonicNow();
    const pid_t pid = spawn(std::move(command), out[1]);
    ::close(out[1]);
    char buffer[4096];
    for (ssize_t n; (n = ::read(out[0], buffer, sizeof buffer)) > 0;)
        finished.output.append(buffer, static_cast<std::size_t>(n));
    ::close(out[0]);
    int status = 0;
    rusage usage{};
    if (pid > 0) wait4(pid, &status, 0, &usage);
    finished.seconds = monotonicNow() - started;
    finished.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    finished.peakKiB = usage.ru_maxrss;
    return finished;
}

// velmora-sim on its own link, quiet, ended with the bench.
struct Device
{
    Device(const std::string& link, std::vector<std::string> options) : path(link)
    {
        options.insert(options.begin(), {VELMORA_SIM_PATH, "--link", link});
        pid = spawn(options, ::open("/dev/null", O_WRONLY | O_CLOEXEC));
        for (int i = 0; i < 1000 && !fs::exists(link); ++i)
            ::poll(nullptr, 0, 10);
    }
    ~Device()
    {
        if (pid > 0) {
            ::kill(pid, SIGTERM);
            waitpid(pid, nullptr, 0);
        }
    }
    std::string path;
    pid_t pid = -1;
};

void write(const std::string& file, const std::string& text)
{
    std::ofstream(file, std::ios::binary) << text;
}

constexpr const char* kPexpect = R"py(
import os, sys, time, tty
import pexpect.fdpexpect
fd = os.open(sys.argv[1], os.O_RDWR | os.O_NOCTTY)
tty.setraw(fd)
child = pexpect.fdpexpect.fdspawn(fd, timeout=5)
n = int(sys.argv[2])
started = time.monotonic()
for i in range(n):
    child.send(b"AT\r")
    child.expect_exact(b"OK\r\n")
print("%.6f" % (time.monotonic() - started))
)py";

constexpr const char* kLuaLoop = R"lua(
local p = open(arg[1])
for i = 1, tonumber(arg[2]) do
  p:send("AT\r")
  assert(p:expect("OK\r\n", 5000))
end
)lua";

// Round trips per second of the window's after-answer mode: the command line "AT" with the tail
// CR, sent again on every answer, against the same device.
double windowRoundTrips(const std::string& link, int count)
{
    Session session;
    auto& w = session.window();
    session.main().receive.setRxTimeoutMs(0);
    w.AddStrCmd.user().editText("$0D");
    session.connect(link);
    w.RBAfterAns.user().click();
    w.MainStrCmd.user().editText("AT");
    const double started = monotonicNow();
    w.MainStrCmd.user().type("\r");
    while (session.main().statistics.SentPacketCount() < count && monotonicNow() - started < 120)
        session.runFor(20);
    const double seconds = monotonicNow() - started;
    w.BTConnect.user().click();
    return session.main().statistics.SentPacketCount() / seconds;
}

void roundTrips(int count)
{
    Device device((fs::current_path() / "ttyRT").string(), {"--reply", "OK"});
    write("loop.lua", kLuaLoop);
    write("pexpect_loop.py", kPexpect);
    // A command file holds at most 500 lines: 100 of them, sent count / 100 times.
    std::string lines;
    for (int i = 0; i < 100; ++i)
        lines += "AT\n";
    write("at.txt", lines);
    const std::string n = std::to_string(count);

    const Finished pexpect = runToEnd({"python3", "pexpect_loop.py", device.path, n});
    const double pexpectRate = pexpect.status == 0 ? count / std::stod(pexpect.output) : 0;
    const Finished lua = runToEnd({VELMORA_RUN_PATH, "loop.lua", device.path, n});
    const double luaRate = lua.status == 0 ? count / lua.seconds : 0;
    // The command file as a test sends it, each line waiting for its expected answer; and as
    // the window's after-answer mode sends it, on every packet after its time-out of quiet. The
    // run waits for quiet at its end (100 ms), as the log's last answer asks.
    const auto fileRun = [&](bool expect) {
        std::vector<std::string> command = {VELMORA_RUN_PATH,
                                            "--port",
                                            device.path,
                                            "--commands",
                                            "at.txt",
                                            "--mode",
                                            "after-answer",
                                            "--tail",
                                            "$0D",
                                            "--repeat",
                                            std::to_string(count / 100)};
        if (expect) command.insert(command.end(), {"--expect", "^OK"});
        const Finished file = runToEnd(command);
        return file.status == 0 ? count / (file.seconds - 0.1) : 0;
    };
    const double fileRate = fileRun(true);
    const double packetRate = fileRun(false);
    const double windowRate = windowRoundTrips(device.path, count);

    std::printf("roundtrips: %d against velmora-sim --reply OK (round trips per second, "
                "velmora-run's wall time from exec to exit)\n",
                count);
    std::printf("  python3-pexpect fdpexpect   %8.0f\n", pexpectRate);
    std::printf("  velmora-run Lua send/expect %8.0f   %.2f x pexpect, %.2f x the window\n",
                luaRate, luaRate / pexpectRate, luaRate / windowRate);
    std::printf("  velmora-run command file    %8.0f   %.2f x pexpect, %.2f x the window "
                "(after-answer, --expect '^OK')\n",
                fileRate, fileRate / pexpectRate, fileRate / windowRate);
    std::printf("  velmora-run command file    %8.0f   %.2f x pexpect, %.2f x the window "
                "(after-answer on each packet, as the window)\n",
                packetRate, packetRate / pexpectRate, packetRate / windowRate);
    std::printf("  the window, after-answer    %8.0f\n", windowRate);
}

struct StreamRun
{
    double seconds = 0;
    long peakKiB = 0;
};

StreamRun velmoraRunStream(const std::string& link, double mib)
{
    const auto lines = static_cast<long>(mib * 1024 * 1024 / 64);
    char last[32];
    std::snprintf(last, sizeof last, "%08ld the quick", lines - 1);
    write("stream.lua", std::string("local p = open(arg[1])\np:send(\"stream\\r\")\n"
                                    "assert(p:expect(\"") +
                            last + "\", 600000))\n");
    const Finished run = runToEnd({VELMORA_RUN_PATH, "--log", "stream.log", "stream.lua", link});
    if (run.status != 0) std::fprintf(stderr, "velmora-run stream: status %d\n", run.status);
    return {run.seconds, run.peakKiB};
}

// cat reading the port; the bench takes what cat writes and counts it, as head -c would.
double catStream(const std::string& link, double mib)
{
    const auto bytes = static_cast<std::size_t>(mib * 1024 * 1024);
    runToEnd({"sh", "-c", "stty raw -echo < " + link});
    int out[2];
    if (pipe2(out, O_CLOEXEC) != 0) std::perror("pipe2");
    const pid_t cat = spawn({"cat", link}, out[1]);
    ::close(out[1]);
    ::poll(nullptr, 0, 200); // cat has the port open
    const int port = ::open(link.c_str(), O_WRONLY | O_NOCTTY | O_CLOEXEC);
    const double started = monotonicNow();
    if (port < 0 || ::write(port, "stream\r", 7) != 7) std::perror("the trigger");
    ::close(port);
    std::vector<char> buffer(64 * 1024);
    std::size_t got = 0;
    for (ssize_t n; got < bytes && (n = ::read(out[0], buffer.data(), buffer.size())) > 0;)
        got += static_cast<std::size_t>(n);
    const double seconds = monotonicNow() - started;
    ::kill(cat, SIGTERM);
    waitpid(cat, nullptr, 0);
    ::close(out[0]);
    return seconds;
}

void stream(double mib)
{
    // A device of its own for each reader: its lines are numbered from 0 on each.
    const auto device = [](double size) {
        char text[32];
        std::snprintf(text, sizeof text, "%g", size);
        return std::make_unique<Device>((fs::current_path() / "ttySTREAM").string(),
                                        std::vector<std::string>{"--no-reply", "--stream", text});
    };
    double catSeconds = 0;
    {
        const auto sim = device(mib);
        catSeconds = catStream(sim->path, mib);
    }
    StreamRun run, fifth;
    {
        const auto sim = device(mib);
        run = velmoraRunStream(sim->path, mib);
    }
    {
        const auto sim = device(mib / 5);
        fifth = velmoraRunStream(sim->path, mib / 5);
    }
    const double catRate = mib / catSeconds;
    const double runRate = mib / run.seconds;
    std::printf("stream: a pattern at the end of %g MiB through the pseudo-terminal, log on\n",
                mib);
    std::printf("  cat                         %8.1f MiB/s\n", catRate);
    std::printf("  velmora-run expect          %8.1f MiB/s   %.2f x cat (from exec to exit)\n",
                runRate, runRate / catRate);
    std::printf("  velmora-run peak resident memory: %ld KiB for %g MiB, %ld KiB for %g MiB\n",
                run.peakKiB, mib, fifth.peakKiB, mib / 5);
}

void startup(int runs)
{
    Device device((fs::current_path() / "ttyUP").string(), {"--reply", "OK"});
    write("open.lua", "open(arg[1])\n");
    std::vector<double> toOpen;
    for (int i = 0; i < runs; ++i) {
        const double spawned = monotonicNow();
        const Finished run =
            runToEnd({VELMORA_RUN_PATH, "--json", "open.json", "open.lua", device.path});
        std::ifstream events("open.json");
        std::string line;
        while (std::getline(events, line)) {
            if (line.find("\"event\":\"open\"") == std::string::npos) continue;
            toOpen.push_back((std::stod(line.substr(5)) - spawned) * 1000);
        }
        if (run.status != 0) std::fprintf(stderr, "velmora-run: status %d\n", run.status);
    }
    std::sort(toOpen.begin(), toOpen.end());
    if (toOpen.empty()) return;
    std::printf("startup: from exec to the port open, %d starts: median %.1f ms, worst %.1f ms\n",
                runs, toOpen[toOpen.size() / 2], toOpen.back());
}

} // namespace

int main(int argc, char* argv[])
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") && qEnvironmentVariableIsEmpty("DISPLAY"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication qt(argc, argv);
    std::setvbuf(stdout, nullptr, _IOLBF, 0); // each figure as soon as it is measured
    const std::string what = argc > 1 ? argv[1] : "all";
    const std::string amount = argc > 2 ? argv[2] : "";

    // The programs keep their files in the current directory: give them one of their own.
    const fs::path directory = fs::temp_directory_path() / "velmora-run-bench";
    fs::remove_all(directory);
    fs::create_directories(directory);
    fs::current_path(directory);

    if (what == "roundtrips" || what == "all")
        roundTrips(amount.empty() ? 10'000 : std::stoi(amount));
    if (what == "stream" || what == "all") stream(amount.empty() ? 25 : std::stod(amount));
    if (what == "startup" || what == "all") startup(amount.empty() ? 20 : std::stoi(amount));

    fs::current_path(fs::temp_directory_path());
    fs::remove_all(directory);
    return 0;
}
