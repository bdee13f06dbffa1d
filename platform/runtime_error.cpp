/*
 * Maps an errno value onto the user-facing exception it falls under; any value not listed becomes
 * IoError carrying the number.
 */
#include "platform/runtime_error.h"

#include <cerrno>

namespace velmora {

void throwFileError(int errnoValue)
{
    switch (errnoValue) {
    case ENOENT:
    case ENOTDIR:
        throw FileNotFound();
    case EACCES:
    case EPERM:
    case EROFS:
    case EISDIR:
        throw FileAccessDenied();
    case ENOSPC:
    case EDQUOT:
    case EFBIG:
        throw DiskFull();
    default:
        throw IoError(errnoValue);
    }
}

} // namespace velmora
