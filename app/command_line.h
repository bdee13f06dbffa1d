#pragma once

#include "platform/serial_port.h"

#include <optional>
#include <string>

namespace velmora::app {

// What the program is asked on its command line: --help and --version are answered without a
// window (and without touching any file), the desktop menu's entry says where it was started
// from, and the line's settings are taken as if chosen in the window at start-up. Anything the
// program does not know ends it at once, with what was wrong.
enum class StartRequest
{
    OpenWindow,
    PrintHelp,
    PrintVersion,
    Refuse, // a usage error: CommandLine::error says which
};

// The port and its line as the options choose them, each as if chosen in the window once it
// has started; what no option names stays as the settings file left it.
struct StartChoices
{
    std::optional<std::string> port{};     // --port PATH, or the one argument that is no option
    std::optional<std::string> baudRate{}; // --baud N (--speed N): digits, as typed into the box
    std::optional<std::string> dataBits{}; // --data-bits: "5", "6", "7" or "8", the box's entry
    std::optional<std::string> stopBits{}; // --stop-bits: "1", "1,5" or "2", the box's entry
    std::optional<Parity> parity{};
    std::optional<FlowControl> flowControl{};
    std::optional<TextEncoding> textEncoding{};
    std::optional<std::string> captureFile{}; // --capture FILE: every received byte, as it came
    bool connect = false;                     // --connect, once the window is up

    bool operator==(const StartChoices&) const = default;
};

struct CommandLine
{
    StartRequest request = StartRequest::OpenWindow;
    // Started from the desktop menu, which starts programs in the home folder: the program's
    // files then go to a folder of their own under the user's data directory.
    bool fromMenu = false;
    StartChoices choices;
    // Why the command line was refused, in Windows-1251, naming the option or value.
    std::string error;
};

// Reads the arguments after the program's name. The first of --help and --version wins over
// everything after it; an unknown option, a value missing or out of range, or a second port is
// refused. Options take their value as the next argument or after '=' (--baud=115200); nothing
// after "--" is an option, so a port whose name starts with '-' can still be given. Qt's own
// options (-platform offscreen, -display :1, -style Fusion, -session ...) are left for the
// toolkit, which reads the same command line.
CommandLine readCommandLine(int argc, const char* const argv[]);

// The texts printed for --help and --version, each ending with a line break. The help is in
// Windows-1251, as the program's texts are; the terminal gets it in the user's language.
std::string helpText();
std::string versionText();

// Patterns of the refusals (Windows-1251, "%1" the option or argument, "%2" the value, "%3"
// what the option takes).
extern const std::string kUnknownOption;
extern const std::string kMissingValue;
extern const std::string kBadValue;
extern const std::string kSecondPort;
// The line after a refusal, telling where the options are listed.
extern const std::string kSeeHelp;

} // namespace velmora::app
