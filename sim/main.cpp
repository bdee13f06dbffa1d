// velmora-sim: a serial device on a pseudo-terminal, for trying Velmora, its tests and its
// benchmarks without hardware. velmora-sim --help tells how to use it.
#include "sim/options.h"
#include "sim/simulated_device.h"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <csignal>
#include <cstdio>
#include <poll.h>
#include <sys/signalfd.h>
#include <system_error>
#include <unistd.h>

namespace {

using velmora::sim::Options;
using velmora::sim::SimulatedDevice;
using Clock = SimulatedDevice::Clock;

void tellDevice(const SimulatedDevice& device, const Options& options, const char* how)
{
    std::printf("%sdevice %s", how, device.path().c_str());
    if (!options.link.empty()) std::printf(", link %s", options.link.c_str());
    std::printf("\n");
}

// Runs until a signal ends it. Signals arrive through a descriptor, so the one loop waits on
// the device, the signals and the next due time together.
int run(const Options& options)
{
    sigset_t handled;
    sigemptyset(&handled);
    for (int signal : {SIGUSR1, SIGUSR2, SIGINT, SIGTERM, SIGHUP})
        sigaddset(&handled, signal);
    if (sigprocmask(SIG_BLOCK, &handled, nullptr) != 0) {
        std::perror("velmora-sim: sigprocmask");
        return 1;
    }
    const int signals = signalfd(-1, &handled, SFD_CLOEXEC | SFD_NONBLOCK);
    if (signals < 0) {
        std::perror("velmora-sim: signalfd");
        return 1;
    }

    velmora::sim::Behaviour behaviour = options.behaviour;
    behaviour.keepReceived = false; // only tests read it back
    SimulatedDevice device(behaviour, options.link);
    if (options.verbose)
        device.lineHeard = [](const std::string& line) {
            std::printf("heard: %s\n", line.c_str());
        };
    tellDevice(device, options, "");

    // When the schedule next changes the device's presence.
    std::optional<Clock::time_point> toggleAt;
    const auto schedule = [&] {
        const auto& span = device.present() ? options.presentFor : options.goneFor;
        toggleAt = span ? std::optional(Clock::now() + *span) : std::nullopt;
    };
    const auto vanish = [&] {
        if (!device.present()) return;
        device.vanish();
        std::printf("vanished\n");
        schedule();
    };
    const auto comeBack = [&] {
        if (device.present()) return;
        device.comeBack();
        tellDevice(device, options, "back: ");
        schedule();
    };
    schedule();

    for (;;) {
        const SimulatedDevice::Wait wait = device.nextWait();
        std::optional<Clock::time_point> until = wait.until;
        if (toggleAt && (!until || *toggleAt < *until)) until = toggleAt;
        int timeout = -1;
        if (until) {
            const auto left = std::chrono::ceil<std::chrono::milliseconds>(*until - Clock::now());
            timeout = static_cast<int>(std::clamp<long long>(left.count(), 0, INT_MAX));
        }
        pollfd ready[2] = {{signals, POLLIN, 0}, {wait.descriptor, wait.events, 0}};
        if (::poll(ready, wait.descriptor >= 0 ? 2 : 1, timeout) < 0 && errno != EINTR) {
            std::perror("velmora-sim: poll");
            return 1;
        }

        signalfd_siginfo info{};
        while (::read(signals, &info, sizeof info) == static_cast<ssize_t>(sizeof info)) {
            if (info.ssi_signo == SIGUSR1) {
                vanish();
            } else if (info.ssi_signo == SIGUSR2) {
                comeBack();
            } else {
                return 0; // the device's destructor removes the link
            }
        }
        if (toggleAt && Clock::now() >= *toggleAt) {
            if (device.present()) {
                vanish();
            } else {
                comeBack();
            }
        }
        device.serve();
    }
}

} // namespace

int main(int argc, char* argv[])
{
    // Whoever reads our output through a pipe gets every line as it happens.
    std::setvbuf(stdout, nullptr, _IOLBF, 0);

    const std::vector<std::string_view> arguments(argv + 1, argv + argc);
    const velmora::sim::ParsedOptions parsed = velmora::sim::parseOptions(arguments);
    if (!parsed.error.empty()) {
        std::fprintf(stderr, "velmora-sim: %s\nTry 'velmora-sim --help'.\n", parsed.error.c_str());
        return 2;
    }
    if (parsed.options.help) {
        std::fputs(velmora::sim::helpText().c_str(), stdout);
        return 0;
    }
    try {
        return run(parsed.options);
    } catch (const std::exception& error) {
        std::fprintf(stderr, "velmora-sim: %s\n", error.what());
        return 1;
    }
}
