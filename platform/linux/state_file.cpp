#include "platform/state_file.h"

#include "platform/runtime_error.h"

#include <cerrno>
#include <fcntl.h>
#include <filesystem>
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

// Owns a descriptor so that every early exit closes it.
class Descriptor
{
public:
    explicit Descriptor(int fd) : fd_(fd) {}
    ~Descriptor()
    {
        if (fd_ >= 0) ::close(fd_);
    }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;

    int get() const { return fd_; }
    // Closes now, reporting what close() reports (NFS and full disks can fail only here).
    int close()
    {
        const int result = ::close(fd_);
        fd_ = -1;
        return result == 0 ? 0 : errno;
    }

private:
    int fd_;
};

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

// Writes a new file, returning the error number of the first step that failed (0 on success).
int writeNewFile(const std::string& path, std::string_view bytes)
{
    Descriptor file(::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666));
    if (file.get() < 0) return errno;
    if (const int error = writeAll(file.get(), bytes); error != 0) return error;
    if (::fsync(file.get()) != 0 && errno != EINVAL) return errno;
    return file.close();
}

// The rename is only durable once the folder's entry is on the disk; a failure here loses
// nothing that a later sync would not write, so it is not reported.
void syncFolderOf(const std::string& name)
{
    const std::filesystem::path parent = std::filesystem::path(name).parent_path();
    const std::filesystem::path folder = parent.empty() ? std::filesystem::path(".") : parent;
    Descriptor dir(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (dir.get() >= 0) ::fsync(dir.get());
}

void replaceFile(const std::string& name, std::string_view bytes)
{
    const std::string temporary = name + ".tmp";
    if (const int error = writeNewFile(temporary, bytes); error != 0) {
        ::unlink(temporary.c_str());
        throwFileError(error);
    }
    if (::rename(temporary.c_str(), name.c_str()) != 0) {
        const int error = errno;
        ::unlink(temporary.c_str());
        throwFileError(error);
    }
    syncFolderOf(name);
}

} // namespace

std::string readStateFile(const std::string& name)
{
    // Not blocking at the open: a named pipe by the file's name would wait for a writer.
    Descriptor file(::open(name.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK));
    if (file.get() < 0) throwFileError(errno);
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
    replaceFile(name, bytes);
}

void keepAsBackup(const std::string& name)
{
    struct stat status
    {
    };
    if (::stat(name.c_str(), &status) != 0) {
        if (errno == ENOENT) return;
        throwFileError(errno);
    }
    // A pipe, a device or a folder by the file's name has no content to copy, and is not the
    // program's to move or replace: the user must clear the way.
    if (!S_ISREG(status.st_mode)) refuseNonFile(name);
    std::string content;
    try {
        content = readStateFile(name);
    } catch (const FileNotFound&) {
        return;
    }
    replaceFile(name + ".bak", content);
}

} // namespace velmora
