#pragma once

#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace velmora::forms {

// Every event runs inside this boundary. A runtime error raised by its handler ends that
// handler, and its text is shown in a message box; code in between neither catches nor checks.
// Running out of memory ends the handler the same way, with a message of its own, so that no
// handler can end the program past its shutdown.
class EventBoundary
{
public:
    using MessageSink = std::function<void(const std::string& text)>;

    explicit EventBoundary(MessageSink showMessage);

    void run(const std::function<void()>& handler);

    // Runs the handler inside the boundary as run() does, but hands a runtime error's text (or
    // the message for running out of memory) back instead of showing it: a sequence whose steps
    // must all run (the shutdown) tells its failures together, or where no one may be there to read
    // them.
    std::optional<std::string> attempt(const std::function<void()>& handler);

    // Listeners that run after every event not nested in another, however it ended: the front
    // end re-plans its wake-ups there, since any event may have opened a port or filled a
    // buffer. The returned number takes the listener off again.
    int addAfterEvent(std::function<void()> listener);
    void removeAfterEvent(int id);

private:
    MessageSink showMessage_;
    // Made in advance: when memory has run out, the message must not need any.
    std::string outOfMemory_;
    int depth_ = 0;
    int nextListener_ = 0;
    std::vector<std::pair<int, std::function<void()>>> afterEvent_;
};

} // namespace velmora::forms
