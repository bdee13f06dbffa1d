// The simulator's command line.
#include "sim/options.h"

#include <gtest/gtest.h>

namespace velmora::sim {
namespace {

using namespace std::chrono_literals;

// The empty call checks the defaults: no error, an echo answer and no link. The second call sets
// every option at once, mixing short names, long names and the "--name=value" form.
TEST(SimulatorOptionsTest, EachOptionSetsWhatItSays)
{
    const ParsedOptions none = parseOptions({});
    EXPECT_EQ(none.error, "");
    EXPECT_EQ(none.options.behaviour.answer, Answer::Echo);
    EXPECT_TRUE(none.options.link.empty());

    // "-s 0.5" gives 512 * 1024 bytes, so the stream size is counted in units of 1024 * 1024 bytes
    // and may be a fraction. "OK\\x21" shows that the reply is unescaped, with the hex escape
    // giving the '!' byte.
    const ParsedOptions all =
        parseOptions({"--link", "/tmp/ttySIM", "-r", "OK\\x21", "-d", "250", "--line-end=\\n", "-s",
                      "0.5", "--binary", "--stream-on", "dump", "--present-for", "5000",
                      "--gone-for=1500", "-v", "--greeting", "READY"});
    ASSERT_EQ(all.error, "");
    const Options& o = all.options;
    EXPECT_EQ(o.link, "/tmp/ttySIM");
    EXPECT_EQ(o.behaviour.answer, Answer::Reply);
    EXPECT_EQ(o.behaviour.reply, "OK!");
    EXPECT_EQ(o.behaviour.delay, 250ms);
    EXPECT_EQ(o.behaviour.lineEnd, "\n");
    EXPECT_EQ(o.behaviour.streamBytes, 512u * 1024u);
    EXPECT_TRUE(o.behaviour.binaryStream);
    EXPECT_EQ(o.behaviour.streamTrigger, "dump");
    EXPECT_EQ(o.presentFor, 5000ms);
    EXPECT_EQ(o.goneFor, 1500ms);
    EXPECT_TRUE(o.verbose);
    EXPECT_EQ(o.behaviour.greeting, "READY");

    // When both are given, the later option wins: --no-reply after --reply leaves no answer at
    // all.
    EXPECT_EQ(parseOptions({"--reply", "X", "--no-reply"}).options.behaviour.answer, Answer::None);
    EXPECT_TRUE(parseOptions({"--help"}).options.help);
}

TEST(SimulatorOptionsTest, AnythingNotUnderstoodIsNamed)
{
    // Each case must give a non-empty error. They cover an unknown name, a missing value, a value
    // that is not a number, a negative or zero value, a value for an option that takes none, an
    // unknown escape letter, a one-digit hex escape, an empty greeting and times that are too
    // large.
    const std::vector<std::vector<std::string_view>> wrong = {
        {"--frobnicate"},
        {"--link"},
        {"--delay", "soon"},
        {"--delay", "-5"},
        {"--stream", "0"},
        {"--stream", "lots"},
        {"--reply", "bad\\q"},
        {"--gone-for", "0"},
        {"--echo=yes"},
        {"--reply", "\\x4"},
        {"--greeting", ""},
        // Times beyond about 24 days (the largest would overflow the clock's sum).
        {"--delay", "9223372036854775807"},
        {"--present-for", "9223372036854775"},
        {"--gone-for", "3000000000"},
    };
    for (const auto& arguments : wrong) {
        // The first argument names the failing case in the test output.
        SCOPED_TRACE(arguments.front());
        EXPECT_NE(parseOptions(arguments).error, "");
    }
}

TEST(SimulatorOptionsTest, EscapesBecomeTheirBytes)
{
    // The expected value is built with an explicit length of 8 because the \x00 escape puts a zero
    // byte in the middle, where a plain C string would end.
    EXPECT_EQ(unescape("a\\r\\n\\t\\e\\\\\\x00\\xfF"), std::string("a\r\n\t\x1B\\\0\xFF", 8));
    EXPECT_EQ(unescape("plain"), "plain");
    // A backslash at the very end has nothing to escape, so the whole string is refused.
    EXPECT_EQ(unescape("trailing\\"), std::nullopt);
}

TEST(SimulatorOptionsTest, TheHelpTellsEveryOptionAndSignal)
{
    // Only presence is checked, by substring search, so "--reply" is also found inside
    // "--no-reply".
    const std::string help = helpText();
    for (const char* told : {"--link", "--echo", "--reply", "--no-reply", "--delay", "--line-end",
                             "--stream", "--binary", "--stream-on", "--present-for", "--gone-for",
                             "--verbose", "--help", "USR1", "USR2", "--greeting"})
        EXPECT_NE(help.find(told), std::string::npos) << told;
}

} // namespace
} // namespace velmora::sim
