/*
 * Drives the real program window for benchmarks and measures what it and a simulator cost. A
 * Session creates the system serial layer, port enumerator and clock, hands them with the Qt
 * dialogs to the application, starts it and shows its form; connect, runFor and
 * pickInNextFileDialog then act on that window through Qt's event loop. The free functions read
 * getrusage and /proc for CPU time, wake-ups, memory and open descriptors. Simulator spawns
 * velmora-sim with its stdout on a non-blocking pipe, and lines() turns that output into complete
 * lines, keeping a partial tail in pending until the next call.
 */
#include "bench/session.h"

#include "forms/user_input.h"
#include "macros/macro_store.h"
#include "platform/system.h"

#include <QApplication>
#include <QFileDialog>
#include <QTimer>
#include <cstdio>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sstream>
#include <sys/resource.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace velmora::bench {

namespace {

// The number after a "Name:" line of a /proc status file, or -1.
long statusField(const std::string& file, const std::string& name)
{
    std::ifstream status(file);
    std::string line;
    while (std::getline(status, line)) {
        // rfind at 0 is a prefix test; stol skips the spaces after the name and stops at the unit,
        // so "VmRSS:   1234 kB" gives 1234.
        if (line.rfind(name, 0) == 0) return std::stol(line.substr(name.size()));
    }
    return -1;
}

} // namespace

// Members are built in their header order, which puts serial, ports, clock and dialogs before
// program, so the references handed to it already refer to live objects.
Session::Session()
    : serial(makeSystemSerial()), ports(makeSystemPortEnumerator()), clock(makeSystemClock()),
      program({*serial, *ports, *clock, dialogs})
{
    if (!std::filesystem::exists("CmdConfig")) writeDefaultCmdConfig();
    program.start();
    view = std::make_unique<qtview::FormView>(program.mainWindow().form);
    dialogs.setOwner(view.get());
    view->show();
    // Lets the shown window handle its pending events before the constructor returns.
    QCoreApplication::processEvents();
}

void Session::connect(const std::string& path)
{
    window().ComPort.user().editText(path);
    window().BaudRate.user().select(7);
    window().BTConnect.user().click();
    // The click opens the port at once, so isOpen can be checked on the next line; a failure is
    // only printed, and the caller carries on.
    if (!main().portLink.isOpen()) std::fprintf(stderr, "could not open %s\n", path.c_str());
}

void Session::runFor(int ms)
{
    QTimer::singleShot(ms, [] { QCoreApplication::quit(); });
    QCoreApplication::exec();
}

