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

private:
    MessageSink showMessage_;
};

} // namespace velmora::forms
