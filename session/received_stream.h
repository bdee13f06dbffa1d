#pragma once

#include "platform/scratch_file.h"

#include <cstddef>
#include <cstdint>
#include <deque>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace velmora::session {

// Every byte a port received, in order, kept until a call consumes it, with the ends of the
// packets the receive time-out cut. Positions count bytes from the port's open: consumed() is the
// first byte no call has taken, received() one past the last byte read.
//
// Memory stays bounded however much arrives unconsumed (a stream nobody reads): the newest bytes
// stay in memory, older ones go to a temporary file that no one else sees and that vanishes with
// the process, and are read back from there when a call consumes them. Nothing is dropped.
class ReceivedStream
{
public:
    // At most this many unconsumed bytes stay in memory.
    static constexpr std::size_t kInMemory = 4 * 1024 * 1024;

    ReceivedStream();
    ~ReceivedStream();
    ReceivedStream(const ReceivedStream&) = delete;
    ReceivedStream& operator=(const ReceivedStream&) = delete;

    void append(std::span<const std::uint8_t> bytes);
    // The receive time-out ended a packet here, after everything received so far.
    void endPacket();

    std::uint64_t consumed() const { return consumed_; }
    std::uint64_t received() const { return received_; }
    std::uint64_t unconsumed() const { return received_ - consumed_; }

    // The bytes from..to (consumed() <= from <= to <= received()).
    std::string copy(std::uint64_t from, std::uint64_t to) const;
    // Takes the bytes up to `to` off the stream.
    void consume(std::uint64_t to);
    // Takes the bytes up to `to` and returns them.
    std::string take(std::uint64_t to);

    // The end of the first packet that ends after consumed(), if the receive time-out has cut it.
    std::optional<std::uint64_t> nextPacketEnd();
    // The position just past the first line feed at or after `from`, if one has arrived.
    std::optional<std::uint64_t> lineEndAfter(std::uint64_t from) const;

    // The last `count` bytes received (fewer at the start), consumed or not: what a failure
    // report shows.
    std::string lastReceived(std::size_t count) const;

    // How many of the unconsumed bytes wait in the file.
    std::uint64_t spilled() const
    {
        return consumed_ < memoryStart_ ? memoryStart_ - consumed_ : 0;
    }

private:
    void spillOldest();

    std::uint64_t consumed_ = 0;
    std::uint64_t received_ = 0;
    // Unconsumed bytes memoryStart_..received_ are in memory_ (from memoryOffset_ on); those from
    // fileStart_ to memoryStart_ are in the file, at their position less fileStart_.
    std::string memory_;
    std::size_t memoryOffset_ = 0; // bytes of memory_ already consumed, erased in batches
    std::uint64_t memoryStart_ = 0;
    std::uint64_t fileStart_ = 0;
    std::unique_ptr<ScratchFile> file_; // made when first needed
    std::deque<std::uint64_t> packetEnds_;
    std::string recent_; // the last bytes received, for failure reports
};

} // namespace velmora::session