void Session::pickInNextFileDialog(const std::string& path)
{
    // The dialog runs its own event loop: the timer looks for it there.
    auto* look = new QTimer;
    look->setInterval(10);
    QObject::connect(look, &QTimer::timeout, [look, path] {
        auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        if (dialog == nullptr) return;
        dialog->selectFile(QString::fromStdString(path));
        // accept is invoked by name, as its Open button would, and deleteLater stops the polling
        // after the first dialog it finds.
        QMetaObject::invokeMethod(dialog, "accept"); // its Open button
        look->deleteLater();
    });
    look->start();
    // A dialog that never opened leaves no timer looking for it.
    QTimer::singleShot(10'000, look, [look] { look->deleteLater(); });
}

void writeDefaultCmdConfig()
{
    auto store = std::make_unique<macros::MacroStore>();
    store->setDefaults();
    std::ofstream("CmdConfig", std::ios::binary) << store->bytes();
}

double cpuSeconds()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    // Seconds and microseconds are summed apart: 1 s 600000 µs of user and 0 s 500000 µs of system
    // time give 2 + 1.1 = 3.1 s.
    return usage.ru_utime.tv_sec + usage.ru_stime.tv_sec +
           (usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
}

long wakeUpsOfThisThread()
{
    return statusField("/proc/self/task/" + std::to_string(syscall(SYS_gettid)) + "/status",
                       "voluntary_ctxt_switches:");
}

long residentKiB()
{
    return statusField("/proc/self/status", "VmRSS:");
}

std::map<std::string, std::string> openDescriptors()
{
    namespace fs = std::filesystem;
    std::map<std::string, std::string> open;
    for (const auto& entry : fs::directory_iterator("/proc/self/fd")) {
        std::error_code ec;
        // With an error code, a descriptor closed between the listing and the read gives an empty
        // target instead of an exception.
        open[entry.path().filename().string()] = fs::read_symlink(entry.path(), ec).string();
    }
    return open;
}

void tellDifference(const std::map<std::string, std::string>& before,
                    const std::map<std::string, std::string>& after)
{
    // Descriptors are matched by number only, so a number that now leads somewhere else is not
    // reported.
    for (const auto& [fd, target] : before)
        if (!after.contains(fd))
            std::printf("  closed since: %s -> %s\n", fd.c_str(), target.c_str());
    for (const auto& [fd, target] : after)
        if (!before.contains(fd))
            std::printf("  opened since: %s -> %s\n", fd.c_str(), target.c_str());
}

Simulator::Simulator(const std::string& program, const std::string& link,
                     const std::vector<std::string>& options)
{
    int out[2];
    if (pipe2(out, O_CLOEXEC) != 0) std::perror("pipe2");
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // The copy on STDOUT_FILENO loses O_CLOEXEC in the child, so velmora-sim keeps only its stdout
    // end of the pipe.
    posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
    std::vector<std::string> arguments = {program, "--link", link, "--verbose"};
    arguments.insert(arguments.end(), options.begin(), options.end());
    std::vector<char*> argv;
    for (std::string& argument : arguments)
        argv.push_back(argument.data());
    argv.push_back(nullptr);
    if (posix_spawn(&pid, program.c_str(), &actions, nullptr, argv.data(), environ) != 0) {
        std::perror("posix_spawn velmora-sim");
        pid = -1;
    }
    posix_spawn_file_actions_destroy(&actions);
    ::close(out[1]);
    output = out[0];
    // Non-blocking, so lines() drains what is there and stops when read fails with nothing left.
    fcntl(output, F_SETFL, fcntl(output, F_GETFL) | O_NONBLOCK);
}

Simulator::~Simulator()
{
    // Never kill(-1): that would signal every process this user may signal.
    if (pid > 0) {
        ::kill(pid, SIGTERM);
        waitpid(pid, nullptr, 0);
    }
    ::close(output);
}

bool Simulator::waitUntilReady()
{
    if (pid <= 0) return false;
    for (;;) {
        pollfd readable{output, POLLIN, 0};
        if (::poll(&readable, 1, 10'000) != 1) return false;
        // Lines before the "device " line are consumed here and not seen by later calls to
        // lines().
        for (const std::string& line : lines())
            if (line.rfind("device ", 0) == 0) return true;
    }
}

std::vector<std::string> Simulator::lines()
{
    char buffer[4096];
    for (ssize_t n; (n = ::read(output, buffer, sizeof buffer)) > 0;)
        pending.append(buffer, static_cast<std::size_t>(n));
    std::vector<std::string> complete;
    std::size_t start = 0;
    // Example: pending "a\nbc" yields {"a"} and leaves "bc" for the next call.
    for (auto end = pending.find('\n'); end != std::string::npos; end = pending.find('\n', start)) {
        complete.push_back(pending.substr(start, end - start));
        start = end + 1;
    }
    pending.erase(0, start);
    return complete;
}

long Simulator::residentKiB() const
{
    return statusField("/proc/" + std::to_string(pid) + "/status", "VmRSS:");
}

double Simulator::cpuSeconds() const
{
    // /proc/PID/stat: the name in parentheses, then the fields; utime and stime are the 14th
    // and 15th, in clock ticks.
    std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
    std::string text((std::istreambuf_iterator<char>(stat)), std::istreambuf_iterator<char>());
    // The last ')' is used, since the process name itself may hold one; +2 skips ") " to the
    // state, field 3.
    const std::size_t nameEnd = text.rfind(')');
    if (nameEnd == std::string::npos) return -1;
    std::istringstream fields(text.substr(nameEnd + 2));
    std::string field;
    long ticks = 0;
    for (int number = 3; number <= 15 && fields >> field; ++number)
        if (number >= 14) ticks += std::stol(field);
    // The ticks are turned into seconds with the system's clock ticks per second.
    return static_cast<double>(ticks) / static_cast<double>(sysconf(_SC_CLK_TCK));
}

IdleCost measureIdle(Session& session, int seconds)
{
    const double cpuBefore = cpuSeconds();
    const long wakeBefore = wakeUpsOfThisThread();
    session.runFor(seconds * 1000);
    return {cpuSeconds() - cpuBefore, wakeUpsOfThisThread() - wakeBefore};
}

} // namespace velmora::bench
