#include "platform/termination_requests.h"

#include <atomic>
#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <stdexcept>
#include <unistd.h>

namespace velmora {

namespace {

constexpr int kSignals[] = {SIGTERM, SIGHUP, SIGINT};

// A signal handler can reach nothing but static data. Only one object installs the handlers at
// a time; these are its pipe and its state.
int requestPipe[2] = {-1, -1};
std::atomic<bool> requested{false};
struct sigaction previous[3];

void onTerminationSignal(int signal)
{
    if (requested.exchange(true)) {
        // Asked again while the first request is handled: end now, as the signal would have.
        ::signal(signal, SIG_DFL);
        ::raise(signal);
        return;
    }
    const int savedErrno = errno;
    const unsigned char number = static_cast<unsigned char>(signal);
    // A full pipe already holds a request; nothing is lost by dropping this byte.
    [[maybe_unused]] const ssize_t written = ::write(requestPipe[1], &number, 1);
    errno = savedErrno;
}

} // namespace

TerminationRequests::TerminationRequests()
{
    if (requestPipe[0] >= 0) throw std::logic_error("termination requests are already handled");
    if (::pipe2(requestPipe, O_CLOEXEC | O_NONBLOCK) != 0)
        throw std::runtime_error("no pipe for termination requests");
    requested = false;
    struct sigaction action = {};
    action.sa_handler = onTerminationSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    for (std::size_t i = 0; i < std::size(kSignals); ++i) {
        ::sigaction(kSignals[i], &action, &previous[i]);
        // A signal the program was started to ignore stays ignored: under nohup a hang-up is
        // not a request to end.
        if (previous[i].sa_handler == SIG_IGN) ::sigaction(kSignals[i], &previous[i], nullptr);
    }
}

TerminationRequests::~TerminationRequests()
{
    for (std::size_t i = 0; i < std::size(kSignals); ++i)
        ::sigaction(kSignals[i], &previous[i], nullptr);
    ::close(requestPipe[0]);
    ::close(requestPipe[1]);
    requestPipe[0] = requestPipe[1] = -1;
}

int TerminationRequests::descriptor() const
{
    return requestPipe[0];
}

int TerminationRequests::take()
{
    unsigned char number = 0;
    if (::read(requestPipe[0], &number, 1) != 1) return 0;
    return number;
}

} // namespace velmora
