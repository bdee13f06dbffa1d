#pragma once

#include <string>

namespace velmora::run {

// What --help and --version print, each ending with a line break. The help is in Windows-1251, as
// the program's texts are; the terminal gets it in the user's language.
std::string helpText();
std::string versionText();

} // namespace velmora::run
