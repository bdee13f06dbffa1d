// Received packets as log lines: the table of byte renderings and the end of the line.
#include "rx/receive_line.h"
#include "rx/week_clock.h"
#include "text/windows1251.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace velmora::rx {
namespace {

using text::literals::operator""_cp1251;

TEST(ReceiveLineTest, PacketsBecomeTheLinesTheLogShows)
{
    struct Case
    {
        std::vector<std::uint8_t> bytes;
        DisplayMode mode;
        std::string prefix;
        std::string line;
    };
    const std::string stamp = " [ 09:05:03:007 < ] ";
    const Case cases[] = {
        {{0x4F, 0x4B, 0x0D, 0x0A}, DisplayMode::Ascii, "", "OK\r"}, // CR LF: the window adds the LF
        {{0x4F, 0x4B, 0x0A}, DisplayMode::Ascii, "", "OK"},         // LF-ended lines lose nothing
        {{0x4F, 0x4B}, DisplayMode::Ascii, "", "OK"}, // a packet cut mid-stream neither
        {{0x41, 0x00, 0x42}, DisplayMode::Ascii, "", "A<NULL>B"},
        {{0x00, 0x00}, DisplayMode::Ascii, "", "<NULL><NULL>"},
        {{0x0D}, DisplayMode::Ascii, "", "\r"},
        {{0x31, 0x0D, 0x32, 0x0D, 0x0A},
         DisplayMode::Ascii,
         "",
         "1\r\n2\r"},                                     // a CR inside starts a window line
        {{0x0A, 0x0A, 0x0A}, DisplayMode::Ascii, "", ""}, // no entry at all
        {{0x0A, 0x0A}, DisplayMode::Ascii, stamp, ""},    // not even with time stamps
        {{0xC0, 0xFF, 0x7F},
         DisplayMode::Ascii,
         "",
         "\xC0\xFF\x7F"}, // every other byte is its character
        {{0x00, 0x0D, 0xFF}, DisplayMode::Hex, "", "00 0D FF"},
        {{0x0A}, DisplayMode::Hex, "", "0A"},
        {{0x41, 0x42}, DisplayMode::Hex, stamp, stamp + "41 42"},
        {{0x4F, 0x4B, 0x0D, 0x0A}, DisplayMode::Ascii, stamp, stamp + "OK\r"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::PrintToString(c.line));
        EXPECT_EQ(ReceiveLine(c.bytes, c.mode, c.prefix), c.line);
    }
}

TEST(ReceiveLineTest, AFullBufferIsRenderedInOnePass)
{
    std::vector<std::uint8_t> bytes(2048, 0x55);
    EXPECT_EQ(ReceiveLine(bytes, DisplayMode::Ascii, "").size(), 2048u);
    EXPECT_EQ(ReceiveLine(bytes, DisplayMode::Hex, "").size(), 2048u * 3 - 1);
}

// Which packets the log shows as UTF-8. A packet cut inside a character at either end (by the
// time-out or the 1500-byte limit), or holding a line break inside one, is still UTF-8 text;
// Windows-1251 Russian never is, and a HEX line is digits.
TEST(ReceiveLineTest, APacketCutInsideACharacterStillShowsAsUtf8)
{
    using forms::LineEncoding;
    struct Case
    {
        std::string_view what;
        std::string bytes;
        DisplayMode mode;
        LineEncoding encoding;
    };
    const std::string hello = "Привет"; // D0 9F D1 80 D0 B8 D0 B2 D0 B5 D1 82
    std::string ya;                     // "я" (D1 8F), cut in the middle at both ends
    for (int i = 0; i < 800; ++i)
        ya += "я";
    const Case cases[] = {
        {"cut at the end", "25°C " + hello.substr(0, 5), DisplayMode::Ascii, LineEncoding::Utf8},
        {"cut at the start", hello.substr(5) + "\r\n", DisplayMode::Ascii, LineEncoding::Utf8},
        {"cut at both ends", hello.substr(3, 6), DisplayMode::Ascii, LineEncoding::Utf8},
        {"cut at 1501 bytes", ya.substr(1, 1501), DisplayMode::Ascii, LineEncoding::Utf8},
        {"a character of four bytes cut after three", "\xF0\x9F\x98\x80 \xF0\x9F\x98",
         DisplayMode::Ascii, LineEncoding::Utf8},
        {"LF inside a character", "\n\nt=25\xC2\n\xB0, " + hello.substr(0, 10), DisplayMode::Ascii,
         LineEncoding::Utf8},
        {"CR LF inside a character", hello.substr(0, 3) + "\r\n" + hello.substr(3),
         DisplayMode::Ascii, LineEncoding::Utf8},
        {"CR LF ends the line", hello + "\r\n", DisplayMode::Ascii, LineEncoding::Utf8},
        {"a piece of a character alone", hello.substr(2, 1), DisplayMode::Ascii,
         LineEncoding::Windows1251},
        {"two cut characters at the end", "OK " + hello.substr(0, 3) + hello.substr(0, 1),
         DisplayMode::Ascii, LineEncoding::Windows1251},
        {"a stray byte inside", hello.substr(0, 3) + " " + hello.substr(3), DisplayMode::Ascii,
         LineEncoding::Windows1251},
        {"NUL inside a character", std::string("\xC2\0\xB0", 3) + hello, DisplayMode::Ascii,
         LineEncoding::Windows1251},
        {"Windows-1251 Russian", "Привет\r\n"_cp1251, DisplayMode::Ascii,
         LineEncoding::Windows1251},
        {"a short Windows-1251 line", "Да"_cp1251, DisplayMode::Ascii, LineEncoding::Windows1251},
        {"Windows-1251 letters at both ends", "ё 25 Я"_cp1251, DisplayMode::Ascii,
         LineEncoding::Windows1251},
        {"plain ASCII", "OK\r\n", DisplayMode::Ascii, LineEncoding::Windows1251},
        {"HEX", hello + "\r\n", DisplayMode::Hex, LineEncoding::Windows1251},
        {"HEX cut inside a character", hello.substr(0, 5), DisplayMode::Hex,
         LineEncoding::Windows1251},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::vector<std::uint8_t> packet(c.bytes.begin(), c.bytes.end());
        EXPECT_EQ(ReceiveLineEncoding(packet, c.mode), c.encoding);
    }
}

TEST(WeekClockTest, CountsMillisecondsFromMondayMidnight)
{
    struct Case
    {
        int dayOfWeek, hour, minute, second, millisecond;
        std::int32_t expected;
    };
    const Case cases[] = {
        {1, 0, 0, 0, 0, 0},
        {1, 0, 0, 1, 5, 1005},
        {2, 9, 5, 3, 7, 86'400'000 + 9 * 3'600'000 + 5 * 60'000 + 3'007},
        {7, 23, 59, 59, 999, 604'799'999},
    };
    for (const Case& c : cases) {
        LocalTime t;
        t.dayOfWeek = c.dayOfWeek;
        t.hour = c.hour;
        t.minute = c.minute;
        t.second = c.second;
        t.millisecond = c.millisecond;
        EXPECT_EQ(WeekClock(t), c.expected);
    }
}

} // namespace
} // namespace velmora::rx
