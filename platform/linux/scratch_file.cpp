/*
 * Gives the program an unnamed temporary file to hold bytes beyond memory. append writes at the
 * end kept in size_, read fetches a range onto a string, and clear empties the file.
 * makeScratchFile opens it in TMPDIR or /tmp, and the Descriptor closes it when the object goes.
 */
#include "platform/scratch_file.h"

#include "platform/linux/descriptor.h"
#include "platform/runtime_error.h"

#include <cerrno>
#include <cstdlib>
#include <fcntl.h>
#include <unistd.h>

namespace velmora {

namespace {

class LinuxScratchFile : public ScratchFile
{
public:
    explicit LinuxScratchFile(int fd) : file_(fd) {}

    void append(std::span<const std::uint8_t> bytes) override
    {
        while (!bytes.empty()) {
            // Writes at size_ rather than at the file position, so reads by pread never move where
            // the next append lands.
            const ssize_t put =
                ::pwrite(file_.get(), bytes.data(), bytes.size(), static_cast<off_t>(size_));
            if (put < 0 && errno == EINTR) continue;
            // A write that puts nothing and reports no error counts as a full disk, so the loop
            // cannot spin.
            if (put <= 0) throwFileError(put < 0 ? errno : ENOSPC);
            size_ += static_cast<std::uint64_t>(put);
            bytes = bytes.subspan(static_cast<std::size_t>(put));
        }
    }

    void read(std::uint64_t offset, std::size_t count, std::string& into) override
    {
        const std::size_t start = into.size();
        into.resize(start + count);
        std::size_t got = 0;
        while (got < count) {
            const ssize_t n = ::pread(file_.get(), into.data() + start + got, count - got,
                                      static_cast<off_t>(offset + got));
            if (n < 0 && errno == EINTR) continue;
            // The string is cut back to what was read before throwing. Example: size 10, read(8,
            // 4) gets 2 bytes, then 0, so into grows by 2 and ReadBeyondEndOfFile is thrown.
            if (n <= 0) {
                into.resize(start + got);
                if (n == 0) throw ReadBeyondEndOfFile();
                throwFileError(errno);
            }
            got += static_cast<std::size_t>(n);
        }
    }

    void clear() override
    {
        if (::ftruncate(file_.get(), 0) != 0) throwFileError(errno);
        size_ = 0;
    }

    std::uint64_t size() const override { return size_; }

private:
    Descriptor file_;
    // Bytes appended since the last clear: the offset of the next append.
    std::uint64_t size_ = 0;
};

std::string scratchFolder()
{
    const char* folder = std::getenv("TMPDIR");
    // An unset or empty TMPDIR falls back to /tmp.
    return folder != nullptr && *folder != '\0' ? folder : "/tmp";
}

} // namespace

std::unique_ptr<ScratchFile> makeScratchFile()
{
    const std::string folder = scratchFolder();
    // A file without a name from the start; a file system that cannot make one gets a named file
    // that is unlinked at once.
    int fd = ::open(folder.c_str(), O_TMPFILE | O_RDWR | O_CLOEXEC, 0600);
    if (fd < 0) {
        std::string name = folder + "/velmora-run.XXXXXX";
        // mkostemp fills in the six X's of name in place, which is why the name is passed as
        // writable data.
        fd = ::mkostemp(name.data(), O_CLOEXEC);
        if (fd < 0) throwFileError(errno);
        ::unlink(name.c_str());
    }
    return std::make_unique<LinuxScratchFile>(fd);
}

} // namespace velmora
