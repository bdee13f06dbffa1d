#pragma once

#include <chrono>
#include <optional>
#include <span>

namespace velmora {

// One descriptor an event loop waits on, and what the wait found.
struct DescriptorWatch
{
    int descriptor = -1;
    bool readable = false; // wake when bytes can be read, or the other end has gone
    bool writable = false; // wake when bytes can be written

    // What the wait found.
    bool ready = false;  // one of the asked-for conditions holds
    bool hungUp = false; // the other end has gone: the descriptor stays readable for ever
};

// The waiting part of an event loop without a front end (velmora-run's): sleeps until one of the
// descriptors is ready or the time-out has passed, and says which are ready. Nothing runs
// meanwhile; a signal that arrives ends the wait early, as if nothing were ready.
class EventWait
{
public:
    virtual ~EventWait() = default;

    // No time-out: only a descriptor ends the wait.
    virtual void wait(std::span<DescriptorWatch> watches,
                      std::optional<std::chrono::milliseconds> timeout) = 0;
};

} // namespace velmora
