#pragma once

#include "session/command_file_run.h"
#include "session/port.h"

#include <chrono>
#include <optional>
#include <string>
#include <vector>

namespace velmora::run {

// What velmora-run is asked on its command line.
struct RunRequest
{
    enum class What
    {
        Script,      // a Lua script
        CommandFile, // a command file on one port
        Help,
        Version,
    };

    What what = What::Help;
    std::string script;                       // the script's path
    std::vector<std::string> scriptArguments; // what the script sees as `arg`
    session::PortSettings port;               // the command file's port
    session::CommandFilePlan plan;
    std::string log;   // --log: the first port's log file
    std::string junit; // --junit
    std::string json;  // --json
    std::optional<std::chrono::milliseconds> timeout;
};

// A command line that asks for nothing velmora-run can do: the pattern of its message (Windows-
// 1251, "%1" and "%2" standing for the pieces) and the pieces.
struct UsageError
{
    std::string pattern;
    std::string option;
    std::string value;
};

struct ParsedCommandLine
{
    RunRequest request;
    std::optional<UsageError> error;
};

// Reads the arguments after the program's name. The options may come before and after the script;
// the first argument after the script that is not one of them, and everything after "--", is the
// script's. --help and --version win over everything else.
ParsedCommandLine readCommandLine(const std::vector<std::string>& arguments);

} // namespace velmora::run
