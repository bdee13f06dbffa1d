// Regular expressions as a command file's --expect reads them, and patterns looked for in what a
// port receives as it arrives.
#include "session/regex_pattern.h"
#include "session/stream_search.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

namespace velmora::session {
namespace {

void append(ReceivedStream& stream, std::string_view bytes)
{
    stream.append({reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()});
}

TEST(RegexPatternTest, ReadsLikeGrepExtendedLineByLine)
{
    struct Case
    {
        const char* expression;
        std::string text;
        bool atStart;
        std::optional<std::string> matched;
    };
    const Case cases[] = {
        {"OK", "AT\r\nOK\r\n", true, "OK"},
        {"^OK", "AT\r\nOK\r\n", false, "OK"},         // ^ at a line's start
        {"^AT", "AT\r\nOK\r\n", false, std::nullopt}, // the text's start is not the stream's
        {"^AT", "AT\r\nOK\r\n", true, "AT"},
        {"OK\r$", "OK\r\nmore", true, "OK\r"}, // $ at a line's end
        {"T.O", "AT\nOK", true, std::nullopt}, // . does not match a line end
        {"(ERROR|OK)", "x\r\nERROR 5", true, "ERROR"},
        {"[0-9]+ C", std::string("t=\0\x01 25 C", 9), true, "25 C"}, // NUL bytes are searched
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.expression);
        RegexPattern pattern(c.expression);
        const auto match = pattern.find(c.text, c.atStart);
        ASSERT_EQ(match.has_value(), c.matched.has_value());
        if (match) {
            EXPECT_EQ(c.text.substr(match->start, match->end - match->start), *c.matched);
        }
    }
    RegexPattern captures("temp=([0-9]+)(,([a-z]+))?");
    const auto match = captures.find("temp=25", true);
    ASSERT_TRUE(match);
    EXPECT_EQ(match->captures, (std::vector<std::string>{"25", "", ""}));
    EXPECT_THROW(RegexPattern("(unclosed"), std::invalid_argument);
}

TEST(StreamSearchTest, AMatchIsFoundWhereverTheReadsCutIt)
{
    const std::string stream = "boot 1.0\r\n" + std::string(70'000, '.') + "READY 42\r\n";
    for (const std::size_t piece : {1ul, 3ul, 4096ul, 65'536ul, 200'000ul}) {
        SCOPED_TRACE(piece);
        ReceivedStream received;
        RegexPattern ready("READY ([0-9]+)");
        StreamSearch search(received, {&ready});
        std::optional<StreamMatch> found;
        for (std::size_t at = 0; at < stream.size() && !found; at += piece) {
            append(received, std::string_view(stream).substr(at, piece));
            // As the loop looks: while more is coming, and once it stops.
            found = search.look(at + piece < stream.size());
        }
        ASSERT_TRUE(found);
        EXPECT_EQ(found->text, "READY 42");
        EXPECT_EQ(found->captures, (std::vector<std::string>{"42"}));
        EXPECT_EQ(found->end, stream.size() - 2);
    }
}

TEST(StreamSearchTest, TheEarliestMatchWinsAndOfTwoAtOneByteTheFirstGiven)
{
    ReceivedStream received;
    append(received, "AT\r\nERROR\r\nOK\r\n");
    RegexPattern ok("OK"), error("ERROR"), anyWord("[A-Z]+\r");
    {
        StreamSearch search(received, {&ok, &error});
        const auto found = search.look();
        ASSERT_TRUE(found);
        EXPECT_EQ(found->which, 1u);
    }
    received.consume(4);
    StreamSearch search(received, {&anyWord, &error});
    const auto found = search.look();
    ASSERT_TRUE(found);
    EXPECT_EQ(found->which, 0u); // both start at ERROR: the first given
    EXPECT_EQ(found->text, "ERROR\r");
}

TEST(StreamSearchTest, ALookWaitsForMoreOnlyWhileBytesKeepComing)
{
    ReceivedStream received;
    RegexPattern ok("OK");
    StreamSearch search(received, {&ok});
    EXPECT_FALSE(search.look()); // nothing yet
    append(received, "OK");
    EXPECT_FALSE(search.look(true)); // more is coming: a few bytes are not worth a search yet
    EXPECT_TRUE(search.look());      // nothing more is coming: they are
    // What was there before the search began is searched too.
    StreamSearch later(received, {&ok});
    EXPECT_TRUE(later.look(true));
}

} // namespace
} // namespace velmora::session
