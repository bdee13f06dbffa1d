#include "platform/linux/read_ahead.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <poll.h>
#include <unistd.h>

namespace velmora {

namespace {

// Whether the descriptor reports a hang-up or an error: a device that went away.
bool hungUp(int fd)
{
    pollfd state{fd, POLLIN, 0};
    return ::poll(&state, 1, 0) == 1 && (state.revents & (POLLHUP | POLLERR | POLLNVAL)) != 0;
}

} // namespace

std::size_t ReadAhead::waiting(int fd)
{
    if (held() < kTopUpBelow) topUp(fd);
    return held();
}

std::size_t ReadAhead::take(int fd, std::span<std::uint8_t> into)
{
    if (start_ == end_) topUp(fd);
    const std::size_t count = std::min(into.size(), held());
    if (count == 0) return 0;
    std::memcpy(into.data(), buffer_.get() + start_, count);
    start_ += count;
    if (start_ == end_) clear();
    return count;
}

void ReadAhead::topUp(int fd)
{
    if (fd < 0 || failed_) return;
    // Once a read has found nothing, the driver holds nothing until the descriptor becomes
    // readable again, which the scheduler tells.
    if (toldWhenReadable_ && !mayHaveMore_) return;
    if (!buffer_) buffer_ = std::make_unique<std::uint8_t[]>(kCapacity);
    // What is held moves to the front, so the read gets the whole rest of the buffer.
    if (start_ > 0) {
        std::memmove(buffer_.get(), buffer_.get() + start_, end_ - start_);
        end_ -= start_;
        start_ = 0;
    }
    if (end_ == kCapacity) return;
    for (;;) {
        const ssize_t got = ::read(fd, buffer_.get() + end_, kCapacity - end_);
        if (got > 0) {
            // A stream may go on: the next request asks again.
            end_ += static_cast<std::size_t>(got);
            return;
        }
        if (got < 0 && errno == EINTR) continue;
        mayHaveMore_ = false;
        // In raw mode with no minimum a read finds nothing by returning 0 (or EAGAIN); a
        // hung-up device returns 0 too, and says so when asked. Any other error is the
        // device's end: the pseudo-terminal whose other side closed (EIO), an unplugged
        // adapter (EIO, ENXIO, ENODEV).
        if (got == 0) {
            failed_ = hungUp(fd);
        } else if (errno != EAGAIN && errno != EWOULDBLOCK) {
            failed_ = true;
        }
        return;
    }
}

} // namespace velmora
