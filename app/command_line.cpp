#include "app/command_line.h"

#include <string_view>

namespace velmora::app {

CommandLine readCommandLine(int argc, const char* const argv[])
{
    CommandLine line;
    for (int i = 1; i < argc; ++i) {
        const std::string_view argument = argv[i];
        if (argument == "--") break;
        if (line.request == StartRequest::OpenWindow) {
            if (argument == "--help" || argument == "-h") line.request = StartRequest::PrintHelp;
            if (argument == "--version") line.request = StartRequest::PrintVersion;
        }
        if (argument == "--from-menu") line.fromMenu = true;
    }
    return line;
}

std::string helpText()
{
    return "Usage: velmora [--help | --version]\n"
           "A terminal for one serial port: pick the port and its line settings in the\n"
           "window, connect, send commands as text or hexadecimal bytes, watch the answers.\n"
           "Its settings (CfgTerminal), macros (CmdConfig), command history (OldCmd) and\n"
           "log files (LOG_*.txt) are kept in the current directory.\n"
           "\n"
           "  -h, --help   print this text and exit\n"
           "  --version    print the version and exit\n"
           "  --from-menu  keep them in $XDG_DATA_HOME/velmora (~/.local/share/velmora)\n"
           "               instead, made when missing (the desktop menu's entry passes it)\n"
           "\n"
           "Other arguments are ignored. See velmora(1).\n";
}

std::string versionText()
{
    return "Velmora " VELMORA_VERSION "\n";
}

} // namespace velmora::app
