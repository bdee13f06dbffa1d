#pragma once

#include <string>

namespace velmora {

// The desktop's message bus as this session names it, for the toolkit's accessibility bridge.
struct SessionBusEnvironment
{
    std::string address{};    // $DBUS_SESSION_BUS_ADDRESS
    std::string runtimeDir{}; // $XDG_RUNTIME_DIR, where a session's bus listens as "bus"
    std::string path{};       // $PATH
};

SessionBusEnvironment sessionBusEnvironment();

// Whether the bus library, finding no bus named, would search PATH for dbus-launch to start one
// for the X display and find none. The toolkit waits for that search before the window
// appears; where it cannot succeed, the bus may as well be told absent at once.
bool busSearchCannotSucceed(const SessionBusEnvironment& environment);

// Tells the bus library that this session has no bus when busSearchCannotSucceed says so.
void skipABusSearchThatCannotSucceed();

} // namespace velmora
