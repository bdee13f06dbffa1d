// What velmora-run reads from its command line.
#include "run/command_line.h"
#include "run/texts.h"

#include <gtest/gtest.h>

namespace velmora::run {
namespace {

using namespace std::chrono_literals;
using What = RunRequest::What;
using Arguments = std::vector<std::string>;

// Every option of a command-file run is given at once, one of them in the "--name=value" form, and
// each is checked to land in its own field.
TEST(RunCommandLineTest, ACommandFileRunTakesItsPortLineAndPlan)
{
    const ParsedCommandLine line = readCommandLine({"--port",
                                                    "/dev/ttyUSB0",
                                                    "--baud=250000",
                                                    "--data-bits",
                                                    "7",
                                                    "--stop-bits",
                                                    "1.5",
                                                    "--parity",
                                                    "even",
                                                    "--flow",
                                                    "rts-cts",
                                                    "--dtr",
                                                    "on",
                                                    "--rx-timeout",
                                                    "20",
                                                    "--reconnect",
                                                    "0",
                                                    "--commands",
                                                    "cmds.txt",
                                                    "--mode",
                                                    "period=250",
                                                    "--tail",
                                                    "$0D$0A",
                                                    "--hex",
                                                    "--expect",
                                                    "^OK",
                                                    "--answer-timeout",
                                                    "900",
                                                    "--repeat",
                                                    "3",
                                                    "--log",
                                                    "run.log",
                                                    "--junit",
                                                    "r.xml",
                                                    "--json",
                                                    "r.json",
                                                    "--timeout",
                                                    "2.5",
                                                    "--no-time-stamps",
                                                    "--encoding",
                                                    "UTF-8"});
    ASSERT_FALSE(line.error);
    const RunRequest& r = line.request;
    EXPECT_EQ(r.what, What::CommandFile);
    EXPECT_EQ(r.port.path, "/dev/ttyUSB0");
    // The baud rate is kept as the text given, not converted to a number.
    EXPECT_EQ(r.port.baudRate, "250000");
    EXPECT_EQ(r.port.dataBits, 7);
    // The text "1.5" selects one and a half stop bits.
    EXPECT_EQ(r.port.stopBits, session::StopBits::OneAndAHalf);
    EXPECT_EQ(r.port.line.parity, Parity::Even);
    EXPECT_EQ(r.port.line.flowControl, FlowControl::RtsCts);
    EXPECT_EQ(r.port.line.dtr, LineHold::Active);
    // --rts is not given, so RTS keeps its default, held inactive.
    EXPECT_EQ(r.port.line.rts, LineHold::Inactive);
    EXPECT_EQ(r.port.line.textEncoding, TextEncoding::Utf8);
    EXPECT_EQ(r.port.rxTimeoutMs, 20);
    EXPECT_EQ(r.port.reconnect, 0ms);
    // --hex sets the display mode of the log.
    EXPECT_EQ(r.port.mode, log::DisplayMode::Hex);
    EXPECT_FALSE(r.port.timeStamps);
    EXPECT_EQ(r.port.logFile, "run.log");
    EXPECT_EQ(r.plan.file, "cmds.txt");
    EXPECT_EQ(r.plan.mode, session::CommandFilePlan::Mode::Period);
    EXPECT_EQ(r.plan.periodMs, 250);
    EXPECT_EQ(r.plan.tail, "$0D$0A");
    EXPECT_EQ(r.plan.expect, "^OK");
    EXPECT_EQ(r.plan.answerTimeout, 900ms);
    EXPECT_EQ(r.plan.passes, 3);
    EXPECT_EQ(r.junit, "r.xml");
    EXPECT_EQ(r.json, "r.json");
    // The timeout is given in seconds, so "2.5" becomes 2500 ms.
    EXPECT_EQ(r.timeout, 2500ms);
}

TEST(RunCommandLineTest, AScriptTakesTheOptionsAroundItAndLeavesTheRestToTheScript)
{
    struct Case
    {
        Arguments arguments;
        std::string script;
        Arguments scriptArguments;
        std::string junit;
    };
    // The run reads options before the script name and after it, up to the first word that is not
    // an option; from that word on, everything goes to the script, so in the third case the second
    // --junit is the script's. "--" ends the run's options at once, and a leading "--" lets the
    // script's name begin with '-'.
    const Case cases[] = {
        {{"rig.lua"}, "rig.lua", {}, ""},
        {{"--junit", "r.xml", "rig.lua", "board1", "--fast"},
         "rig.lua",
         {"board1", "--fast"},
         "r.xml"},
        {{"rig.lua", "--junit", "r.xml", "board1", "--junit", "x"},
         "rig.lua",
         {"board1", "--junit", "x"},
         "r.xml"},
        {{"rig.lua", "--", "--junit", "x"}, "rig.lua", {"--junit", "x"}, ""},
        {{"--", "-odd-name.lua", "a"}, "-odd-name.lua", {"a"}, ""},
    };
    for (const Case& c : cases) {
        // The first argument names the case, which is enough to tell them apart.
        SCOPED_TRACE(c.arguments.front());
        const ParsedCommandLine line = readCommandLine(c.arguments);
        ASSERT_FALSE(line.error);
        EXPECT_EQ(line.request.what, What::Script);
        EXPECT_EQ(line.request.script, c.script);
        EXPECT_EQ(line.request.scriptArguments, c.scriptArguments);
        EXPECT_EQ(line.request.junit, c.junit);
    }
}

TEST(RunCommandLineTest, WhatItCannotDoIsAUsageErrorNamingTheOption)
{
    struct Case
    {
        Arguments arguments;
        std::string pattern, option, value;
    };
    // Each case gives the expected message pattern, the option it names and the rejected value;
    // errors that concern no single option leave both empty.
    const Case cases[] = {
        {{}, kNothingToRun, "", ""},
        {{"--frobnicate", "rig.lua"}, kUnknownOption, "--frobnicate", ""},
        {{"rig.lua", "--timeout"}, kNeedsValue, "--timeout", ""},
        {{"--port", "/dev/ttyS0"}, kPortWithoutCommands, "", ""},
        {{"--commands", "c.txt"}, kCommandsWithoutPort, "", ""},
        {{"rig.lua", "--baud", "9600"}, kNotForScripts, "--baud", ""},
        {{"--port", "p", "--commands", "c", "--baud", "fast"}, kBadValue, "--baud", "fast"},
        {{"--port", "p", "--commands", "c", "--data-bits", "9"}, kBadValue, "--data-bits", "9"},
        {{"--port", "p", "--commands", "c", "--mode", "period=x"}, kBadValue, "--mode", "period=x"},
        {{"--port", "p", "--commands", "c", "--parity", "high"}, kBadValue, "--parity", "high"},
        {{"--port", "p", "--commands", "c", "--encoding", "koi8-r"},
         kBadValue,
         "--encoding",
         "koi8-r"},
        {{"rig.lua", "--timeout", "0"}, kBadValue, "--timeout", "0"},
        {{"--port", "p", "--commands", "c", "--repeat", "0"}, kBadValue, "--repeat", "0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.arguments.empty() ? "(none)" : c.arguments.front());
        const ParsedCommandLine line = readCommandLine(c.arguments);
        ASSERT_TRUE(line.error);
        EXPECT_EQ(line.error->pattern, c.pattern);
        EXPECT_EQ(line.error->option, c.option);
        EXPECT_EQ(line.error->value, c.value);
    }
    // The answers win over everything else.
    EXPECT_EQ(readCommandLine({"--frobnicate", "--help"}).request.what, What::Help);
    // --version given after a script name still asks for the version, not for the script to run.
    EXPECT_EQ(readCommandLine({"rig.lua", "--version"}).request.what, What::Version);
}

} // namespace
} // namespace velmora::run
