#pragma once

#include "platform/serial_port.h"

#include <string>

namespace velmora::serial {

// What the user reads when a port will not open: the program's message, and on a second line
// why, with what to do about it. A reason the program cannot explain leaves the first line
// alone.
std::string portWillNotOpenMessage(const OpenFailure& failure);

} // namespace velmora::serial
