#include "platform/linux/file_copy.h"

#include <algorithm>
#include <cerrno>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace velmora {

namespace {

constexpr std::size_t kBufferSize = 256 * 1024;

// Copies the bytes [from `at` to `end`) at the same offsets; a file that shrank meanwhile ends
// the copy early.
int copyRange(int from, int to, off_t at, off_t end, std::vector<char>& buffer)
{
    while (at < end) {
        const auto want =
            static_cast<std::size_t>(std::min<off_t>(end - at, static_cast<off_t>(buffer.size())));
        const ssize_t got = ::pread(from, buffer.data(), want, at);
        if (got < 0) {
            if (errno == EINTR) continue;
            return errno;
        }
        if (got == 0) return 0;
        for (ssize_t done = 0; done < got;) {
            const ssize_t put =
                ::pwrite(to, buffer.data() + done, static_cast<std::size_t>(got - done), at + done);
            if (put < 0) {
                if (errno == EINTR) continue;
                return errno;
            }
            done += put;
        }
        at += got;
    }
    return 0;
}

} // namespace

int copyFileContent(int from, int to)
{
    struct stat status
    {
    };
    if (::fstat(from, &status) != 0) return errno;
    const off_t size = status.st_size;
    std::vector<char> buffer(kBufferSize);
    for (off_t at = 0; at < size;) {
        off_t data = ::lseek(from, at, SEEK_DATA);
        if (data < 0) {
            if (errno == ENXIO) break; // only a hole is left
            if (errno != EINVAL) return errno;
            data = at; // the file system cannot tell holes: all of it is data
        }
        off_t hole = ::lseek(from, data, SEEK_HOLE);
        if (hole <= data) hole = size;
        if (const int error = copyRange(from, to, data, std::min(hole, size), buffer); error != 0)
            return error;
        at = hole;
    }
    // Gives the copy its length where it ends in a hole.
    if (::ftruncate(to, size) != 0) return errno;
    return 0;
}

} // namespace velmora
