#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>

namespace velmora {

// The bytes read from a port's descriptor ahead of the program asking for them. A serial
// driver's line discipline hands out at most a few KiB per read, so one read call per small
// request (and a count of what waits before each) is most of the cost of a busy port; this
// takes what the driver holds in one call and serves the requests from memory.
//
// The driver is asked only while it may hold something: once a read has found nothing, the
// next one waits until the scheduler has seen the descriptor readable (readable()). A port
// whose scheduler never says so (a clock that ticks at every interval) is asked at every
// request, as a poll would be.
class ReadAhead
{
public:
    // Reads more while fewer than this many bytes are held: one request of the receive path
    // (2 KiB) always finds enough, and a fast stream is taken in large pieces.
    static constexpr std::size_t kTopUpBelow = 16 * 1024;
    static constexpr std::size_t kCapacity = 64 * 1024;

    // Bytes held, after reading what the descriptor has waiting when fewer than kTopUpBelow
    // are held and the driver may have some. Never blocks: the descriptor is non-blocking.
    std::size_t waiting(int fd);
    // Bytes held, without asking the driver.
    std::size_t held() const { return end_ - start_; }
    // Moves up to into.size() held bytes out, topping up first when none are held.
    std::size_t take(int fd, std::span<std::uint8_t> into);
    // Forgets what is held (a purge, a close).
    void clear() { start_ = end_ = 0; }

    // The scheduler saw the descriptor readable: the next request asks the driver.
    void readable()
    {
        toldWhenReadable_ = true;
        mayHaveMore_ = true;
    }
    // A read failed other than by an interruption (EIO, ENXIO, ...) or found the device hung
    // up: the device is gone or broken, and the driver is not asked again.
    bool failed() const { return failed_; }

private:
    void topUp(int fd);

    std::unique_ptr<std::uint8_t[]> buffer_; // kCapacity bytes once the first read is made
    std::size_t start_ = 0;                  // first byte not taken yet
    std::size_t end_ = 0;                    // one past the last byte read
    bool toldWhenReadable_ = false;          // a scheduler says when the descriptor is readable
    bool mayHaveMore_ = true;                // the last read found bytes, or it became readable
    bool failed_ = false;
};

} // namespace velmora
