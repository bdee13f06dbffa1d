#include "rx/statistics.h"

#include "app/main_window.h"

#include <string>

namespace velmora::rx {

void TrafficStatistics::countRead(std::int32_t now)
{
    auto& w = window_;
    auto& s = w.state;
    ++s.ReadPacketCount;
    w.LRead.setCaption("Read: " + std::to_string(s.ReadPacketCount));

    s.PrevReadTime = s.LastReadTime;
    s.LastReadTime = now;
    // A gap of zero, or one that runs backwards (Monday midnight, the clock set back), and the
    // first read after start-up measure nothing.
    const std::int32_t gap = now - s.PrevReadTime;
    if (gap <= 0 || s.PrevReadTime <= 0) return;
    if (gap < s.MinPacketGap) s.MinPacketGap = gap;
    if (gap > s.MaxPacketGap) s.MaxPacketGap = gap;
    w.MinTimeWait.setCaption("MIN_T_W:  " + std::to_string(s.MinPacketGap));
    w.MaxTimeWait.setCaption("MAX_T_W: " + std::to_string(s.MaxPacketGap));
}

void TrafficStatistics::BTClrStatClick()
{
    auto& w = window_;
    w.state.MinPacketGap = 2147483647;
    w.state.MaxPacketGap = 0;
    w.state.SentPacketCount = 0;
    w.state.ReadPacketCount = 0;
    w.MinTimeWait.setCaption("MIN_T_W:  NA");
    w.MaxTimeWait.setCaption("MAX_T_W: NA");
    w.LRead.setCaption("Read: 0");
    w.LSend.setCaption("Send: 0");
}

} // namespace velmora::rx
