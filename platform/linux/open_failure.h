#pragma once

#include "platform/serial_port.h"

#include <string>
#include <sys/types.h>

namespace velmora {

// The one place where the system's reason for refusing to open a port (an errno value) becomes
// the program's. For a permission refusal it also names the group that owns the device node
// at path, since joining that group is the remedy.
OpenFailure openFailureFor(int errnoValue, const std::string& path);

// The group that owns a file or device node: its name, or its number when the group database
// has no name for it; empty when the node cannot be looked at.
std::string owningGroupOf(const std::string& path);

// A group's name from the group database, or its number when there is none.
std::string groupName(gid_t group);

} // namespace velmora
