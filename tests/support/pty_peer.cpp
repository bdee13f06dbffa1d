/*
 * Plays the device at the far end of a pseudo-terminal. The program opens the slave's path as a
 * real port, while the peer reads and writes the master. send and receive loop on a master that
 * can answer EAGAIN, waiting in poll until a deadline. lineSettings and lineSpeed read back what
 * the program applied to its side.
 */
#include "tests/support/pty_peer.h"

#include "platform/linux/line_speed.h"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <fcntl.h>
#include <poll.h>
#include <system_error>
#include <unistd.h>

namespace velmora::test {

namespace {

[[noreturn]] void fail(const char* what)
{
    throw std::system_error(errno, std::generic_category(), what);
}

int millisecondsUntil(std::chrono::steady_clock::time_point deadline)
{
    const auto left =
        std::chrono::ceil<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
    // Rounding up keeps a deadline 0.4 ms away from becoming a zero wait. A passed deadline clamps
    // to 0 and a distant one to INT_MAX, as poll takes an int.
    return static_cast<int>(std::clamp<long long>(left.count(), 0, INT_MAX));
}

} // namespace

PtyPeer::PtyPeer()
{
    line_.open(sim::PseudoTerminal::Line::Cooked);
    path_ = line_.path();
}

PtyPeer::~PtyPeer()
{
    hangUp();
}

void PtyPeer::send(std::string_view bytes)
{
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (!bytes.empty()) {
        const ssize_t n = ::write(line_.master(), bytes.data(), bytes.size());
        if (n > 0) {
            bytes.remove_prefix(static_cast<std::size_t>(n));
            continue;
        }
        // EAGAIN means the program has not yet drained room for more bytes; any other error ends
        // the test.
        if (n < 0 && errno != EAGAIN && errno != EINTR) fail("write to pseudo-terminal");
        pollfd room{line_.master(), POLLOUT, 0};
        if (poll(&room, 1, millisecondsUntil(deadline)) == 0) {
            errno = ETIMEDOUT;
            fail("the program does not take the bytes");
        }
    }
}

std::string PtyPeer::receive(std::size_t count, std::chrono::milliseconds limit)
{
    const auto deadline = std::chrono::steady_clock::now() + limit;
    std::string got;
    char buffer[4096];
    while (got.size() < count) {
        const ssize_t n =
            ::read(line_.master(), buffer, std::min(sizeof buffer, count - got.size()));
        if (n > 0) {
            got.append(buffer, static_cast<std::size_t>(n));
            continue;
        }
        if (n < 0 && errno == EINTR) continue;
        // End of file, an error other than EAGAIN, or the deadline passing all return what has
        // arrived so far.
        if (n == 0 || errno != EAGAIN) break;
        pollfd ready{line_.master(), POLLIN, 0};
        if (poll(&ready, 1, millisecondsUntil(deadline)) <= 0) break;
    }
    return got;
}

std::string PtyPeer::receiveWaiting()
{
    std::string got;
    char buffer[4096];
    for (;;) {
        // Reads until the master has nothing left, returning an empty string at once if nothing is
        // waiting.
        const ssize_t n = ::read(line_.master(), buffer, sizeof buffer);
        if (n > 0)
            got.append(buffer, static_cast<std::size_t>(n));
        else if (n < 0 && errno == EINTR)
            continue;
        else
            return got;
    }
}

termios PtyPeer::lineSettings() const
{
    termios settings{};
    // On Linux the master reports the slave side's settings.
    if (tcgetattr(line_.master(), &settings) != 0) fail("tcgetattr");
    return settings;
}

std::uint32_t PtyPeer::lineSpeed() const
{
    return reportedLineSpeed(line_.master());
}

void PtyPeer::hangUp()
{
    line_.close();
}

bool PtyPeer::waitUntilDelivered(std::chrono::milliseconds limit)
{
    // Our own descriptor on the program's side shares its input queue.
    pollfd readable{line_.slave(), POLLIN, 0};
    // True once the bytes wait in the input queue the program reads. False on timeout or error.
    return ::poll(&readable, 1, static_cast<int>(limit.count())) == 1 &&
           (readable.revents & POLLIN) != 0;
}

} // namespace velmora::test
