// Lua scripts run by velmora-run against velmora-sim on a pseudo-terminal: the verbs, the test
// cases and every exit status a script can end with.
#include "script/hex_bytes.h"
#include "tests/run/velmora_run_fixture.h"

#include <csignal>

namespace velmora::test {
namespace {

using namespace std::chrono_literals;

// Text is read as byte pairs and comes back as upper-case pairs split by one space. Spaces,
// commas, colons and tabs between pairs are dropped. On failure, where is set to the one-based
// position of the bad character, or one past the end when a pair has only one digit: "x1" gives 1,
// "01 0G" gives 5 and "01 2" gives 5.
TEST(HexBytesTest, TheScriptsBytesAreWrittenAsTheWindowsHexModeWritesThem)
{
    struct Case
    {
        std::string text;
        std::optional<std::string> pairs;
        std::size_t where;
    };
    const Case cases[] = {
        {"01 02 A0", "01 02 A0", 0},    {"0102a0", "01 02 A0", 0},
        {" 01,02:a0\t", "01 02 A0", 0}, {"", "", 0},
        {"01 2", std::nullopt, 5},      {"01 0G", std::nullopt, 5},
        {"x1", std::nullopt, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        std::size_t where = 0;
        EXPECT_EQ(script::windowHexText(c.text, where), c.pairs);
        // where is only checked when the text was refused; after a success it is not compared.
        if (!c.pairs) {
            EXPECT_EQ(where, c.where);
        }
    }
}

// Runs velmora-run through the VelmoraRunTest helpers. Every run here writes its JUnit, log and
// JSON event files into the working directory, where read and validXml look for them.
class ScriptTest : public VelmoraRunTest
{
protected:
    // Runs the script with these options of velmora-run's; the script gets the device's path.
    int runScript(const std::string& lua, std::vector<std::string> options = {})
    {
        write("rig.lua", lua);
        // The caller's options come first, then the script file and then the device path, so the
        // script sees the path as arg[1].
        options.insert(options.end(), {"--junit", "results.xml", "--log", "run.log", "--json",
                                       "events.json", "rig.lua", link()});
        return run(options);
    }
    std::string output() { return last_->output(); }
};

// The expected output, traced: expect matches the second pattern, so it prints 2, the matched text
// and the capture 25. The XOR of 0x41, 0x42 and 0x43 is 0x40, so the echoed frame reads ABC*40. An
// expect for a text that never comes prints nil after 50 ms, and set on the modem lines prints
// false.
TEST_F(ScriptTest, TheVerbsTalkToADeviceAndLoseNothingBetweenCalls)
{
    startSimulator({}); // it sends every line back
    const std::string script = R"lua(
local p = open(arg[1], {baud = 57600, rx_timeout = 20})
p:send("temp=25\r")
local which, text, value = p:expect({"humidity=(%d+)",
                      "temp=(%d+)"
}, 2000)
print(which, text, value)
-- What came after the match (its CR LF) is still there for the next call.
print(#p:readline(2000))
p:send("one\rtwo\r")
print(p:readline(2000), p:readline(2000))
p:send_frame("ABC", "*[XOR_8 (0..n)]$0D")
print(p:readline(2000))
p:send("x\r")
print(p:packet(2000) == "x\r\n")
print(p:expect("never", 50))
print(p:set{dtr = true}) -- a pseudo-terminal has no modem lines
log("note")
sleep(10)
p:close()
)lua";
    EXPECT_EQ(runScript(script), 0) << errors();
    EXPECT_EQ(output(), "2\ttemp=25\t25\n0\none\ttwo\nABC*40\ntrue\nnil\nfalse\nnote\n");
    const std::string log = read("run.log");
    // In the log, > marks bytes sent and < marks bytes received, and each entry ends in CR LF
    // after the data.
    EXPECT_NE(log.find("> ] temp=25\r\r\n"), std::string::npos) << log;
    EXPECT_NE(log.find("< ] temp=25\r\r\n"), std::string::npos) << log;
    EXPECT_NE(log.find("\r\nnote\r\n"), std::string::npos) << log;
    EXPECT_TRUE(validXml("results.xml"));
    // No test() in it: the script is the one test case.
    EXPECT_NE(read("results.xml").find("<testcase name=\"script rig.lua\""), std::string::npos);
}

TEST_F(ScriptTest, HexadecimalFramesGoOutAsTheWindowsHexModeWritesThem)
{
    // --no-reply keeps the simulator silent and --verbose makes it report what it hears, so the
    // frames are checked from its own output.
    startSimulator({"--verbose", "--no-reply"});
    const std::string script = R"lua(
local p = open(arg[1], {hex = true})
p:send_hex("41 42")
p:send_frame("43 44", " [SUM_8(0..n)] 0D")
p:send_frame("E", "$0D", "text")
)lua";
    EXPECT_EQ(runScript(script), 0) << errors();
    // 0x43 + 0x44 = 0x87: the sum, then CR.
    EXPECT_TRUE(sim_->waitForOutput("heard: ABCD\x87\n"));
    // The third argument "text" makes send_frame take "E" as a letter, not as hexadecimal digits.
    EXPECT_TRUE(sim_->waitForOutput("heard: E"));
}

TEST_F(ScriptTest, AFailedCheckFailsItsTestAndTheRunGoesOnToTheNext)
{
    // The device answers ERROR to everything. "boots" waits 300 ms for OK and fails, "answers"
    // passes, and "bad call" fails on send_hex's error, so two of three fail and the status is 1.
    startSimulator({"--reply", "ERROR"});
    const std::string script = R"lua(
local p = open(arg[1])
test("boots", function() p:send("AT\r"); assert(p:expect("OK", 300)) end)
test("answers", function() p:send("AT\r"); assert(p:expect("ERROR", 2000)) end)
test("bad call", function() p:send_hex("0G") end)
)lua";
    EXPECT_EQ(runScript(script), 1);
    // Only the first failure is named on standard error, with the script line of its assert and
    // the last bytes received.
    EXPECT_TRUE(errors().starts_with("velmora-run: test cases failed: 2 of 3, the first: boots: "
                                     "rig.lua:3: assertion failed: \"OK\" did not come from " +
                                     link() + " within 300 ms; last bytes received from " + link()))
        << errors();
    EXPECT_NE(errors().find("; log: run.log\n"), std::string::npos);
    const std::string junit = read("results.xml");
    EXPECT_TRUE(validXml("results.xml"));
    EXPECT_NE(junit.find("tests=\"3\" failures=\"2\""), std::string::npos);
    EXPECT_NE(junit.find("<testcase name=\"answers\" classname=\"rig.lua\" time=\""),
              std::string::npos);
    // Position 2 is the G of "0G", counted from one as windowHexText counts.
    EXPECT_NE(junit.find("send_hex: not a hexadecimal byte at position 2"), std::string::npos);
    const std::string events = read("events.json");
    for (const char* event : {"test_start", "test_end", "timeout", "match"})
        EXPECT_NE(events.find(std::string("\"event\":\"") + event + "\""), std::string::npos)
            << event;
}

// The statuses seen are 2 for a Lua error, 1 for a failed check or failed test, 3 for a port that
// will not open, the script's own code for exit(n), and 124 when --timeout runs out. exit(0) after
// a failed test still gives 1.
TEST_F(ScriptTest, EachWayAScriptEndsHasItsExitStatus)
{
    startSimulator({"--reply", "OK"});
    struct Case
    {
        const char* what;
        std::string lua;
        int status;
        std::string said; // how the line on standard error begins
        std::vector<std::string> options = {};
    };
    const Case cases[] = {
        {"a syntax error names the file and line", "local p = open(arg[1])\nlocal = 1\n", 2,
         "velmora-run: rig.lua:2: "},
        {"an error outside a test", "local p = open(arg[1])\np:send(nil)\n", 2,
         "velmora-run: rig.lua:2: bad argument #1 to 'send' (string expected, got nil)"},
        {"a failed check outside a test", "assert(false, 'relay stuck')\n", 1,
         "velmora-run: relay stuck"},
        {"a port that will not open", "open('/nonexistent/ttyX')\n", 3,
         "velmora-run: port /nonexistent/ttyX would not open: "},
        {"an unknown option of open()", "open(arg[1], {bauds = 9600})\n", 2,
         "velmora-run: rig.lua:1: open: unknown option bauds"},
        {"exit with a code", "exit(7)\n", 7, "velmora-run: the script called exit(7)"},
        {"exit(0) after a failed test", "test('t', function() error('x') end)\nos.exit(0)\n", 1,
         "velmora-run: test cases failed: 1 of 1"},
        {"the run's time runs out in a loop of the script's own",
         "while true do end\n",
         124,
         "velmora-run: the run's time ran out (--timeout 0.3 s)",
         {"--timeout", "0.3"}},
        {"the run's time runs out in a call",
         "sleep(60000)\n",
         124,
         "velmora-run: the run's time ran out (--timeout 0.3 s)",
         {"--timeout", "0.3"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(runScript(c.lua, c.options), c.status);
        EXPECT_TRUE(errors().starts_with(c.said)) << errors();
        // The JUnit file must be well formed after every kind of ending, the time-outs included.
        EXPECT_TRUE(validXml("results.xml"));
    }
}

TEST_F(ScriptTest, ALostPortThatDoesNotComeBackEndsTheScriptWithStatusThree)
{
    // The simulator is present for only 300 ms and is given no --gone-for, so the 1500 ms
    // reconnect wait in open() runs out and the status is 3.
    startSimulator({"--reply", "OK", "--present-for", "300"});
    const std::string script = R"lua(
local p = open(arg[1], {reconnect = 1500})
while true do p:send("AT\r"); p:expect("OK", 100) end
)lua";
    EXPECT_EQ(runScript(script), 3);
    EXPECT_TRUE(errors().starts_with("velmora-run: port " + link() +
                                     " was lost and did not come back within 1500 ms"))
        << errors();
    EXPECT_NE(read("events.json").find("\"event\":\"lost\""), std::string::npos);
}

TEST_F(ScriptTest, APortThatComesBackUnderTheWatchdogServesTheScriptOn)
{
    // The device is present for 300 ms and then gone for 500 ms. Each pass of the script's loop
    // takes up to 100 ms of expect plus 50 ms of sleep, so 600 passes outlast the gap.
    startSimulator({"--reply", "OK", "--present-for", "300", "--gone-for", "500"});
    const std::string script = R"lua(
local p = open(arg[1])
local answered = 0
-- A spell of the device's presence holds a few answers: twelve need it to come back.
for i = 1, 600 do
  p:send("AT\r")
  if p:expect("OK", 100) then answered = answered + 1 end
  if answered == 12 then break end
  sleep(50)
end
assert(answered == 12, answered)
)lua";
    EXPECT_EQ(runScript(script), 0) << errors();
    const std::string events = read("events.json");
    EXPECT_NE(events.find("\"event\":\"lost\""), std::string::npos);
    EXPECT_NE(events.find("\"event\":\"back\""), std::string::npos);
}

TEST_F(ScriptTest, ASignalEndsAScriptBusyInItsOwnLoop)
{
    write("rig.lua", "print('ready')\nio.stdout:flush()\nwhile true do end\n");
    // start is used instead of runScript so that the process keeps running while the signal is
    // sent. Waiting for "ready", which the script flushes, makes the signal land inside the
    // endless loop.
    last_ = start({"--junit", "results.xml", "rig.lua"});
    ASSERT_TRUE(last_->waitForOutput("ready"));
    last_->signal(SIGTERM);
    // A run ended by a signal reports 128 plus the signal's number, and it still writes a
    // well-formed JUnit file.
    EXPECT_EQ(last_->wait(), 128 + SIGTERM);
    EXPECT_TRUE(validXml("results.xml"));
}

} // namespace
} // namespace velmora::test
