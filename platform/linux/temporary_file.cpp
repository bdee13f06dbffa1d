#include "platform/linux/temporary_file.h"

#include "platform/linux/link_target.h"
#include "platform/runtime_error.h"

#include <cerrno>
#include <cstdio>
#include <dirent.h>
#include <fcntl.h>
#include <random>
#include <string_view>
#include <sys/file.h>
#include <sys/stat.h>
#include <vector>

namespace velmora {

namespace {

constexpr std::string_view kMark = ".velmora-save.";
constexpr std::size_t kSuffixLength = 12;
constexpr std::string_view kSuffixCharacters =
    "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";

std::string prefixOf(const std::string& fileName)
{
    std::string prefix = ".";
    prefix += fileName;
    prefix += kMark;
    return prefix;
}

std::string randomSuffix()
{
    std::random_device source;
    std::uniform_int_distribution<std::size_t> pick(0, kSuffixCharacters.size() - 1);
    std::string suffix(kSuffixLength, ' ');
    for (char& c : suffix)
        c = kSuffixCharacters[pick(source)];
    return suffix;
}

int lockExclusively(int fd, int how)
{
    while (::flock(fd, how) != 0) {
        if (errno != EINTR) return errno;
    }
    return 0;
}

// Takes the lock of a leftover and removes it, unless a save holds it. The name is checked to
// still be the file that was locked, so a file put there meanwhile is not removed.
void removeIfStale(const std::string& path)
{
    Descriptor file(
        ::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
    if (!file.isOpen()) return;
    struct stat locked
    {
    };
    if (::fstat(file.get(), &locked) != 0 || !S_ISREG(locked.st_mode)) return;
    if (lockExclusively(file.get(), LOCK_EX | LOCK_NB) != 0) return; // a save in progress
    struct stat named
    {
    };
    if (::lstat(path.c_str(), &named) != 0) return;
    if (named.st_dev != locked.st_dev || named.st_ino != locked.st_ino) return;
    ::unlink(path.c_str()); // while the lock is held: see the constructor below
}

} // namespace

TemporaryFile::TemporaryFile(const std::string& target, mode_t mode) : file_(-1)
{
    for (int attempt = 0; attempt < kMostNameAttempts; ++attempt) {
        std::string candidate = temporaryNameBeside(target);
        const int fd =
            ::open(candidate.c_str(),
                   O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_NOCTTY | O_CLOEXEC, mode);
        if (fd < 0) {
            if (errno == EEXIST) continue;
            throwFileError(errno);
        }
        Descriptor file(fd);
        // A clean-up may have found the new file before it was locked, taken its lock and
        // removed it; it does so only while holding the lock, so once the lock is ours the file
        // either still has its name or has none at all. A file system without locks refuses the
        // clean-up's lock too, and the file is then never taken for a leftover.
        if (lockExclusively(fd, LOCK_EX) == 0) {
            struct stat status
            {
            };
            if (::fstat(fd, &status) != 0) {
                const int error = errno;
                ::unlink(candidate.c_str());
                throwFileError(error);
            }
            if (status.st_nlink == 0) continue;
        }
        path_ = std::move(candidate);
        file_ = std::move(file);
        return;
    }
    throwFileError(EEXIST);
}

TemporaryFile::~TemporaryFile()
{
    if (!replaced_ && !path_.empty()) ::unlink(path_.c_str());
}

int TemporaryFile::replace(const std::string& target, struct stat& written)
{
    if (::fsync(file_.get()) != 0 && errno != EINVAL) return errno;
    // Still locked while it is renamed: a clean-up must not take it for a leftover meanwhile.
    if (::rename(path_.c_str(), target.c_str()) != 0) return errno;
    replaced_ = true;
    if (::fstat(file_.get(), &written) != 0) written = {};
    // Everything is on the disk since the fsync above: closing can lose nothing any more.
    file_.close();
    syncFolder(folderOf(target));
    return 0;
}

std::string temporaryNameBeside(const std::string& target)
{
    return folderOf(target) + '/' + prefixOf(fileNameOf(target)) + randomSuffix();
}

bool isTemporaryOf(const std::string& entry, const std::string& fileName)
{
    const std::string prefix = prefixOf(fileName);
    if (entry.size() != prefix.size() + kSuffixLength ||
        entry.compare(0, prefix.size(), prefix) != 0)
        return false;
    return entry.find_first_not_of(kSuffixCharacters, prefix.size()) == std::string::npos;
}

void removeStaleTemporaries(const std::string& folder, const std::string& fileName)
{
    DIR* const listing = ::opendir(folder.c_str());
    if (listing == nullptr) return;
    std::vector<std::string> leftovers;
    while (const dirent* entry = ::readdir(listing)) {
        if (isTemporaryOf(entry->d_name, fileName)) leftovers.emplace_back(entry->d_name);
    }
    ::closedir(listing);
    for (const std::string& leftover : leftovers)
        removeIfStale(folder + '/' + leftover);
}

void syncFolder(const std::string& folder)
{
    Descriptor dir(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (dir.isOpen()) ::fsync(dir.get());
}

} // namespace velmora
