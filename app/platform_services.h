#pragma once

#include "platform/clock.h"
#include "platform/dialogs.h"
#include "platform/port_enumerator.h"
#include "platform/serial_port.h"

namespace velmora::app {

// The outside world the program is given: the real system in the window, test doubles in
// the tests.
struct PlatformServices
{
    SerialSystem& serial;
    PortEnumerator& ports;
    Clock& clock;
    Dialogs& dialogs;
};

} // namespace velmora::app
