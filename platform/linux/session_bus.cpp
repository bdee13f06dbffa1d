#include "platform/session_bus.h"

#include <cstdlib>
#include <string_view>
#include <sys/stat.h>
#include <unistd.h>

namespace velmora {

namespace {

std::string variable(const char* name)
{
    const char* value = std::getenv(name);
    return value != nullptr ? value : "";
}

bool isSocket(const std::string& path)
{
    struct stat node = {};
    return ::stat(path.c_str(), &node) == 0 && S_ISSOCK(node.st_mode);
}

bool onPath(std::string_view path, const std::string& program)
{
    while (!path.empty()) {
        const std::size_t end = path.find(':');
        std::string_view folder = path.substr(0, end);
        if (folder.empty()) folder = "."; // an empty entry is the current folder
        // Built piece by piece: GCC 12 warns falsely (-Wrestrict) about a concatenation at -O2.
        std::string candidate;
        candidate.reserve(folder.size() + 1 + program.size());
        candidate.append(folder);
        candidate.push_back('/');
        candidate.append(program);
        if (::access(candidate.c_str(), X_OK) == 0) return true;
        if (end == std::string_view::npos) break;
        path.remove_prefix(end + 1);
    }
    return false;
}

} // namespace

SessionBusEnvironment sessionBusEnvironment()
{
    return {.address = variable("DBUS_SESSION_BUS_ADDRESS"),
            .runtimeDir = variable("XDG_RUNTIME_DIR"),
            .path = variable("PATH")};
}

bool busSearchCannotSucceed(const SessionBusEnvironment& environment)
{
    if (!environment.address.empty()) return false;
    if (!environment.runtimeDir.empty() && isSocket(environment.runtimeDir + "/bus")) return false;
    return !onPath(environment.path, "dbus-launch");
}

void skipABusSearchThatCannotSucceed()
{
    // An address no bus answers at: the connection fails at once, as the search would have.
    if (busSearchCannotSucceed(sessionBusEnvironment()))
        ::setenv("DBUS_SESSION_BUS_ADDRESS", "disabled:", 0);
}

} // namespace velmora
