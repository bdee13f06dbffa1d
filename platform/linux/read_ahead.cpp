#include "platform/linux/read_ahead.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <unistd.h>

namespace velmora {

std::size_t ReadAhead::waiting(int fd)
{
    if (end_ - start_ < kTopUpBelow) topUp(fd);
    return end_ - start_;
}

std::size_t ReadAhead::take(int fd, std::span<std::uint8_t> into)
{
    if (start_ == end_) topUp(fd);
    const std::size_t count = std::min(into.size(), end_ - start_);
    if (count == 0) return 0;
    std::memcpy(into.data(), buffer_.get() + start_, count);
    start_ += count;
    if (start_ == end_) clear();
    return count;
}

void ReadAhead::topUp(int fd)
{
    if (fd < 0) return;
    if (!buffer_) buffer_ = std::make_unique<std::uint8_t[]>(kCapacity);
    // What is held moves to the front, so the read gets the whole rest of the buffer.
    if (start_ > 0) {
        std::memmove(buffer_.get(), buffer_.get() + start_, end_ - start_);
        end_ -= start_;
        start_ = 0;
    }
    for (;;) {
        const ssize_t got = ::read(fd, buffer_.get() + end_, kCapacity - end_);
        if (got > 0) end_ += static_cast<std::size_t>(got);
        // Nothing waiting (EAGAIN), the other end gone (0 or EIO): the port's own checks tell
        // a vanished device, a read only says there is nothing more.
        if (got >= 0 || errno != EINTR) return;
    }
}

} // namespace velmora
