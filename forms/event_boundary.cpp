#include "forms/event_boundary.h"

#include "platform/runtime_error.h"

namespace velmora::forms {

void EventBoundary::run(const std::function<void()>& handler)
{
    if (!handler) return;
    ++depth_;
    try {
        handler();
    } catch (const RuntimeError& error) {
        showMessage_(error.text());
    }
    --depth_;
    if (depth_ == 0 && afterEvent) afterEvent();
}

} // namespace velmora::forms
