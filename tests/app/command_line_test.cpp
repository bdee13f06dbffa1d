// What the command line asks for, and the texts printed for it.
#include "app/command_line.h"

#include "text/windows1251.h"
#include "window/texts.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace velmora::app {
namespace {

using text::literals::operator""_cp1251;

CommandLine read(std::vector<const char*> arguments)
{
    arguments.insert(arguments.begin(), "velmora");
    return readCommandLine(static_cast<int>(arguments.size()), arguments.data());
}

TEST(CommandLineTest, AsksForWhatTheArgumentsSay)
{
    using enum StartRequest;
    struct Case
    {
        std::vector<const char*> arguments;
        StartRequest request;
        bool fromMenu;
    };
    const Case cases[] = {
        {{}, OpenWindow, false},
        {{"--help"}, PrintHelp, false},
        {{"-h"}, PrintHelp, false},
        {{"--version"}, PrintVersion, false},
        {{"--from-menu"}, OpenWindow, true},
        {{"--from-menu", "--version"}, PrintVersion, true},
        // The first question wins; arguments the program does not know are ignored.
        {{"--version", "--help"}, PrintVersion, false},
        {{"/dev/ttyUSB0", "--help", "--version"}, PrintHelp, false},
        {{"-v", "--verbose", "help", "--HELP", "--help=all", "-platform", "xcb"},
         OpenWindow,
         false},
        // Nothing after "--" is an option.
        {{"--", "--help", "--from-menu"}, OpenWindow, false},
    };
    for (const Case& c : cases) {
        std::string shown;
        for (const char* argument : c.arguments)
            shown += std::string(argument) + " ";
        SCOPED_TRACE(shown);
        const CommandLine line = read(c.arguments);
        EXPECT_EQ(line.request, c.request);
        EXPECT_EQ(line.fromMenu, c.fromMenu);
    }
}

TEST(CommandLineTest, TheVersionIsTheOneInTheWindowsCaption)
{
    const std::string caption = window::kCaption;
    EXPECT_EQ(versionText(), "Velmora " + caption.substr(caption.find(" v") + 2) + "\n");
    EXPECT_EQ(versionText(), "Velmora 1.07\n");
}

TEST(CommandLineTest, HelpNamesEveryOptionAndWhereTheFilesGo)
{
    const std::string help = helpText();
    const std::vector<std::string> words = {"velmora [--help | --version]",
                                            "--help",
                                            "--version",
                                            "--from-menu",
                                            "$XDG_DATA_HOME/velmora",
                                            "текущем каталоге"_cp1251,
                                            "LANGUAGE=en velmora",
                                            "velmora(1)"};
    for (const std::string& word : words)
        EXPECT_NE(help.find(word), std::string::npos) << word;
    EXPECT_EQ(help.back(), '\n');
    // Short enough for one screen, lines for an 80-column terminal.
    std::size_t start = 0;
    int lines = 0;
    for (std::size_t end; (end = help.find('\n', start)) != std::string::npos; start = end + 1) {
        EXPECT_LE(end - start, 79u) << help.substr(start, end - start);
        ++lines;
    }
    EXPECT_LE(lines, 20);
}

} // namespace
} // namespace velmora::app
