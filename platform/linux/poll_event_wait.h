#pragma once

#include "platform/event_wait.h"

namespace velmora {

// The wait of poll(2).
class PollEventWait : public EventWait
{
public:
    void wait(std::span<DescriptorWatch> watches,
              std::optional<std::chrono::milliseconds> timeout) override;
};

} // namespace velmora
