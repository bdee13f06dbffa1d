#pragma once

#include <filesystem>
#include <string>

namespace velmora::app {

// A folder as the window names it: Windows-1251 text, the user's home folder written "~" as a
// terminal would. A path the file system holds in UTF-8 (as Linux names files) is read as UTF-8;
// one that is not is shown as its bytes.
std::string folderAsShown(const std::filesystem::path& folder, const std::filesystem::path& home);

} // namespace velmora::app
