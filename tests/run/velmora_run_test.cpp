// velmora-run as CI runs it: a process of its own against velmora-sim on a pseudo-terminal, with
// its exit status, its files and its one line on standard error.
#include "tests/run/velmora_run_fixture.h"

#include <csignal>

namespace velmora::test {
namespace {

using namespace std::chrono_literals;

TEST_F(VelmoraRunTest, ACommandFileThatGetsItsAnswersPasses)
{
    startSimulator({"--reply", "OK"});
    write("cmds.txt", "AT\r\nATI\r\n\r\nAT+GMR\r\n");
    EXPECT_EQ(run({"--port", link(), "--commands", "cmds.txt", "--mode", "after-answer", "--tail",
                   "$0D", "--expect", "^OK", "--log", "run.log", "--junit", "results.xml", "--json",
                   "events.json", "--no-time-stamps"}),
              0)
        << errors();
    EXPECT_EQ(errors(), "");
    // With --no-time-stamps the log holds only the sent lines and the answers, so it can be
    // compared byte for byte.
    EXPECT_EQ(read("run.log"), "AT\r\r\nOK\r\r\nATI\r\r\nOK\r\r\nAT+GMR\r\r\nOK\r\r\n");
    EXPECT_TRUE(validXml("results.xml"));
    const std::string junit = read("results.xml");
    EXPECT_NE(junit.find("tests=\"3\" failures=\"0\""), std::string::npos);
    EXPECT_NE(junit.find("<testcase name=\"line 4: AT+GMR\""), std::string::npos);
    const std::string events = read("events.json");
    // Only the presence of each event name is checked, not their order or how often each occurs.
    for (const char* event :
         {"start", "open", "send", "receive", "test_start", "test_end", "close", "end"})
        EXPECT_NE(events.find(std::string("\"event\":\"") + event + "\""), std::string::npos)
            << event;
}

// --repeat sends the file over and over, as the window's cyclic sending does, and stops after
// the last pass in every mode.
TEST_F(VelmoraRunTest, AFileRepeatedIsSentThatOftenInEveryMode)
{
    startSimulator({"--reply", "OK"});
    write("cmds.txt", "A1\n\nA2\n");
    // Every mode writes to the same run.log and results.xml. The exact expected log of three
    // passes shows that each run starts them afresh.
    for (const char* mode : {"manual", "after-answer", "period=20"}) {
        SCOPED_TRACE(mode);
        EXPECT_EQ(run({"--port", link(), "--commands", "cmds.txt", "--mode", mode, "--tail", "$0D",
                       "--expect", "^OK", "--repeat", "3", "--log", "run.log", "--no-time-stamps",
                       "--junit", "results.xml"}),
                  0)
            << errors();
        EXPECT_EQ(read("run.log"),
                  "A1\r\r\nOK\r\r\nA2\r\r\nOK\r\r\nA1\r\r\nOK\r\r\nA2\r\r\nOK\r\r\nA1\r\r\n"
                  "OK\r\r\nA2\r\r\nOK\r\r\n");
        // Two non-empty lines times three passes gives the six tests.
        EXPECT_NE(read("results.xml").find("tests=\"6\" failures=\"0\""), std::string::npos);
    }
}

// The lines' text goes out in the encoding chosen, as the window's line settings choose it; a
// character the encoding lacks ends the run before anything is sent, named with the option that
// carries it.
TEST_F(VelmoraRunTest, TheLinesGoOutInTheirEncodingAndACharacterItLacksIsNamedFirst)
{
    startSimulator({}); // it sends every line back
    write("cmds.txt", "25\xC2\xB0"
                      "C\nna\xC3\xAFve\n"); // "25°C", "naïve", in UTF-8
    // No --encoding is given, so the lines are encoded as windows-1251, the encoding the error
    // message names.
    const std::vector<std::string> options = {"--port", link(),    "--commands",      "cmds.txt",
                                              "--mode", "manual",  "--tail",          "$0D",
                                              "--log",  "run.log", "--no-time-stamps"};
    // Status 2 is the same status the usage errors below end with.
    EXPECT_EQ(run(options), 2);
    EXPECT_TRUE(errors().starts_with("velmora-run: the character \xE2\x80\x9C\xC3\xAF\xE2\x80\x9D "
                                     "on line 2 of cmds.txt cannot be sent in windows-1251 "
                                     "(--encoding utf-8 sends it as UTF-8)"))
        << errors();
    EXPECT_EQ(read("run.log"), "");

    std::vector<std::string> inUtf8 = options;
    inUtf8.insert(inUtf8.end(), {"--encoding", "utf-8"});
    EXPECT_EQ(run(inUtf8), 0) << errors();
    const std::string log = read("run.log");
    EXPECT_EQ(log.substr(0, 10), "25\xC2\xB0"
                                 "C\r\r\n"
                                 "na")
        << log;
    EXPECT_NE(log.find("na\xC3\xAFve\r"), std::string::npos) << log;
}

TEST_F(VelmoraRunTest, ALineWithoutItsAnswerFailsWithOneLineThatSaysWhatCameLast)
{
    // Every reply is "ERROR 5", so ^OK never matches, and each line fails after its 300 ms answer
    // time-out.
    startSimulator({"--reply", "ERROR 5"});
    write("cmds.txt", "AT\nATI\n");
    EXPECT_EQ(run({"--port", link(), "--commands", "cmds.txt", "--mode", "after-answer", "--tail",
                   "$0D", "--expect", "^OK", "--answer-timeout", "300", "--log", "run.log",
                   "--junit", "results.xml"}),
              1);
    // The count 18 is two replies of "ERROR 5\r\n" at nine bytes each. The bytes are shown
    // escaped, with the link's path and the log's name around them.
    EXPECT_EQ(errors(),
              "velmora-run: command-file lines failed: 2 of 2; last bytes received from " + link() +
                  " (18): \"ERROR 5\\r\\nERROR 5\\r\\n\"; log: run.log\n");
    EXPECT_TRUE(validXml("results.xml"));
    EXPECT_NE(read("results.xml").find("failures=\"2\""), std::string::npos);
}

TEST_F(VelmoraRunTest, AUsageErrorEndsWithStatusTwoBeforeAnyPortIsTouched)
{
    write("cmds.txt", "AT\n");
    struct Case
    {
        std::vector<std::string> arguments;
        std::string said;
    };
    // "(OK" opens a group it never closes, so it is not a valid regular expression. The first two
    // cases end on their arguments alone; the third names the live link but a command file that
    // does not exist.
    const Case cases[] = {
        {{"--frobnicate"}, "velmora-run: unknown option --frobnicate\nTry 'velmora-run --help'.\n"},
        {{"--port", "/dev/null", "--commands", "cmds.txt", "--expect", "(OK"},
         "velmora-run: --expect (OK: "},
        {{"--port", link(), "--commands", "nothere.txt", "--mode", "manual"},
         "velmora-run: cannot read the command file nothere.txt: File not found"},
    };
    startSimulator({});
    for (const Case& c : cases) {
        // Each case is traced by its first argument.
        SCOPED_TRACE(c.arguments.front());
        EXPECT_EQ(run(c.arguments), 2);
        EXPECT_TRUE(errors().starts_with(c.said)) << errors();
    }
}

TEST_F(VelmoraRunTest, APortThatWillNotOpenOrIsLostForGoodEndsWithStatusThree)
{
    write("cmds.txt", "AT\n");
    // The port named is a path in the test folder that was never created.
    EXPECT_EQ(run({"--port", (folder.path() / "nothere").string(), "--commands", "cmds.txt"}), 3);
    EXPECT_TRUE(errors().starts_with("velmora-run: port " + (folder.path() / "nothere").string() +
                                     " would not open: There is no such device"))
        << errors();

    // The device vanishes in the middle of a period run and stays away.
    startSimulator({"--reply", "OK", "--present-for", "500"});
    write("many.txt", std::string(400, 'A') + "\n");
    std::string lines;
    for (int i = 0; i < 400; ++i)
        lines += "AT\n";
    write("many.txt", lines);
    // 400 lines at a 20 ms period would take about 8 s. The device leaves after 500 ms, so the run
    // is still sending when it goes, and it gives up 1500 ms later.
    EXPECT_EQ(run({"--port", link(), "--commands", "many.txt", "--mode", "period=20", "--reconnect",
                   "1500", "--log", "run.log"}),
              3);
    EXPECT_TRUE(errors().starts_with("velmora-run: port " + link() +
                                     " was lost and did not come back within 1500 ms; "))
        << errors();
}

TEST_F(VelmoraRunTest, TheRunsOwnTimeLimitEndsItWithStatus124AndItsResultsWritten)
{
    startSimulator({"--reply", "OK"});
    std::string lines;
    for (int i = 0; i < 100; ++i)
        lines += "AT\n";
    write("many.txt", lines);
    // 100 lines at a 100 ms period would take about 10 s, far beyond the 0.5 s --timeout, so the
    // time limit is what ends the run.
    EXPECT_EQ(run({"--port", link(), "--commands", "many.txt", "--mode", "period=100", "--timeout",
                   "0.5", "--junit", "results.xml", "--log", "run.log"}),
              124);
    EXPECT_TRUE(errors().starts_with("velmora-run: the run's time ran out (--timeout 0.5 s); "))
        << errors();
    // Even when cut off by the limit, the report is still well-formed and the log holds the lines
    // sent before the end.
    EXPECT_TRUE(validXml("results.xml"));
    EXPECT_NE(read("run.log").find("AT"), std::string::npos);
}

TEST_F(VelmoraRunTest, ASignalEndsTheRunWithItsLogAndResultsWritten)
{
    // --verbose makes the simulator print the "heard: " lines the loop waits for before
    // signalling.
    startSimulator({"--reply", "OK", "--verbose"});
    std::string lines;
    for (int i = 0; i < 100; ++i)
        lines += "AT\n";
    write("many.txt", lines);
    for (const int signal : {SIGTERM, SIGINT}) {
        SCOPED_TRACE(signal);
        auto velmoraRun =
            start({"--port", link(), "--commands", "many.txt", "--mode", "period=50", "--tail",
                   "$0D", "--junit", "results.xml", "--json", "events.json", "--log", "run.log"});
        // Once the device has heard a line, it is asked to end.
        ASSERT_TRUE(sim_->waitForOutput("heard: AT")) << velmoraRun->errors();
        velmoraRun->signal(signal);
        // The expected status is 128 plus the signal's number, so SIGTERM (15) gives 143 and
        // SIGINT (2) gives 130.
        EXPECT_EQ(velmoraRun->wait(), 128 + signal);
        EXPECT_TRUE(
            velmoraRun->errors().starts_with(std::string("velmora-run: the run was ended by ") +
                                             (signal == SIGTERM ? "SIGTERM" : "SIGINT")))
            << velmoraRun->errors();
        EXPECT_TRUE(validXml("results.xml"));
        EXPECT_NE(read("events.json").find("\"event\":\"end\""), std::string::npos);
        // A device of its own for the next signal, whose lines are new.
        linkName += "2";
        startSimulator({"--reply", "OK", "--verbose"});
    }
}

// As a CI job or nohup starts it: no display, no terminal, standard input closed, hang-ups
// ignored. It loads no library of a window system.
TEST_F(VelmoraRunTest, ItRunsWithoutADisplayOrATerminalAndLoadsNoWindowLibrary)
{
    startSimulator({"--reply", "OK", "--verbose"});
    std::string lines;
    for (int i = 0; i < 20; ++i)
        lines += "AT\n";
    write("many.txt", lines);
    // Started here rather than through start, so nohup comes first and LANG is left as the test
    // environment has it.
    last_ = std::make_unique<ChildProcess>(
        std::vector<std::string>{"nohup", VELMORA_RUN_PATH, "--port", link(), "--commands",
                                 "many.txt", "--mode", "period=25", "--tail", "$0D", "--log",
                                 "run.log"},
        ChildProcess::Options{.folder = folder.path(), .unset = {"DISPLAY", "WAYLAND_DISPLAY"}});
    ASSERT_TRUE(sim_->waitForOutput("heard: AT"));
    // The maps are read while the run is still going, after the device has heard a line, so the
    // libraries loaded so far are listed.
    const std::string maps = fileBytes("/proc/" + std::to_string(last_->pid()) + "/maps");
    EXPECT_NE(maps.find("velmora-run"), std::string::npos); // nohup has become velmora-run
    EXPECT_EQ(maps.find("libQt"), std::string::npos);
    EXPECT_EQ(maps.find("libX11"), std::string::npos);
    last_->signal(SIGHUP); // nohup's hang-up, ignored
    EXPECT_EQ(last_->wait(), 0) << errors();
    std::size_t answers = 0;
    // Each match moves the search one byte past its start, so every "OK" in the log is counted
    // once.
    for (std::size_t at = 0; (at = read("run.log").find("OK", at)) != std::string::npos; ++at)
        ++answers;
    // All 20 answers arrive, so the hang-up did not cut the run short.
    EXPECT_EQ(answers, 20u);
}

TEST_F(VelmoraRunTest, ItsHelpIsInTheUsersLanguage)
{
    // Only LC_MESSAGES names Russian. With LANGUAGE, LC_ALL and LANG unset, it alone decides the
    // language of the help.
    last_ = std::make_unique<ChildProcess>(
        std::vector<std::string>{VELMORA_RUN_PATH, "--help"},
        ChildProcess::Options{.folder = folder.path(),
                              .unset = {"LANGUAGE", "LC_ALL", "LANG"},
                              .set = {"LC_MESSAGES=ru_RU.UTF-8"}});
    EXPECT_EQ(last_->wait(), 0);
    EXPECT_TRUE(last_->output().starts_with("Использование:\n"));
    // run goes through start, which sets LANG to English, so the same --help now prints in
    // English.
    EXPECT_EQ(run({"--help"}), 0);
    EXPECT_TRUE(last_->output().starts_with("Usage:\n")) << last_->output();
    EXPECT_TRUE(last_->output().ends_with("See velmora-run(1).\n"));
    EXPECT_EQ(run({"--version"}), 0);
    EXPECT_EQ(last_->output(), "velmora-run 1.07\n");
}

} // namespace
} // namespace velmora::test
