/*
 * Creates uniquely named scratch folders that are removed with their contents on destruction,
 * reads files whole, lengthens files with ftruncate, and makes a scratch folder the current
 * directory for a scope. TemporaryDirectory records the old directory before its folder member is
 * built, then changes into the folder. Its destructor body restores the old directory before the
 * folder member is destroyed, so the folder is removed only after the process has left it.
 */
#include "tests/support/temporary_folder.h"

#include <cerrno>
#include <cstdlib>
#include <fcntl.h>
#include <fstream>
#include <sstream>
#include <system_error>
#include <unistd.h>

namespace velmora::test {

TemporaryFolder::TemporaryFolder()
{
    // mkdtemp rewrites the trailing six X characters in place, so the string's own writable buffer
    // is passed and must end with exactly them.
    std::string pattern = (std::filesystem::temp_directory_path() / "velmora-test-XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr)
        throw std::system_error(errno, std::generic_category(), "mkdtemp");
    path_ = pattern;
}

TemporaryFolder::~TemporaryFolder()
{
    // Errors are swallowed because a destructor must not throw.
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
}

std::string readWholeFile(const std::filesystem::path& path)
{
    std::ifstream file(path, std::ios::binary);
    std::stringstream content;
    content << file.rdbuf();
    return content.str();
}

void lengthenSparsely(const std::filesystem::path& path, std::uintmax_t size)
{
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0644);
    if (fd < 0) throw std::system_error(errno, std::generic_category(), "open");
    const int result = ::ftruncate(fd, static_cast<off_t>(size));
    // errno is saved before close, which may overwrite it.
    const int error = errno;
    ::close(fd);
    if (result != 0) throw std::system_error(error, std::generic_category(), "ftruncate");
}

TemporaryDirectory::TemporaryDirectory() : previous_(std::filesystem::current_path())
{
    std::filesystem::current_path(folder_.path());
}

TemporaryDirectory::~TemporaryDirectory()
{
    std::error_code ignored;
    std::filesystem::current_path(previous_, ignored);
}

} // namespace velmora::test
