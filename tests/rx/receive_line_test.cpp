// Received packets as log lines: the table of byte renderings and the end of the line.
#include "rx/receive_line.h"
#include "rx/week_clock.h"

#include <gtest/gtest.h>

#include <vector>

namespace velmora::rx {
namespace {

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
