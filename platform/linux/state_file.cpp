#include "platform/state_file.h"

#include "platform/linux/descriptor.h"
#include "platform/linux/file_copy.h"
#include "platform/linux/link_target.h"
#include "platform/linux/temporary_file.h"
#include "platform/runtime_error.h"

#include <algorithm>
#include <cerrno>
#include <ctime>
#include <fcntl.h>
#include <functional>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace velmora {

namespace {

// What a user is told when a state file's name is taken by something else.
[[noreturn]] void refuseNonFile(const std::string& name)
{
    const std::size_t placeholder = kNotAFile.find("%1");
    std::string advice(kNotAFile.substr(0, placeholder));
    advice += name;
    advice += kNotAFile.substr(placeholder + 2);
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

bool sameFile(const struct stat& a, const struct stat& b)
{
    return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

std::int64_t nanoseconds(const struct timespec& time)
{
    return static_cast<std::int64_t>(time.tv_sec) * 1'000'000'000 + time.tv_nsec;
}

StateFileVersion versionOf(const struct stat& status)
{
    return {.exists = true,
            .device = static_cast<std::uint64_t>(status.st_dev),
            .inode = static_cast<std::uint64_t>(status.st_ino),
            .size = static_cast<std::uintmax_t>(status.st_size),
            .modifiedNs = nanoseconds(status.st_mtim),
            .changedNs = nanoseconds(status.st_ctim)};
}

// Replaces `path` (not followed if it is a link) with what `fill` writes into a temporary file
// beside it; fill returns an error number, 0 when it wrote everything. The new file takes the
// permissions of `like` (and, where the system lets us, its owner), or the ordinary ones less
// the umask when there is no such file.
StateFileVersion replaceFile(const std::string& path, const struct stat* like,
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
    struct stat written
    {
    };
    if (const int error = temporary.replace(path, written); error != 0) throwFileError(error);
    return versionOf(written);
}

// Clears the way for a new "<name>.bak": false when it is already this very file. A file or a
// link by that name is replaced; anything else is not the program's to replace.
bool backupNameIsFree(const std::string& backup, const struct stat& kept)
{
    struct stat status
    {
    };
    if (!lookAt(backup, status)) return true;
    if (sameFile(status, kept)) return false;
    if (!S_ISREG(status.st_mode) && !S_ISLNK(status.st_mode)) refuseNonFile(backup);
    return true;
}

// The errors of a file system that keeps no second name for a file here: the file lies on
// another one (reached through a link), the file system has no hard links at all, the file has
// as many names as it may, or the system protects files of other owners from being linked.
bool cannotLink(int error)
{
    return error == EXDEV || error == EPERM || error == EMLINK || error == EOPNOTSUPP ||
           error == ENOSYS;
}

// Gives `source` the second name `backup`, replacing what has that name in one step. Returns
// the error number of link() when the file system cannot do it, 0 on success.
int linkAsBackup(const std::string& source, const std::string& backup)
{
    // A lock on the file keeps the clean-up of another Velmora from taking the new name for a
    // leftover before the rename; should someone else hold one, it does the same.
    Descriptor locked(::open(source.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
    if (locked.isOpen()) ::flock(locked.get(), LOCK_EX | LOCK_NB);
    for (int attempt = 0; attempt < kMostNameAttempts; ++attempt) {
        const std::string temporary = temporaryNameBeside(backup);
        if (::link(source.c_str(), temporary.c_str()) != 0) {
            if (errno == EEXIST) continue;
            if (cannotLink(errno)) return errno;
            throwFileError(errno);
        }
        const int renamed = ::rename(temporary.c_str(), backup.c_str()) == 0 ? 0 : errno;
        // Left in place when the backup already was this file (a rename between two names of
        // the same file does nothing), and after a failure.
        ::unlink(temporary.c_str());
        if (renamed != 0) throwFileError(renamed);
        syncFolder(folderOf(backup));
        return 0;
    }
    throwFileError(EEXIST);
}

// Copies `source` to `backup` by chunks, for file systems without a second name for a file.
void copyAsBackup(const std::string& source, const std::string& name, const std::string& backup)
{
    Descriptor from(::open(source.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
    if (!from.isOpen()) throwFileError(errno);
    struct stat status
    {
    };
    if (::fstat(from.get(), &status) != 0) throwFileError(errno);
    if (!S_ISREG(status.st_mode)) refuseNonFile(name);
    replaceFile(backup, &status, [&from](int to) { return copyFileContent(from.get(), to); });
}

// A file's modification time as its kept name shows it: local year, month, day, hour, minute,
// second.
std::string localTimeStamp(time_t seconds)
{
    struct tm local
    {
    };
    char stamp[32] = "";
    if (::localtime_r(&seconds, &local) != nullptr)
        std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &local);
    return stamp;
}

void removeIfPlainFile(const std::string& path)
{
    struct stat status
    {
    };
    if (::lstat(path.c_str(), &status) == 0 && S_ISREG(status.st_mode)) ::unlink(path.c_str());
}

// Opens a state file to read it, and tells what it is.
Descriptor openToRead(const std::string& name, struct stat& status)
{
    // Not blocking at the open: a named pipe by the file's name would wait for a writer.
    Descriptor file(::open(name.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY));
    if (!file.isOpen()) throwFileError(errno);
    if (::fstat(file.get(), &status) != 0) throwFileError(errno);
    // Only a file holds state: a pipe would stall start-up, a device such as /dev/zero would
    // never end, and a folder has no bytes.
    if (!S_ISREG(status.st_mode)) refuseNonFile(name);
    return file;
}

} // namespace

StateFileHead readStateFile(const std::string& name, std::size_t readAtMost)
{
    struct stat status
    {
    };
    const Descriptor file = openToRead(name, status);

    // What the file states it holds, up to the bound, is read straight into its place: a 10 MB
    // "CmdConfig" neither grows the text step by step nor has the kernel fault in fresh pages
    // one by one. A file that grows meanwhile, or holds more than it states (the kernel's status
    // files state nothing), is read on by chunks, up to the bound all the same.
    const auto stated = static_cast<std::uintmax_t>(status.st_size);
    StateFileHead head;
    head.version = versionOf(status);
    head.bytes.resize(static_cast<std::size_t>(std::min<std::uintmax_t>(stated, readAtMost)));
    std::size_t got = 0;
    char chunk[64 * 1024];
    while (got < readAtMost) {
        const bool inPlace = got < head.bytes.size();
        char* const into = inPlace ? head.bytes.data() + got : chunk;
        const std::size_t room =
            inPlace ? head.bytes.size() - got : std::min(sizeof chunk, readAtMost - got);
        const ssize_t n = ::read(file.get(), into, room);
        if (n < 0) {
            if (errno == EINTR) continue;
            throwFileError(errno);
        }
        if (n == 0) break;
        if (!inPlace) head.bytes.append(chunk, static_cast<std::size_t>(n));
        got += static_cast<std::size_t>(n);
    }
    head.bytes.resize(got); // shorter than it was a moment ago
    head.size = std::max<std::uintmax_t>(stated, got);
    // Read up to the bound, a file that goes on is told from one that ends there by one byte.
    if (got == readAtMost && head.size == got) {
        char more = 0;
        ssize_t n = 0;
        do {
            n = ::read(file.get(), &more, 1);
        } while (n < 0 && errno == EINTR);
        if (n > 0) ++head.size;
    }
    return head;
}

OpenStateFile::OpenStateFile(const std::string& name)
{
    struct stat status
    {
    };
    file_ = std::make_unique<Descriptor>(openToRead(name, status));
    version_ = versionOf(status);
    links_ = static_cast<std::uint64_t>(status.st_nlink);
}

OpenStateFile::~OpenStateFile() = default;

std::size_t OpenStateFile::readAt(std::uintmax_t offset, char* into, std::size_t count) const
{
    std::size_t got = 0;
    while (got < count) {
        const ssize_t n =
            ::pread(file_->get(), into + got, count - got, static_cast<off_t>(offset + got));
        if (n < 0) {
            if (errno == EINTR) continue;
            throwFileError(errno);
        }
        if (n == 0) break; // the file ends here
        got += static_cast<std::size_t>(n);
    }
    return got;
}

bool OpenStateFile::unchangedSinceOpened() const
{
    struct stat status
    {
    };
    if (::fstat(file_->get(), &status) != 0) return false;
    const StateFileVersion now = versionOf(status);
    if (now.size != version_.size || now.modifiedNs != version_.modifiedNs) return false;
    // The change time moves with any write, even one whose modification time was put back, but
    // also when the file gains or loses a name: a save that renames a new file over it, or a
    // backup's second name. Only a change with as many names as before is taken for a write.
    return now.changedNs == version_.changedNs ||
           static_cast<std::uint64_t>(status.st_nlink) != links_;
}

StateFileVersion stateFileVersion(const std::string& name)
{
    struct stat status
    {
    };
    if (::stat(followLinks(name).c_str(), &status) == 0) return versionOf(status);
    if (errno == ENOENT) return {};
    throwFileError(errno);
}

StateFileVersion writeStateFile(const std::string& name, std::string_view bytes)
{
    // Through a link the file it names is replaced, in that file's folder, and the link stays.
    const std::string target = followLinks(name);
    struct stat previous
    {
    };
    const bool exists = lookAt(target, previous);
    if (exists && !S_ISREG(previous.st_mode)) refuseNonFile(name);
    return replaceFile(target, exists ? &previous : nullptr,
                       [bytes](int fd) { return writeAll(fd, bytes); });
}

void keepAsBackup(const std::string& name)
{
    const std::string source = followLinks(name);
    struct stat status
    {
    };
    if (!lookAt(source, status)) return;
    // A pipe, a device or a folder by the file's name has no content to keep, and is not the
    // program's to move or replace: the user must clear the way.
    if (!S_ISREG(status.st_mode)) refuseNonFile(name);
    // The file may be huge (a truncate, a disk error): a second name for it costs nothing, and
    // since a save puts a new file in its place, the backup keeps the old one.
    const std::string backup = name + ".bak";
    if (!backupNameIsFree(backup, status)) return;
    if (linkAsBackup(source, backup) == 0) return;
    copyAsBackup(source, name, backup);
}

std::string keepChangedFile(const std::string& name)
{
    const std::string source = followLinks(name);
    struct stat status
    {
    };
    if (!lookAt(source, status)) return {}; // gone meanwhile: nothing is left to keep
    if (!S_ISREG(status.st_mode)) refuseNonFile(name);
    const std::string stem = name + ".changed-" + localTimeStamp(status.st_mtim.tv_sec);
    for (int attempt = 1; attempt <= kMostNameAttempts; ++attempt) {
        std::string kept = stem;
        if (attempt > 1) (kept += '-') += std::to_string(attempt);
        struct stat there
        {
        };
        if (lookAt(kept, there)) {
            if (sameFile(there, status)) return kept; // kept so before
            continue;
        }
        if (::link(source.c_str(), kept.c_str()) == 0) {
            syncFolder(folderOf(kept));
            return kept;
        }
        if (errno == EEXIST) continue;
        if (!cannotLink(errno)) throwFileError(errno);
        copyAsBackup(source, name, kept);
        return kept;
    }
    throwFileError(EEXIST);
}

void KnownStateFile::lookedAt()
{
    try {
        known_ = stateFileVersion(name_);
    } catch (const RuntimeError&) {
        known_ = {}; // what cannot be looked at cannot be read either: the load tells why
    }
}

std::string KnownStateFile::keepIfChanged()
{
    const StateFileVersion now = stateFileVersion(name_);
    if (!now.exists || now == known_) return {};
    return keepChangedFile(name_);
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
