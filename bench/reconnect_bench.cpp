// Vanish and return, again and again: the real window (on Qt's offscreen platform unless a
// display is chosen) is connected with "AutoConnect" and "Отправить при соединении" ticked to
// velmora-sim, which is told by signals to vanish and come back. For each cycle it measures
//   lost      from the vanishing to the yellow port box
//   reopened  from the return to the lime port box (the reconnection)
//   command   from the return to the command line's arrival at the device (after the pause)
// and prints the median and the worst of each, and the program's open descriptors before the
// first cycle and after the last.
// Usage: velmora_reconnect_bench [cycles, default 100]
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
#include <csignal>
#include <cstdio>
#include <filesystem>
#include <map>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

namespace fs = std::filesystem;
using velmora::bench::openDescriptors;
using velmora::bench::Simulator;
using velmora::bench::tellDifference;

struct Figures
{
    std::vector<double> lost, reopened, command;
};

void print(const char* what, std::vector<double> ms)
{
    if (ms.empty()) return;
    std::sort(ms.begin(), ms.end());
    std::printf("%-9s median %7.1f ms, worst %7.1f ms (%zu cycles)\n", what, ms[ms.size() / 2],
                ms.back(), ms.size());
}

} // namespace

int main(int argc, char* argv[])
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") && qEnvironmentVariableIsEmpty("DISPLAY"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication qt(argc, argv);
    const int cycles = argc > 1 ? std::max(1, std::atoi(argv[1])) : 100;

    const fs::path directory =
        fs::temp_directory_path() / ("velmora-reconnect-" + std::to_string(::getpid()));
    fs::create_directories(directory);
    fs::current_path(directory);
    const std::string link = (directory / "ttySIM").string();

    Simulator sim(VELMORA_SIM_PATH, link, {});
    velmora::bench::Session session;
    auto& f = session.window();

    // Wait for the device, then connect as a user would.
    if (!sim.waitUntilReady()) {
        std::fprintf(stderr, "velmora-sim did not start\n");
        return 1;
    }
    f.AutoConnect.user().click();
    f.SendAsReconn.user().click();
    f.MainStrCmd.user().editText("AT");
    f.BaudRate.user().select(7);
    f.ComPort.user().editText(link);
    f.BTConnect.user().click();
    if (!session.main().portLink.isOpen()) {
        std::fprintf(stderr, "could not open %s\n", link.c_str());
        return 1;
    }

    enum class Step
    {
        Settle,
        BeforeVanish,
        Vanished,
        BeforeReturn,
        Returned,
        Reopened
    };
    Step step = Step::Settle;
    int cycle = 0;
    // The vanishing and the return fall at spread-out moments of the watchdog's second, as an
    // unplugged cable does, not always just after its tick.
    const auto spreadMs = [&](int salt) {
        return static_cast<double>((cycle * 379 + salt) % 1000);
    };
    std::map<std::string, std::string> descriptorsBefore;
    bool measuredBefore = false;
    Figures figures;
    QElapsedTimer sinceEvent;
    sinceEvent.start();
    bool heard = false;

    QTimer watch;
    watch.setTimerType(Qt::PreciseTimer);
    QObject::connect(&watch, &QTimer::timeout, [&] {
        for (const std::string& line : sim.lines())
            if (line == "heard: AT") heard = true;
        const double ms = sinceEvent.nsecsElapsed() / 1e6;
        const auto color = f.ComPort.color();
        switch (step) {
        case Step::Settle:
            if (!heard) return; // the send on connection of the click
            heard = false;
            if (!measuredBefore) {
                descriptorsBefore = openDescriptors();
                measuredBefore = true;
            }
            if (cycle == cycles) {
                QCoreApplication::quit();
                return;
            }
            sinceEvent.restart();
            step = Step::BeforeVanish;
            return;
        case Step::BeforeVanish:
            if (ms < spreadMs(0)) return;
            ::kill(sim.pid, SIGUSR1);
            sinceEvent.restart();
            step = Step::Vanished;
            return;
        case Step::Vanished:
            if (color != velmora::forms::colors::kYellow) return;
            figures.lost.push_back(ms);
            sinceEvent.restart();
            step = Step::BeforeReturn;
            return;
        case Step::BeforeReturn:
            if (ms < spreadMs(500)) return;
            ::kill(sim.pid, SIGUSR2);
            sinceEvent.restart();
            step = Step::Returned;
            return;
        case Step::Returned:
            if (color != velmora::forms::colors::kLime) return;
            figures.reopened.push_back(ms);
            step = Step::Reopened;
            return;
        case Step::Reopened:
            if (!heard) return;
            heard = false;
            figures.command.push_back(ms);
            ++cycle;
            // The next cycle starts from a settled connection.
            heard = true;
            step = Step::Settle;
            return;
        }
    });
    watch.start(1);
    QTimer::singleShot(cycles * 12'000 + 30'000, [] { QCoreApplication::quit(); });
    QCoreApplication::exec();

    const std::map<std::string, std::string> descriptorsAfter = openDescriptors();
    std::printf("reconnect: %d of %d vanish/return cycles completed\n", cycle, cycles);
    print("lost", figures.lost);
    print("reopened", figures.reopened);
    print("command", figures.command);
    std::printf("descriptors open in the program: %zu before the first cycle, %zu after the last\n",
                descriptorsBefore.size(), descriptorsAfter.size());
    tellDifference(descriptorsBefore, descriptorsAfter);
    session.program.close();
    fs::current_path(fs::temp_directory_path());
    fs::remove_all(directory);
    return cycle == cycles && descriptorsBefore.size() == descriptorsAfter.size() ? 0 : 1;
}
