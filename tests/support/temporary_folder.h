#pragma once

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

} // namespace velmora::test
