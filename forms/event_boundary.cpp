#include "forms/event_boundary.h"

#include "platform/runtime_error.h"

namespace velmora::forms {

void EventBoundary::run(const std::function<void()>& handler)
{
    if (!handler) return;
    try {
        handler();
    } catch (const RuntimeError& error) {
        showMessage_(error.text());
    }
}

} // namespace velmora::forms
