#include "forms/event_boundary.h"

#include "forms/texts.h"
#include "platform/runtime_error.h"

#include <new>

namespace velmora::forms {

namespace {

// Counts the events in progress however one ends, an unforeseen exception included.
class Nesting
{
public:
    explicit Nesting(int& depth) : depth_(depth) { ++depth_; }
    ~Nesting() { --depth_; }
    Nesting(const Nesting&) = delete;
    Nesting& operator=(const Nesting&) = delete;

private:
    int& depth_;
};

} // namespace

EventBoundary::EventBoundary(MessageSink showMessage)
    : showMessage_(std::move(showMessage)), outOfMemory_(outOfMemory())
{
}

void EventBoundary::run(const std::function<void()>& handler)
{
    if (!handler) return;
    {
        Nesting nesting(depth_);
        try {
            handler();
        } catch (const RuntimeError& error) {
            showMessage_(error.text());
        } catch (const std::bad_alloc&) {
            showMessage_(outOfMemory_);
        }
    }
    if (depth_ != 0) return;
    // A listener may add or remove listeners: run over a copy.
    const auto listeners = afterEvent_;
    for (const auto& [id, listener] : listeners)
        listener();
}

std::optional<std::string> EventBoundary::attempt(const std::function<void()>& handler)
{
    std::optional<std::string> failure;
    // Caught here rather than by run(): an event nested in the handler (a timer tick while a
    // question waits) still shows its own failure.
    run([&] {
        try {
            handler();
        } catch (const RuntimeError& error) {
            failure = error.text();
        } catch (const std::bad_alloc&) {
            failure = outOfMemory_;
        }
    });
    return failure;
}

int EventBoundary::addAfterEvent(std::function<void()> listener)
{
    afterEvent_.emplace_back(++nextListener_, std::move(listener));
    return nextListener_;
}

void EventBoundary::removeAfterEvent(int id)
{
    std::erase_if(afterEvent_, [id](const auto& entry) { return entry.first == id; });
}

} // namespace velmora::forms
