#pragma once

#include <cstdint>
#include <filesystem>
#include <string>

namespace velmora::test {

// A fresh folder under the system's temporary directory, removed with everything in it when
// the object goes.
class TemporaryFolder
{
public:
    TemporaryFolder();
    ~TemporaryFolder();
    TemporaryFolder(const TemporaryFolder&) = delete;
    TemporaryFolder& operator=(const TemporaryFolder&) = delete;

    const std::filesystem::path& path() const { return path_; }

private:
    std::filesystem::path path_;
};

// The whole content of a file, byte for byte; empty when it cannot be read.
std::string readWholeFile(const std::filesystem::path& path);

// Makes a file (created when missing) `size` bytes long without writing: past what it holds
// comes a hole that costs no disk, as `truncate -s 1T` makes one.
void lengthenSparsely(const std::filesystem::path& path, std::uintmax_t size);

// A tebibyte, the size of the huge files a truncate leaves.
inline constexpr std::uintmax_t kTebibyte = std::uintmax_t{1} << 40;

// A fresh temporary directory that is the current directory for the object's life, where the
// program keeps its state files and logs.
class TemporaryDirectory
{
public:
    TemporaryDirectory();
    ~TemporaryDirectory();
    TemporaryDirectory(const TemporaryDirectory&) = delete;
    TemporaryDirectory& operator=(const TemporaryDirectory&) = delete;

    const std::filesystem::path& path() const { return folder_.path(); }

private:
    std::filesystem::path previous_;
    TemporaryFolder folder_;
};

} // namespace velmora::test
