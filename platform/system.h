#pragma once

#include "platform/clock.h"
#include "platform/event_wait.h"
#include "platform/port_enumerator.h"
#include "platform/serial_port.h"

#include <memory>

namespace velmora {

// The real outside world of the system the program was built for; the implementation file
// is chosen by the build.
std::unique_ptr<SerialSystem> makeSystemSerial();
std::unique_ptr<PortEnumerator> makeSystemPortEnumerator();
std::unique_ptr<Clock> makeSystemClock();
std::unique_ptr<EventWait> makeSystemEventWait();

} // namespace velmora
