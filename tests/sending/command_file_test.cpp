// Command files as users write them: any line end, with or without a byte-order mark, in
// Windows-1251 or in UTF-8, long and short.
#include "sending/command_file.h"
#include "sending/command_file_text.h"
#include "sending/day_clock.h"

#include "platform/clock.h"
#include "text/windows1251.h"

#include <gtest/gtest.h>

namespace velmora::sending {
namespace {

using namespace text::literals;
using Lines = std::vector<std::string>;

// A lone CR ends a line just as CR LF and LF do. A last line without an end is kept, an empty line
// is a command of its own, and an empty file has none. Blanks inside a line are kept as they are.
TEST(CommandFileTest, LinesEndAtCrLfLfOrALoneCr)
{
    struct Case
    {
        std::string_view name, bytes;
        Lines lines;
    };
    const Case cases[] = {
        {"CR LF", "AT\r\nATI\r\nAT+X\r\n", {"AT", "ATI", "AT+X"}},
        {"LF only", "AT\nATI\nAT+X\n", {"AT", "ATI", "AT+X"}},
        {"lone CR", "AT\rATI\r", {"AT", "ATI"}},
        {"no end on the last line", "AT\r\nATI", {"AT", "ATI"}},
        {"empty lines are commands too", "AT\r\n\r\nATI\n\n", {"AT", "", "ATI", ""}},
        {"one empty line", "\r\n", {""}},
        {"empty file", "", {}},
        {"blanks kept", " AT \r\n", {" AT "}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Only commands is compared here; tooBig has its own tests below.
        EXPECT_EQ(readCommandFile(c.bytes).commands, c.lines);
    }
}

TEST(CommandFileTest, AnUtf16FileEndsItsLinesAtItsOwnLineEnds)
{
    // U+0A0D holds both line-end bytes, and is no line end; Windows-1251 lacks it, so it is kept
    // whole, to go out as UTF-8 or to be refused by name.
    const std::string bytes("\xFF\xFE"
                            "A\0\x0D\x0A"
                            "B\0\r\0\n\0"
                            "C\0",
                            14);
    const Lines expected = {"A\x98\xE0\xA8\x8D"
                            "B",
                            "C"};
    EXPECT_EQ(readCommandFile(bytes).commands, expected);
}

// Every encoding must come out as the same Windows-1251 lines. UTF-16 is recognised even without
// its mark, in either byte order.
TEST(CommandFileTest, RussianTextReadsTheSameInEveryEncoding)
{
    const std::string windows1251 = "Привет\r\nПока"_cp1251;
    const Lines expected = {"Привет"_cp1251, "Пока"_cp1251};
    struct Case
    {
        std::string_view name;
        std::string bytes;
    };
    // The UTF-16 strings hold NUL bytes, so they are built with an explicit length; built from a
    // plain pointer, std::string would stop at the first NUL.
    const Case cases[] = {
        {"Windows-1251", windows1251},
        {"UTF-8", "Привет\r\nПока"},
        {"UTF-8 with a byte-order mark", "\xEF\xBB\xBFПривет\r\nПока"},
        {"UTF-16 little-endian with its mark",
         std::string("\xFF\xFE\x1F\x04\x40\x04\x38\x04\x32\x04\x35\x04\x42\x04\r\0\n\0"
                     "\x1F\x04\x3E\x04\x3A\x04\x30\x04",
                     26)},
        {"UTF-16 big-endian with its mark",
         std::string("\xFE\xFF\x04\x1F\x04\x40\x04\x38\x04\x32\x04\x35\x04\x42\0\r\0\n"
                     "\x04\x1F\x04\x3E\x04\x3A\x04\x30",
                     26)},
        {"UTF-16 little-endian without a mark",
         std::string("\x1F\x04\x40\x04\x38\x04\x32\x04\x35\x04\x42\x04\r\0\n\0"
                     "\x1F\x04\x3E\x04\x3A\x04\x30\x04",
                     24)},
        {"UTF-16 big-endian without a mark",
         std::string("\x04\x1F\x04\x40\x04\x38\x04\x32\x04\x35\x04\x42\0\r\0\n"
                     "\x04\x1F\x04\x3E\x04\x3A\x04\x30",
                     24)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(readCommandFile(c.bytes).commands, expected);
    }
}

// commandFileText returns Windows-1251 text. A UTF-8 mark is dropped, and bytes that are not valid
// UTF-8 are taken as Windows-1251. A character Windows-1251 lacks keeps its UTF-8 bytes, and
// broken UTF-8 after a mark comes out as "?".
TEST(CommandFileTest, TellsTheEncodingsApart)
{
    struct Case
    {
        std::string_view name;
        std::string bytes, text;
    };
    const Case cases[] = {
        {"plain ASCII stays", "AT+CSQ", "AT+CSQ"},
        {"a mark before ASCII goes",
         "\xEF\xBB\xBF"
         "AT",
         "AT"},
        // 0xC0 followed by an ASCII byte is no UTF-8 sequence: Windows-1251 "А" then "T".
        {"Windows-1251 capital A before ASCII", "\xC0T", "\xC0T"},
        {"UTF-8 with a character Windows-1251 lacks, kept whole", "x\xE2\x82\xAC\xE4\xB8\xAD",
         "x\x88\x98\xE4\xB8\xAD"},
        {"broken UTF-8 after a mark", "\xEF\xBB\xBF\xD0", "?"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(commandFileText(c.bytes), c.text);
    }
}

// Builds count lines, CMD1 up to CMD followed by count, each ending in CR LF.
std::string numberedLines(int count)
{
    std::string bytes;
    for (int i = 1; i <= count; ++i)
        bytes += "CMD" + std::to_string(i) + "\r\n";
    return bytes;
}

// The limit is 500 commands, and tooBig is set once the limit is reached even if nothing follows.
// So 500 lines give true, 499 give false, and 600 stop at CMD500.
TEST(CommandFileTest, ReadsAtMost500LinesAndSaysWhenItStopped)
{
    const CommandFile exactly500 = readCommandFile(numberedLines(500));
    EXPECT_EQ(exactly500.commands.size(), 500u);
    EXPECT_TRUE(exactly500.tooBig);

    const CommandFile lines499 = readCommandFile(numberedLines(499));
    EXPECT_EQ(lines499.commands.size(), 499u);
    EXPECT_FALSE(lines499.tooBig);

    const CommandFile lines600 = readCommandFile(numberedLines(600));
    EXPECT_EQ(lines600.commands.size(), 500u);
    EXPECT_EQ(lines600.commands.back(), "CMD500");
    EXPECT_TRUE(lines600.tooBig);
}

// A line of 255 bytes or more is dropped, but it still counts towards the 500: 254 y's make one
// command and 255 make none. With 499 short lines, the 300-byte line is the 500th, so Z is never
// read, 499 commands remain and tooBig is set.
TEST(CommandFileTest, ALineTooLongForTheHistoryIsLeftOutButCounts)
{
    const std::string longLine(300, 'x');
    EXPECT_EQ(readCommandFile("A\r\n" + longLine + "\r\nB\r\n").commands, (Lines{"A", "B"}));
    EXPECT_EQ(readCommandFile(std::string(254, 'y')).commands.size(), 1u);
    EXPECT_TRUE(readCommandFile(std::string(255, 'y')).commands.empty());

    const CommandFile withLongLine = readCommandFile(numberedLines(499) + longLine + "\r\nZ\r\n");
    EXPECT_EQ(withLongLine.commands.size(), 499u);
    EXPECT_TRUE(withLongLine.tooBig);
}

// The first part of a file that goes on: the line it cuts into is left out, whatever the
// encoding, and a character it splits does not change how the rest is read.
TEST(CommandFileTest, AFilesFirstPartLeavesOutTheLineItCuts)
{
    // The second argument says that more of the file follows, and tooBig is set in every case. A
    // cut at a line end keeps every line, and a part with no line end gives no command.
    struct Case
    {
        std::string_view name;
        std::string bytes;
        Lines lines;
    };
    const Case cases[] = {
        {"cut inside a line", "AT\r\nATI\r\nAT+", {"AT", "ATI"}},
        {"cut at a line end", "AT\r\nATI\r\n", {"AT", "ATI"}},
        {"no line end at all", "ATATAT", {}},
        {"UTF-8 cut inside a letter", "\xD0\x9F\xD0\xB8\xD0\xBD\xD0\xB3\r\n\xD0", {"Пинг"_cp1251}},
        {"UTF-16 cut inside a letter",
         std::string("\xFF\xFE\x1F\x04\x38\x04\x0D\x00\x0A\x00\x41\x00\x1F", 13),
         {"Пи"_cp1251}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const CommandFile file = readCommandFile(c.bytes, true);
        EXPECT_EQ(file.commands, c.lines);
        EXPECT_TRUE(file.tooBig);
    }
}

// DayClock gives milliseconds since midnight, from 0 up to kDayMs - 1. msSince wraps across
// midnight: from kDayMs - 500 to 600 is 500 ms to midnight plus 600 after it, which makes 1100.
TEST(DayClockTest, CountsFromMidnightAndWrapsAcrossIt)
{
    EXPECT_EQ(DayClock(LocalTime{.hour = 0}), 0);
    EXPECT_EQ(DayClock(LocalTime{.hour = 23, .minute = 59, .second = 59, .millisecond = 999}),
              kDayMs - 1);
    EXPECT_EQ(msSince(1000, 2001), 1001);
    EXPECT_EQ(msSince(kDayMs - 500, 600), 1100); // across midnight
}

// readPeriod gives an empty result for anything but digits, including an empty text, a sign, a
// leading blank or a $ prefix. 0 and 99999 are accepted.
TEST(DayClockTest, APeriodIsDigitsOnly)
{
    EXPECT_EQ(readPeriod("1000"), 1000);
    EXPECT_EQ(readPeriod("0"), 0);
    EXPECT_EQ(readPeriod("99999"), 99999);
    for (std::string_view text : {"", "1a", "-5", " 10", "$10"}) {
        SCOPED_TRACE(text);
        EXPECT_FALSE(readPeriod(text));
    }
}

} // namespace
} // namespace velmora::sending
