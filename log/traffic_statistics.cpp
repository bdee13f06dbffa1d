#include "log/traffic_statistics.h"

#include "forms/simple_controls.h"
#include "log/texts.h"

#include <string>

namespace velmora::log {

void TrafficStatistics::BTClrStatClick()
{
    MinPacketGap = kNoGapYet;
    MaxPacketGap = 0;
    SentPacketCount = 0;
    ReadPacketCount = 0;
    controls_.MinTimeWait.setCaption(kMinGapPrefix + kNotMeasured);
    controls_.MaxTimeWait.setCaption(kMaxGapPrefix + kNotMeasured);
    controls_.LRead.setCaption(kReadCountPrefix + "0");
    controls_.LSend.setCaption(kSentCountPrefix + "0");
}

void TrafficStatistics::countSentBytes(std::uint32_t count)
{
    TxByteTotal += count;
    showByteTotals();
}

void TrafficStatistics::countSentFrame()
{
    ++SentPacketCount;
    controls_.LSend.setCaption(kSentCountPrefix + std::to_string(SentPacketCount));
}

void TrafficStatistics::countReceivedBytes(std::uint32_t count)
{
    RxByteTotal += count;
    showByteTotals();
}

void TrafficStatistics::countRead(std::int32_t now)
{
    ++ReadPacketCount;
    controls_.LRead.setCaption(kReadCountPrefix + std::to_string(ReadPacketCount));

    PrevReadTime = LastReadTime;
    LastReadTime = now;
    // A gap of zero, or one that runs backwards (Monday midnight, the clock set back), and the
    // first read after start-up measure nothing.
    const std::int32_t gap = now - PrevReadTime;
    if (gap <= 0 || PrevReadTime <= 0) return;
    if (gap < MinPacketGap) MinPacketGap = gap;
    if (gap > MaxPacketGap) MaxPacketGap = gap;
    controls_.MinTimeWait.setCaption(kMinGapPrefix + std::to_string(MinPacketGap));
    controls_.MaxTimeWait.setCaption(kMaxGapPrefix + std::to_string(MaxPacketGap));
}

void TrafficStatistics::showByteTotals()
{
    controls_.StaticText3.setCaption(kTxTotalPrefix + std::to_string(TxByteTotal) + kRxTotalPrefix +
                                     std::to_string(RxByteTotal));
}

} // namespace velmora::log
