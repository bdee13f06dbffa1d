#include "platform/linux/link_target.h"

#include "platform/runtime_error.h"

#include <cerrno>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace velmora {

namespace {

// As many links as the kernel itself follows before it gives up with ELOOP.
constexpr int kMostLinks = 40;

std::string linkText(const std::string& link)
{
    std::vector<char> text(256);
    for (;;) {
        const ssize_t length = ::readlink(link.c_str(), text.data(), text.size());
        if (length < 0) throwFileError(errno);
        if (static_cast<std::size_t>(length) < text.size())
            return std::string(text.data(), static_cast<std::size_t>(length));
        text.resize(text.size() * 2); // it may have been cut: read it again with more room
    }
}

} // namespace

std::string folderOf(const std::string& path)
{
    const std::size_t slash = path.rfind('/');
    if (slash == std::string::npos) return ".";
    if (slash == 0) return "/";
    return path.substr(0, slash);
}

std::string fileNameOf(const std::string& path)
{
    const std::size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

std::string followLinks(const std::string& name)
{
    std::string path = name;
    for (int hop = 0; hop <= kMostLinks; ++hop) {
        struct stat status
        {
        };
        if (::lstat(path.c_str(), &status) != 0) {
            if (errno == ENOENT) return path; // nothing there yet: this is the file to create
            throwFileError(errno);
        }
        if (!S_ISLNK(status.st_mode)) return path;
        const std::string target = linkText(path);
        if (target.empty()) throwFileError(ENOENT);
        if (target.front() == '/' || path.find('/') == std::string::npos) {
            path = target;
        } else {
            const std::string folder = folderOf(path);
            path = (folder == "/" ? std::string() : folder) + '/' + target;
        }
    }
    throwFileError(ELOOP);
}

} // namespace velmora
