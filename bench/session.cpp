#include "bench/session.h"

#include "forms/user_input.h"
#include "macros/macro_store.h"
#include "platform/system.h"

#include <QCoreApplication>
#include <QTimer>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sys/resource.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace velmora::bench {

namespace {

// The number after a "Name:" line of a /proc status file, or -1.
long statusField(const std::string& file, const std::string& name)
{
    std::ifstream status(file);
    std::string line;
    while (std::getline(status, line)) {
        if (line.rfind(name, 0) == 0) return std::stol(line.substr(name.size()));
    }
    return -1;
}

} // namespace

Session::Session()
    : serial(makeSystemSerial()), ports(makeSystemPortEnumerator()), clock(makeSystemClock()),
      program({*serial, *ports, *clock, dialogs})
{
    if (!std::filesystem::exists("CmdConfig")) writeDefaultCmdConfig();
    program.start();
    view = std::make_unique<qtview::FormView>(program.mainWindow().form);
    dialogs.setOwner(view.get());
    view->show();
    QCoreApplication::processEvents();
}

void Session::connect(const std::string& path)
{
    window().ComPort.user().editText(path);
    window().BaudRate.user().select(7);
    window().BTConnect.user().click();
    if (!main().portLink.isOpen()) std::fprintf(stderr, "could not open %s\n", path.c_str());
}

void Session::runFor(int ms)
{
    QTimer::singleShot(ms, [] { QCoreApplication::quit(); });
    QCoreApplication::exec();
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

IdleCost measureIdle(Session& session, int seconds)
{
    const double cpuBefore = cpuSeconds();
    const long wakeBefore = wakeUpsOfThisThread();
    session.runFor(seconds * 1000);
    return {cpuSeconds() - cpuBefore, wakeUpsOfThisThread() - wakeBefore};
}

} // namespace velmora::bench
