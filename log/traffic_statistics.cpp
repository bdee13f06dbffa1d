/*
 * Counts bytes and frames in each direction and measures the gaps between reads that found bytes,
 * writing each changed figure straight into its label. Each count method updates its own captions,
 * and both byte totals share one label, rebuilt whole by showByteTotals.
 */
#include "log/traffic_statistics.h"

#include "forms/simple_controls.h"
#include "log/texts.h"

#include <string>

namespace velmora::log {

void TrafficStatistics::BTClrStatClick()
{
    MinPacketGap_ = kNoGapYet;
    MaxPacketGap_ = 0;
    SentPacketCount_ = 0;
    ReadPacketCount_ = 0;
    controls_.MinTimeWait.setCaption(kMinGapPrefix + kNotMeasured);
    controls_.MaxTimeWait.setCaption(kMaxGapPrefix + kNotMeasured);
    controls_.LRead.setCaption(kReadCountPrefix + "0");
    controls_.LSend.setCaption(kSentCountPrefix + "0");
}

void TrafficStatistics::countSentBytes(std::size_t count)
{
    TxByteTotal_ += static_cast<std::uint32_t>(count);
    showByteTotals();
}

void TrafficStatistics::countSentFrame()
{
    ++SentPacketCount_;
    controls_.LSend.setCaption(kSentCountPrefix + std::to_string(SentPacketCount_));
    showByteTotals();
}

void TrafficStatistics::countReceivedBytes(std::uint32_t count)
{
    RxByteTotal_ += count;
    showByteTotals();
}

void TrafficStatistics::countRead(std::int32_t now)
{
    ++ReadPacketCount_;
    controls_.LRead.setCaption(kReadCountPrefix + std::to_string(ReadPacketCount_));

    // The older time is shifted out before the new one is stored, so the gap is measured from the
    // read before this one; e.g. reads at 1000 and 1250 ms give a gap of 250.
    PrevReadTime_ = LastReadTime_;
    LastReadTime_ = now;
    // A gap of zero, or one that runs backwards (Monday midnight, the clock set back), and the
    // first read after start-up measure nothing.
    const std::int32_t gap = now - PrevReadTime_;
    if (gap <= 0 || PrevReadTime_ <= 0) return;
    // MinPacketGap_ starts at kNoGapYet, so the first measured gap becomes the minimum.
    if (gap < MinPacketGap_) MinPacketGap_ = gap;
    if (gap > MaxPacketGap_) MaxPacketGap_ = gap;
    controls_.MinTimeWait.setCaption(kMinGapPrefix + std::to_string(MinPacketGap_));
    controls_.MaxTimeWait.setCaption(kMaxGapPrefix + std::to_string(MaxPacketGap_));
}

void TrafficStatistics::showByteTotals()
{
    controls_.StaticText3.setCaption(kTxTotalPrefix + std::to_string(TxByteTotal_) +
                                     kRxTotalPrefix + std::to_string(RxByteTotal_));
}

} // namespace velmora::log
