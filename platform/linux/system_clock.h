/*
 * The Linux clock: local wall time, steady milliseconds and blocking sleeps.
 */
#pragma once

#include "platform/clock.h"

namespace velmora {

class SystemClock : public Clock
{
public:
    LocalTime now() override;
    void sleep(std::chrono::milliseconds duration) override;
    std::chrono::milliseconds monotonic() override;
};

} // namespace velmora
