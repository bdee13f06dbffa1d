#pragma once

#include <cstddef>
#include <cstdint>
#include <limits>

namespace velmora::forms {
class Label;
}

namespace velmora::log {

// The traffic counters of both directions and the shortest and longest gap between reads,
// shown below the log and beside the command line.
class TrafficStatistics
{
public:
    struct Controls
    {
        forms::Label& LSend;       // commands sent
        forms::Label& LRead;       // reads that found bytes
        forms::Label& MinTimeWait; // shortest gap between reads
        forms::Label& MaxTimeWait; // longest gap between reads
        forms::Label& StaticText3; // bytes written and read
    };

    // The shortest gap before any gap was measured.
    static constexpr std::int32_t kNoGapYet = std::numeric_limits<std::int32_t>::max();

    explicit TrafficStatistics(Controls controls) : controls_(controls) {}

    // The "0" button, and the first step of start-up: counts and gaps start again; the read
    // times and the byte totals stay.
    void BTClrStatClick();

    // Bytes of ours have left on the line: counted as they leave, never those a purge or a
    // close dropped. The total is 32 bits and wraps.
    void countSentBytes(std::size_t count);
    // A frame has ended, left whole or cut short: it counts, and the byte totals are shown
    // again, so the start-up caption gives way even when none of its bytes left.
    void countSentFrame();
    // Bytes were read from the port.
    void countReceivedBytes(std::uint32_t count);
    // One receive tick found bytes waiting, at week-clock time now.
    void countRead(std::int32_t now);

    std::int32_t SentPacketCount() const { return SentPacketCount_; }
    std::int32_t MinPacketGap() const { return MinPacketGap_; }
    std::int32_t MaxPacketGap() const { return MaxPacketGap_; }
    std::uint32_t RxByteTotal() const { return RxByteTotal_; }
    std::uint32_t TxByteTotal() const { return TxByteTotal_; }

private:
    void showByteTotals();

    Controls controls_;
    std::int32_t SentPacketCount_ = 0;
    std::int32_t ReadPacketCount_ = 0;
    std::int32_t MinPacketGap_ = kNoGapYet; // shortest gap between packets, ms
    std::int32_t MaxPacketGap_ = 0;         // longest gap between packets, ms
    std::int32_t PrevReadTime_ = 0;         // week-clock ms of the last two reads that found bytes
    std::int32_t LastReadTime_ = 0;
    std::uint32_t RxByteTotal_ = 0; // bytes read from the port
    std::uint32_t TxByteTotal_ = 0; // bytes that left on the line
};

} // namespace velmora::log
