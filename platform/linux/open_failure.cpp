#include "platform/linux/open_failure.h"

#include <cerrno>
#include <grp.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace velmora {

namespace {

OpenFailure::Reason reasonFor(int errnoValue)
{
    using Reason = OpenFailure::Reason;
    switch (errnoValue) {
    case EACCES:
    case EPERM:
        return Reason::PermissionDenied;
    // EBUSY: another program set the device exclusive; EWOULDBLOCK: it holds the lock.
    case EBUSY:
    case EWOULDBLOCK:
        return Reason::Busy;
    // EIO and ENXIO come from a legacy UART name with no hardware behind it, ENODEV from a
    // driver whose device has gone.
    case ENOENT:
    case ENOTDIR:
    case ENODEV:
    case ENXIO:
    case EIO:
        return Reason::NotFound;
    case ENOTTY:
    case EISDIR:
    case EINVAL:
        return Reason::NotASerialPort;
    default:
        return Reason::Other;
    }
}

} // namespace

OpenFailure openFailureFor(int errnoValue, const std::string& path)
{
    OpenFailure failure{.reason = reasonFor(errnoValue), .deviceGroup = {}};
    if (failure.reason == OpenFailure::Reason::PermissionDenied)
        failure.deviceGroup = owningGroupOf(path);
    return failure;
}

std::string owningGroupOf(const std::string& path)
{
    struct stat node = {};
    if (::stat(path.c_str(), &node) != 0) return {};
    return groupName(node.st_gid);
}

std::string groupName(gid_t group)
{
    const long suggested = sysconf(_SC_GETGR_R_SIZE_MAX);
    std::vector<char> buffer(suggested > 0 ? static_cast<std::size_t>(suggested) : 1024);
    for (;;) {
        struct group entry = {};
        struct group* found = nullptr;
        const int error = getgrgid_r(group, &entry, buffer.data(), buffer.size(), &found);
        if (error == ERANGE && buffer.size() < (1u << 20)) {
            buffer.resize(buffer.size() * 2);
            continue;
        }
        if (error == 0 && found != nullptr) return found->gr_name;
        return std::to_string(group);
    }
}

} // namespace velmora
