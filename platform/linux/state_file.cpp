#include "platform/state_file.h"

#include "platform/linux/descriptor.h"
#include "platform/linux/link_target.h"
#include "platform/linux/temporary_file.h"
#include "platform/runtime_error.h"

#include <cerrno>
#include <fcntl.h>
#include <functional>
#include <sys/stat.h>
#include <unistd.h>

namespace velmora {

namespace {

// What a user is told when a state file's name is taken by something else.
[[noreturn]] void refuseNonFile(const std::string& name)
{
    std::string advice = "\"";
    advice += name;
    advice += "\" is not a file (a pipe, a device or a folder). Move it away, and the program "
              "will keep its state in a new file.";
    throw FileAccessDenied(advice);
}

int writeAll(int fd, std::string_view bytes)
{
    while (!bytes.empty()) {
        const ssize_t written = ::write(fd, bytes.data(), bytes.size());
        if (written < 0) {
            if (errno == EINTR) continue;
            return errno;
        }
        bytes.remove_prefix(static_cast<std::size_t>(written));
    }
    return 0;
}

// What is at `path` (a link is not followed); false when nothing is there.
bool lookAt(const std::string& path, struct stat& status)
{
    if (::lstat(path.c_str(), &status) == 0) return true;
    if (errno == ENOENT) return false;
    throwFileError(errno);
}

// Replaces `path` (not followed if it is a link) with what `fill` writes into a temporary file
// beside it; fill returns an error number, 0 when it wrote everything. The new file takes the
// permissions of `like` (and, where the system lets us, its owner), or the ordinary ones less
// the umask when there is no such file.
void replaceFile(const std::string& path, const struct stat* like,
                 const std::function<int(int fd)>& fill)
{
    // Only its owner can read it while it is written, until it has its own permissions.
    TemporaryFile temporary(path, like != nullptr ? 0600 : 0666);
    if (const int error = fill(temporary.fd()); error != 0) throwFileError(error);
    if (like != nullptr) {
        if (::fchown(temporary.fd(), like->st_uid, like->st_gid) != 0) {
            // Only root may give a file away: anyone else's save leaves the new file theirs.
        }
        if (::fchmod(temporary.fd(), like->st_mode & 07777) != 0) throwFileError(errno);
    }
    if (const int error = temporary.replace(path); error != 0) throwFileError(error);
}

// A file or a link by the name "<name>.bak" is replaced; anything else is not the program's.
void checkBackupName(const std::string& backup)
{
    struct stat status
    {
    };
    if (lookAt(backup, status) && !S_ISREG(status.st_mode) && !S_ISLNK(status.st_mode))
        refuseNonFile(backup);
}

void removeIfPlainFile(const std::string& path)
{
    struct stat status
    {
    };
    if (::lstat(path.c_str(), &status) == 0 && S_ISREG(status.st_mode)) ::unlink(path.c_str());
}

} // namespace

std::string readStateFile(const std::string& name)
{
    // Not blocking at the open: a named pipe by the file's name would wait for a writer.
    Descriptor file(::open(name.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY));
    if (!file.isOpen()) throwFileError(errno);
    struct stat status
    {
    };
    if (::fstat(file.get(), &status) != 0) throwFileError(errno);
    // Only a file holds state: a pipe would stall start-up, a device such as /dev/zero would
    // never end, and a folder has no bytes.
    if (!S_ISREG(status.st_mode)) refuseNonFile(name);

    // The whole size is read straight into its place: a 10 MB "CmdConfig" neither grows the
    // text step by step nor has the kernel fault in fresh pages one by one. A file that grows
    // meanwhile is read to its end all the same, past that size by chunks, so that finding the
    // end costs no second copy of the whole text.
    std::string content(static_cast<std::size_t>(status.st_size), '\0');
    std::size_t got = 0;
    char chunk[64 * 1024];
    for (;;) {
        const bool inPlace = got < content.size();
        char* const into = inPlace ? content.data() + got : chunk;
        const std::size_t room = inPlace ? content.size() - got : sizeof chunk;
        const ssize_t n = ::read(file.get(), into, room);
        if (n < 0) {
            if (errno == EINTR) continue;
            throwFileError(errno);
        }
        if (n == 0) break;
        if (!inPlace) content.append(chunk, static_cast<std::size_t>(n));
        got += static_cast<std::size_t>(n);
    }
    content.resize(got); // shorter than it was a moment ago
    return content;
}

void writeStateFile(const std::string& name, std::string_view bytes)
{
    // Through a link the file it names is replaced, in that file's folder, and the link stays.
    const std::string target = followLinks(name);
    struct stat previous
    {
    };
    const bool exists = lookAt(target, previous);
    if (exists && !S_ISREG(previous.st_mode)) refuseNonFile(name);
    replaceFile(target, exists ? &previous : nullptr,
                [bytes](int fd) { return writeAll(fd, bytes); });
}

void keepAsBackup(const std::string& name)
{
    const std::string source = followLinks(name);
    struct stat status
    {
    };
    if (!lookAt(source, status)) return;
    // A pipe, a device or a folder by the file's name has no content to copy, and is not the
    // program's to move or replace: the user must clear the way.
    if (!S_ISREG(status.st_mode)) refuseNonFile(name);
    const std::string backup = name + ".bak";
    checkBackupName(backup);
    std::string content;
    try {
        content = readStateFile(name);
    } catch (const FileNotFound&) {
        return;
    }
    replaceFile(backup, &status, [&content](int fd) { return writeAll(fd, content); });
}

void removeStaleTemporaryFiles(const std::string& name)
{
    // Earlier versions wrote through a temporary file of a fixed name and never locked it.
    removeIfPlainFile(name + ".tmp");
    removeIfPlainFile(name + ".bak.tmp");
    const std::string backup = name + ".bak";
    removeStaleTemporaries(folderOf(backup), fileNameOf(backup));
    try {
        const std::string target = followLinks(name);
        removeStaleTemporaries(folderOf(target), fileNameOf(target));
    } catch (const RuntimeError&) {
        // A name that cannot be followed now is reported by its load, which comes next.
    }
}

} // namespace velmora
