// Commands and tails turned into the bytes that go out and the text the log shows.
#include "tx/checksum.h"
#include "tx/frame_encoding.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace velmora::tx {
namespace {

using Bytes = std::vector<std::uint8_t>;

TEST(FrameEncodingTest, HexToIntReadsEveryCharacterAndRejectsNone)
{
    struct Case
    {
        char digit;
        std::uint8_t value;
    };
    const Case cases[] = {
        {'0', 0},  {'1', 1},    {'9', 9}, {'A', 10}, {'F', 15}, {'a', 10},
        {'f', 15}, {'G', 0},    {'g', 0}, {'x', 0},  {' ', 0},  {'$', 0},
        {'\0', 0}, {'\xFF', 0}, {'/', 0}, {':', 0},  {'@', 0},  {'`', 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(static_cast<unsigned char>(c.digit)));
        EXPECT_EQ(HexToInt(c.digit), c.value);
    }
}

TEST(FrameEncodingTest, FramesAndTheirLogTexts)
{
    struct Case
    {
        std::string command;
        std::string tail;
        DisplayMode mode;
        Bytes wire;
        std::string logText;
    };
    const DisplayMode ascii = DisplayMode::Ascii;
    const DisplayMode hex = DisplayMode::Hex;
    const Case cases[] = {
        {"AT", "$0D$0A", ascii, {0x41, 0x54, 0x0D, 0x0A}, "AT\r\n"},
        {"$01", "", ascii, {0x24, 0x30, 0x31}, "$01"},          // no escape in the command
        {"X", "$0d", ascii, {0x58, 0x0D}, "X\r"},               // lower-case digits count
        {"X", "$A", ascii, {0x58, 0xA0}, std::string("X\xA0")}, // one digit, then the end
        {"X", "$ZZ", ascii, {0x58, 0x00}, std::string("X\0", 2)},
        {"X", "$$0D", ascii, {0x58, 0x00, 'D'}, std::string("X\0D", 3)},
        {"X", "*$", ascii, {0x58, '*', 0x00}, std::string("X*\0", 3)}, // '$' ends the tail
        {"X", "$", ascii, {0x58, 0x00}, std::string("X\0", 2)},
        {"\xC0\xFF", "", ascii, {0xC0, 0xFF}, "\xC0\xFF"}, // Windows-1251 letters as they are
        {"0102", "", hex, {0x01, 0x20}, "0102"},           // pairs at positions 1 and 4 only
        {"ff FF", "", hex, {0xFF, 0xFF}, "ff FF"},
        {"0x12", "", hex, {0x00, 0x20}, "0x12"},
        {"G1", "", hex, {0x01}, "G1"},
        {"1", "", hex, {0x10}, "1"}, // a lone digit pairs with the end
        {"01 02 03", " 0D", hex, {0x01, 0x02, 0x03, 0x0D}, "01 02 03 0D"},
        {"01 02 03", "$0D", hex, {0x01, 0x02, 0x03, 0x0D}, "01 02 03$0D"},
        {"01 02 03", "0D", hex, {0x01, 0x02, 0x03, 0xD0}, "01 02 030D"}, // grid shifted
        {"AB", "$0D", hex, {0xAB, 0x0D}, "AB$0D"},
        {"0$", "", hex, {0x00}, "0$"}, // '$' inside a pair reads 0
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("command '" + c.command + "' tail '" + c.tail + "'");
        const Frame frame = EncodeFrame(c.command, c.tail, c.mode);
        EXPECT_EQ(frame.bytes, c.wire);
        EXPECT_EQ(frame.logText, c.logText);
    }
}

TEST(FrameEncodingTest, AFrameLongerThanTwoKilobytesIsEncodedWhole)
{
    const std::string command(3000, 'Q');
    const Frame ascii = EncodeFrame(command, "$0D", DisplayMode::Ascii);
    ASSERT_EQ(ascii.bytes.size(), 3001u);
    EXPECT_EQ(ascii.bytes.back(), 0x0D);
    EXPECT_EQ(ascii.logText, command + "\r");

    std::string pairs;
    for (int i = 0; i < 2500; ++i)
        pairs += "A5 ";
    const Frame hex = EncodeFrame(pairs, "", DisplayMode::Hex);
    EXPECT_EQ(hex.bytes, Bytes(2500, 0xA5));
}

TEST(FrameEncodingTest, ChecksumDigitsGoOutTheWayTheTailSays)
{
    struct Case
    {
        std::string command;
        std::string tail;
        DisplayMode mode;
        Bytes wire;
    };
    const Case cases[] = {
        // Two characters: '*', the XOR of "BC" (0x42 ^ 0x43 = 01) as text, CR, LF.
        {"ABC",
         "*[XOR_8 (1..n)]$0D$0A",
         DisplayMode::Ascii,
         {'A', 'B', 'C', '*', '0', '1', 0x0D, 0x0A}},
        // One byte: '$' in front of the digits makes them an escape.
        {"ABC", "$[SUM_8(0..n)]", DisplayMode::Ascii, {'A', 'B', 'C', 0xC6}},
        // HEX: the blank keeps the grid in step.
        {"01 02 03", " [SUM_8(0..n)]", DisplayMode::Hex, {0x01, 0x02, 0x03, 0x06}},
        // The lone digit goes out as 10 but the checksum covers 01 02 only.
        {"01 02 1", "  [SUM_8(0..n)]", DisplayMode::Hex, {0x01, 0x02, 0x10, 0x03}},
        // The CR before the template is tail, not command: the sum stays 41+42+43.
        {"ABC", "$0D[SUM_8(0..n)]", DisplayMode::Ascii, {'A', 'B', 'C', 0x0D, 'C', '6'}},
        // Without the blank before the parenthesis it is no template: sent as typed.
        {"A",
         "[XOR_8(1..n)]",
         DisplayMode::Ascii,
         {'A', '[', 'X', 'O', 'R', '_', '8', '(', '1', '.', '.', 'n', ')', ']'}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("command '" + c.command + "' tail '" + c.tail + "'");
        EXPECT_EQ(EncodeFrame(c.command, ConvAddStr(c.tail, c.command, c.mode), c.mode).bytes,
                  c.wire);
    }
}

} // namespace
} // namespace velmora::tx
