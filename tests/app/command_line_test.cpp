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

// Puts a program name in front so the case lists hold only the arguments, as argv[0] holds the
// program itself. The vector is taken by value, so the insert leaves the caller's list untouched,
// and data() gives the const char* array that readCommandLine takes.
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
    // --from-menu is recorded alongside whatever is asked: with --version as well, the request is
    // PrintVersion and fromMenu is still true.
    const Case cases[] = {
        {{}, OpenWindow, false},
        {{"--help"}, PrintHelp, false},
        {{"-h"}, PrintHelp, false},
        {{"--version"}, PrintVersion, false},
        {{"--from-menu"}, OpenWindow, true},
        {{"--from-menu", "--version"}, PrintVersion, true},
        // The first question wins, and nothing after it is looked at.
        {{"--version", "--help"}, PrintVersion, false},
        {{"/dev/ttyUSB0", "--help", "--version"}, PrintHelp, false},
        {{"--help", "--bogus"}, PrintHelp, false},
        // What the program does not know is refused, not ignored.
        {{"--bogus", "--help"}, Refuse, false},
        {{"-v"}, Refuse, false},
        {{"--HELP"}, Refuse, false},
        // Qt's own options are the toolkit's, with their values.
        {{"-platform", "offscreen", "--style=Fusion", "-reverse", "-session", "1a2b"},
         OpenWindow,
         false},
        // Nothing after "--" is an option: a port whose name starts with a dash.
        {{"--", "--help"}, OpenWindow, false},
    };
    for (const Case& c : cases) {
        std::string shown;
        for (const char* argument : c.arguments)
            shown += std::string(argument) + " ";
        // The trace joins the arguments with spaces, so a failing case shows its whole command
        // line.
        SCOPED_TRACE(shown);
        const CommandLine line = read(c.arguments);
        EXPECT_EQ(line.request, c.request);
        EXPECT_EQ(line.fromMenu, c.fromMenu);
        // error is empty exactly when the request is not Refuse: every refusal carries a message,
        // and no accepted line does.
        EXPECT_EQ(line.error.empty(), c.request != Refuse);
    }
    // After "--", the next argument is taken as the port, even though it is spelt like the help
    // option.
    EXPECT_EQ(read({"--", "--help"}).choices.port, "--help");
}

TEST(CommandLineTest, TheLinesOptionsAreTakenAsTheWindowWouldTakeThem)
{
    const CommandLine full = read({"--port", "/dev/ttyUSB0", "--baud", "921600", "--data-bits", "7",
                                   "--stop-bits", "1.5", "--parity", "even", "--flow", "rts-cts",
                                   "--encoding", "UTF-8", "--capture", "rx.bin", "--connect"});
    ASSERT_EQ(full.request, StartRequest::OpenWindow) << full.error;
    // "1.5" on the command line comes back as "1,5", the spelling the choices hold for the window;
    // all other values pass through as given.
    EXPECT_EQ(full.choices, (StartChoices{.port = "/dev/ttyUSB0",
                                          .baudRate = "921600",
                                          .dataBits = "7",
                                          .stopBits = "1,5",
                                          .parity = Parity::Even,
                                          .flowControl = FlowControl::RtsCts,
                                          .textEncoding = TextEncoding::Utf8,
                                          .captureFile = "rx.bin",
                                          .connect = true}));
    // The other spellings a terminal user types: the port alone, '=', GTKTerm's --speed.
    const CommandLine short_ = read({"/dev/ttyACM0", "--speed=74880", "--flow=xon-xoff"});
    // Options that are not given stay at StartChoices' defaults, so comparing with a default-built
    // struct also proves nothing else was set.
    StartChoices expected;
    expected.port = "/dev/ttyACM0";
    expected.baudRate = "74880";
    expected.flowControl = FlowControl::XonXoff;
    EXPECT_EQ(short_.choices, expected);
    // Naming the same port twice, once alone and once with --port, is accepted; only a second,
    // different port is refused, as the /dev/ttyS1 case shows.
    EXPECT_EQ(read({"/dev/ttyS0", "--port", "/dev/ttyS0"}).choices.port, "/dev/ttyS0");
}

