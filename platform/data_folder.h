#pragma once

#include <filesystem>
#include <string>

namespace velmora {

// The user's home folder: $HOME, or the home folder of the user's account when it is unset;
// empty when there is none.
std::filesystem::path homeFolder();

// The folder the program keeps its files in when started from the desktop menu: "velmora"
// under the user's data directory, which is $XDG_DATA_HOME when that is an absolute path and
// ~/.local/share otherwise. Empty when the user has no home folder either.
std::filesystem::path menuDataFolder();

// The same from the given values of $XDG_DATA_HOME (null when unset) and the home folder.
std::filesystem::path menuDataFolder(const char* xdgDataHome, const std::filesystem::path& home);

// Creates the folder when it is missing (and its missing parents, open to the user alone) and
// makes it the current directory. Returns why that failed, or an empty text when it is done:
// the system's words for an error, or the program's own (in UTF-8, as the system's are).
std::string enterFolder(const std::filesystem::path& folder);

} // namespace velmora
