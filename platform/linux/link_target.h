#pragma once

#include <string>

namespace velmora {

// The path a name stands for once its symbolic links are followed, however many in a chain:
// a relative link counts from the folder that holds the link. A dangling link gives the path
// of the file it names, which a save then creates; a name that is no link gives itself.
// Throws the runtime's file error (a loop of links is "I/O error 40").
std::string followLinks(const std::string& name);

// The folder a path lies in ("." for a bare name) and its last part.
std::string folderOf(const std::string& path);
std::string fileNameOf(const std::string& path);

} // namespace velmora
