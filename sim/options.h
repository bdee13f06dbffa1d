#pragma once

#include "sim/simulated_device.h"

#include <chrono>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace velmora::sim {

// What the simulator's command line asks for.
struct Options
{
    Behaviour behaviour;
    std::filesystem::path link;
    // The schedule: vanish this long after each appearance, come back this long after each
    // vanishing (also one a signal caused).
    std::optional<std::chrono::milliseconds> presentFor;
    std::optional<std::chrono::milliseconds> goneFor;
    bool verbose = false; // tell each line heard and each change on standard output
    bool help = false;
};

struct ParsedOptions
{
    Options options;
    std::string error; // empty when the command line was understood
};

// The arguments after the program's name.
ParsedOptions parseOptions(const std::vector<std::string_view>& arguments);

// A text with the escapes \r \n \t \\ \e and \xHH turned into their bytes; nothing for a
// broken escape.
std::optional<std::string> unescape(std::string_view text);

// What --help prints.
std::string helpText();

} // namespace velmora::sim
