#pragma once

#include <string>

namespace velmora::app {

// What the program is asked on its command line. It takes no settings there: --help and
// --version are answered without a window (and without touching any file), the desktop
// menu's entry says where it was started from, and every other argument is ignored.
enum class StartRequest
{
    OpenWindow,
    PrintHelp,
    PrintVersion,
};

struct CommandLine
{
    StartRequest request = StartRequest::OpenWindow;
    // Started from the desktop menu, which starts programs in the home folder: the program's
    // files then go to a folder of their own under the user's data directory.
    bool fromMenu = false;
};

// Reads the arguments after the program's name; the first of --help and --version wins, and
// nothing after "--" is read.
CommandLine readCommandLine(int argc, const char* const argv[]);

// The texts printed for --help and --version, each ending with a line break. The help is in
// Windows-1251, as the program's texts are; the terminal gets it in the user's language.
std::string helpText();
std::string versionText();

} // namespace velmora::app
