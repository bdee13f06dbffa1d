#pragma once

#include "platform/serial_port.h"

#include <string>

namespace velmora::serial {

// What the user reads when a port will not open: the program's message, and on a second line
// why, with what to do about it. A reason the program cannot explain leaves the first line
// alone.
std::string portWillNotOpenMessage(const OpenFailure& failure);
// The second line alone: why the port would not open and what to do; empty when the program
// cannot tell.
std::string openFailureReason(const OpenFailure& failure);

} // namespace velmora::serial
