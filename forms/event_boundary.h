#pragma once

#include <functional>
#include <string>

namespace velmora::forms {

// Every event runs inside this boundary. A runtime error raised by its handler ends that
// handler, and its text is shown in a message box; code in between neither catches nor checks.
class EventBoundary
{
public:
    using MessageSink = std::function<void(const std::string& text)>;

    explicit EventBoundary(MessageSink showMessage) : showMessage_(std::move(showMessage)) {}

    void run(const std::function<void()>& handler);

    // Runs after every event that was not nested in another, however it ended: the front end
    // re-plans its wake-ups there, since any event may have opened a port or filled a buffer.
    std::function<void()> afterEvent;

private:
    MessageSink showMessage_;
    int depth_ = 0;
};

} // namespace velmora::forms