TEST(CommandLineTest, AWrongOptionOrValueIsNamedInTheRefusal)
{
    struct Case
    {
        std::vector<const char*> arguments;
        std::string error;
    };
    // "--capture=" with nothing after the '=' counts as no value, the same as "--port" at the end
    // of the line. A baud of "0" is refused with the same range text as a word that is not a
    // number.
    const Case cases[] = {
        {{"--bogus"}, "velmora: неизвестный параметр --bogus"_cp1251},
        {{"--port"}, "velmora: у параметра --port нет значения"_cp1251},
        {{"--capture="}, "velmora: у параметра --capture нет значения"_cp1251},
        {{"--baud", "fast"},
         "velmora: значение fast параметра --baud не подходит (нужно: 1200 .. 4000000)"_cp1251},
        {{"--baud", "0"},
         "velmora: значение 0 параметра --baud не подходит (нужно: 1200 .. 4000000)"_cp1251},
        {{"--data-bits", "9"},
         "velmora: значение 9 параметра --data-bits не подходит (нужно: 5 | 6 | 7 | 8)"_cp1251},
        {{"--stop-bits=3"},
         "velmora: значение 3 параметра --stop-bits не подходит (нужно: 1 | 1.5 | 2)"_cp1251},
        {{"--parity", "n"},
         "velmora: значение n параметра --parity не подходит (нужно: none | odd | even | mark "
         "| space)"_cp1251},
        {{"--encoding", "koi8-r"},
         "velmora: значение koi8-r параметра --encoding не подходит (нужно: windows-1251 | "
         "utf-8)"_cp1251},
        {{"/dev/ttyS0", "/dev/ttyS1"},
         "velmora: порт указан дважды: /dev/ttyS1 (программа открывает один порт)"_cp1251},
    };
    for (const Case& c : cases) {
        // Only the first argument is traced, which is enough to tell these cases apart.
        SCOPED_TRACE(c.arguments.front());
        const CommandLine line = read(c.arguments);
        EXPECT_EQ(line.request, StartRequest::Refuse);
        EXPECT_EQ(line.error, c.error);
    }
}

TEST(CommandLineTest, TheVersionIsTheOneInTheWindowsCaption)
{
    const std::string caption = window::kCaption;
    // The version is taken from the window caption: everything after " v". The second check pins
    // it down, so with a caption ending in "v1.07", substr(find(" v") + 2) gives "1.07" and the
    // text is "Velmora 1.07\n".
    EXPECT_EQ(versionText(), "Velmora " + caption.substr(caption.find(" v") + 2) + "\n");
    EXPECT_EQ(versionText(), "Velmora 1.07\n");
}

TEST(CommandLineTest, HelpNamesEveryOptionAndWhereTheFilesGo)
{
    const std::string help = helpText();
    const std::vector<std::string> words = {"velmora [ПАРАМЕТР...] [ПОРТ]"_cp1251,
                                            "--port",
                                            "--baud",
                                            "--data-bits",
                                            "--stop-bits",
                                            "--parity",
                                            "--flow",
                                            "--encoding",
                                            "--capture",
                                            "--connect",
                                            "--help",
                                            "--version",
                                            "--from-menu",
                                            "$XDG_DATA_HOME/velmora",
                                            "текущем каталоге"_cp1251,
                                            "LANGUAGE=en velmora",
                                            "velmora(1)"};
    // Each word is reported on its own if it is missing.
    for (const std::string& word : words)
        EXPECT_NE(help.find(word), std::string::npos) << word;
    EXPECT_EQ(help.back(), '\n');
    // Short enough for one screen, lines for an 80-column terminal.
    std::size_t start = 0;
    int lines = 0;
    // Walks the text line by line: end is the next newline and start moves just past it. end -
    // start leaves out the newline, so at most 79 bytes keeps each line inside 80 columns. In
    // Windows-1251 every character is one byte. Text after the last newline would not be counted,
    // but the check above requires the help to end with one.
    for (std::size_t end; (end = help.find('\n', start)) != std::string::npos; start = end + 1) {
        EXPECT_LE(end - start, 79u) << help.substr(start, end - start);
        ++lines;
    }
    // At most 30 lines, so the whole help fits on one screen.
    EXPECT_LE(lines, 30);
}

} // namespace
} // namespace velmora::app
