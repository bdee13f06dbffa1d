#pragma once

#include <cstdint>

namespace velmora::app {
class TForm1;
}

namespace velmora::rx {

// The read counts and the shortest and longest gap between reads, shown below the log.
class TrafficStatistics
{
public:
    explicit TrafficStatistics(app::TForm1& window) : window_(window) {}

    // One receive tick found bytes waiting, at week-clock time now.
    void countRead(std::int32_t now);
    // The "0" button: counts and gaps start again; the read times and byte totals stay.
    void BTClrStatClick();

private:
    app::TForm1& window_;
};

} // namespace velmora::rx
