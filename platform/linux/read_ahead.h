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
class ReadAhead
{
public:
    // Reads more while fewer than this many bytes are held: one request of the receive path
    // (2 KiB) always finds enough, and a fast stream is taken in large pieces.
    static constexpr std::size_t kTopUpBelow = 16 * 1024;
    static constexpr std::size_t kCapacity = 64 * 1024;

    // Bytes held, after reading what the descriptor has waiting when fewer than kTopUpBelow
    // are held. Never blocks: the descriptor is non-blocking.
    std::size_t waiting(int fd);
    // Moves up to into.size() held bytes out, topping up first when none are held.
    std::size_t take(int fd, std::span<std::uint8_t> into);
    // Forgets what is held (a purge, a close).
    void clear() { start_ = end_ = 0; }

private:
    void topUp(int fd);

    std::unique_ptr<std::uint8_t[]> buffer_; // kCapacity bytes once the first read is made
    std::size_t start_ = 0;                  // first byte not taken yet
    std::size_t end_ = 0;                    // one past the last byte read
};

} // namespace velmora
