#pragma once

#include "platform/event_wait.h"
#include "tests/support/virtual_clock.h"

#include <chrono>
#include <optional>
#include <vector>

namespace velmora::test {

// The wait of an event loop on real descriptors in the virtual clock's time: descriptors that
// are ready now (looked at with poll(2), never waiting) end the wait at once; otherwise the
// clock moves on by the time-out, without firing any window's timers. A wait without a time-out
// and with nothing ready would last for ever: it fails the test instead.
class VirtualEventWait : public EventWait
{
public:
    explicit VirtualEventWait(VirtualClock& clock) : clock_(clock) {}

    void wait(std::span<DescriptorWatch> watches,
              std::optional<std::chrono::milliseconds> timeout) override;

    // Every wait's time-out, in order (none: no time-out).
    std::vector<std::optional<std::chrono::milliseconds>> timeouts;

private:
    VirtualClock& clock_;
};

} // namespace velmora::test
