#include "session/received_stream.h"

#include <algorithm>
#include <cstring>

namespace velmora::session {

namespace {
constexpr std::size_t kRecentBytes = 256; // a failure report shows the last 200
} // namespace

ReceivedStream::ReceivedStream() = default;
ReceivedStream::~ReceivedStream() = default;

void ReceivedStream::append(std::span<const std::uint8_t> bytes)
{
    if (bytes.empty()) return;
    memory_.append(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    received_ += bytes.size();

    const std::size_t recent = std::min(bytes.size(), kRecentBytes);
    recent_.append(reinterpret_cast<const char*>(bytes.data() + bytes.size() - recent), recent);
    if (recent_.size() > 2 * kRecentBytes) recent_.erase(0, recent_.size() - kRecentBytes);

    if (memory_.size() - memoryOffset_ > kInMemory) spillOldest();
}

void ReceivedStream::spillOldest()
{
    // Half of what is held goes, so that a stream pays one write per couple of MiB.
    if (!file_) file_ = makeScratchFile();
    const std::size_t count = (memory_.size() - memoryOffset_) / 2;
    if (file_->size() == 0) fileStart_ = memoryStart_;
    file_->append({reinterpret_cast<const std::uint8_t*>(memory_.data() + memoryOffset_), count});
    memoryStart_ += count;
    memory_.erase(0, memoryOffset_ + count);
    memoryOffset_ = 0;
}

void ReceivedStream::endPacket()
{
    // A packet that calls have taken whole is no packet left to take.
    if (received_ == consumed_) return;
    if (packetEnds_.empty() || packetEnds_.back() < received_) packetEnds_.push_back(received_);
}

std::string ReceivedStream::copy(std::uint64_t from, std::uint64_t to) const
{
    from = std::max(from, consumed_);
    to = std::min(to, received_);
    std::string bytes;
    if (from >= to) return bytes;
    bytes.reserve(static_cast<std::size_t>(to - from));
    if (from < memoryStart_) {
        const std::uint64_t end = std::min(to, memoryStart_);
        file_->read(from - fileStart_, static_cast<std::size_t>(end - from), bytes);
        from = end;
    }
    if (from < to)
        bytes.append(memory_, memoryOffset_ + static_cast<std::size_t>(from - memoryStart_),
                     static_cast<std::size_t>(to - from));
    return bytes;
}

void ReceivedStream::consume(std::uint64_t to)
{
    to = std::min(to, received_);
    if (to <= consumed_) return;
    consumed_ = to;
    while (!packetEnds_.empty() && packetEnds_.front() <= consumed_)
        packetEnds_.pop_front();
    if (consumed_ >= memoryStart_) {
        // Everything in the file is consumed: its space goes back.
        if (file_ && file_->size() > 0) file_->clear();
        memoryOffset_ += static_cast<std::size_t>(consumed_ - memoryStart_);
        memoryStart_ = fileStart_ = consumed_;
        // The consumed front is erased once it is the larger part, so each byte moves at most
        // once more.
        if (memoryOffset_ > memory_.size() / 2) {
            memory_.erase(0, memoryOffset_);
            memoryOffset_ = 0;
        }
    }
}

std::string ReceivedStream::take(std::uint64_t to)
{
    std::string bytes = copy(consumed_, to);
    consume(to);
    return bytes;
}

std::optional<std::uint64_t> ReceivedStream::nextPacketEnd()
{
    if (packetEnds_.empty()) return std::nullopt;
    return packetEnds_.front();
}

std::optional<std::uint64_t> ReceivedStream::lineEndAfter(std::uint64_t from) const
{
    from = std::max(from, consumed_);
    // The file's part is read a piece at a time.
    constexpr std::size_t kPiece = 64 * 1024;
    while (from < memoryStart_) {
        const std::uint64_t end = std::min(memoryStart_, from + kPiece);
        const std::string piece = copy(from, end);
        if (const auto found = piece.find('\n'); found != std::string::npos)
            return from + found + 1;
        from = end;
    }
    if (from >= received_) return std::nullopt;
    const char* start = memory_.data() + memoryOffset_ + (from - memoryStart_);
    const auto* found = static_cast<const char*>(
        std::memchr(start, '\n', static_cast<std::size_t>(received_ - from)));
    if (found == nullptr) return std::nullopt;
    return from + static_cast<std::uint64_t>(found - start) + 1;
}

std::string ReceivedStream::lastReceived(std::size_t count) const
{
    return recent_.substr(recent_.size() - std::min(count, recent_.size()));
}

} // namespace velmora::session
