// The nine checksum templates and their expansion in the tail.
#include "tx/checksum.h"

#include <gtest/gtest.h>

#include <string>

namespace velmora::tx {
namespace {

TEST(ChecksumTest, EachTemplateOverItsCommand)
{
    struct Case
    {
        std::string command;
        DisplayMode mode;
        std::array<std::uint8_t, 9> values; // in the order of the template list
    };
    const Case cases[] = {
        {"ABC", DisplayMode::Ascii, {0xC6, 0x85, 0x43, 0x40, 0x01, 0x43, 0x39, 0x7A, 0xBC}},
        // 01+02+03 = 06, 01^02^03 = 00.
        {"01 02 03", DisplayMode::Hex, {0x06, 0x05, 0x03, 0x00, 0x01, 0x03, 0xF9, 0xFA, 0xFC}},
        // Fewer bytes than the first index: sums and XORs of nothing are 00, FF of nothing FF.
        {"A", DisplayMode::Ascii, {0x41, 0x00, 0x00, 0x41, 0x00, 0x00, 0xBE, 0xFF, 0xFF}},
        {"", DisplayMode::Ascii, {0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0xFF, 0xFF, 0xFF}},
        // '$' in the command is the character 0x24, not an escape.
        {"$0D", DisplayMode::Ascii, {0x98, 0x74, 0x44, 0x50, 0x74, 0x44, 0x67, 0x8B, 0xBB}},
        // The sum wraps modulo 256: FF + 02 = 01.
        {"FF 02", DisplayMode::Hex, {0x01, 0x02, 0x00, 0xFD, 0x02, 0x00, 0xFE, 0xFD, 0xFF}},
        // A lone digit at the end is not summed; "1" alone gives no pair at all.
        {"1", DisplayMode::Hex, {0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0xFF, 0xFF, 0xFF}},
        {"10 2", DisplayMode::Hex, {0x10, 0x00, 0x00, 0x10, 0x00, 0x00, 0xEF, 0xFF, 0xFF}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.command);
        for (std::size_t position = 0; position < kChecksumTemplates.size(); ++position) {
            SCOPED_TRACE(kChecksumTemplates[position]);
            EXPECT_EQ(CalcCsum(kChecksumTemplates[position], c.command, c.mode),
                      c.values[position]);
        }
    }
}

TEST(ChecksumTest, TextsThatAreNotTemplatesHaveNoValue)
{
    for (std::string_view text :
         {"[XOR_8(1..n)]", "[sum_8(0..n)]", "[SUM_8(0..n)] ", "", "[FF-SUM_8(0..n)]"}) {
        SCOPED_TRACE(text);
        EXPECT_EQ(CalcCsum(text, "ABC", DisplayMode::Ascii), std::nullopt);
    }
}

TEST(ChecksumTest, ConvAddStrReplacesEveryTemplateAndNothingElse)
{
    struct Case
    {
        std::string tail;
        std::string command;
        DisplayMode mode;
        std::string expanded;
    };
    const Case cases[] = {
        {"$0D$0A", "ABC", DisplayMode::Ascii, "$0D$0A"},
        {"*[XOR_8 (1..n)]$0D$0A", "ABC", DisplayMode::Ascii, "*01$0D$0A"},
        {"[SUM_8(0..n)][SUM_8(0..n)]", "ABC", DisplayMode::Ascii, "C6C6"}, // same value twice
        {"[FF - SUM_8(2..n)]-[SUM_8(1..n)]", "ABC", DisplayMode::Ascii, "BC-85"},
        {"[XOR_8(1..n)]", "ABC", DisplayMode::Ascii, "[XOR_8(1..n)]"},
        {"[[SUM_8(0..n)]]", "ABC", DisplayMode::Ascii, "[C6]"},
        {" [SUM_8(0..n)]", "01 02 03", DisplayMode::Hex, " 06"},
        {"[SUM_8(0..n)", "ABC", DisplayMode::Ascii, "[SUM_8(0..n)"}, // cut short at the end
        {"", "ABC", DisplayMode::Ascii, ""},
        // The digits FF would complete "[FF - SUM_8(0..n)]" with the text around them; a
        // replacement never makes a new template.
        {"[[SUM_8(0..n)] - SUM_8(0..n)]", "FF", DisplayMode::Hex, "[FF - SUM_8(0..n)]"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("tail '" + c.tail + "' command '" + c.command + "'");
        EXPECT_EQ(ConvAddStr(c.tail, c.command, c.mode), c.expanded);
    }
}

TEST(ChecksumTest, ACommandOfAnyLengthIsSummedWhole)
{
    // 300 characters: more than a 255-byte input buffer would hold.
    const std::string ascii(300, '\x01');
    EXPECT_EQ(CalcCsum("[SUM_8(0..n)]", ascii, DisplayMode::Ascii), 300 % 256);
    EXPECT_EQ(ConvAddStr("[SUM_8(0..n)]", ascii, DisplayMode::Ascii), "2C");

    // 300 HEX pairs whose last one alone makes the sum non-zero.
    std::string pairs;
    for (int i = 0; i < 299; ++i)
        pairs += "00 ";
    pairs += "5A";
    EXPECT_EQ(checksumInput(pairs, DisplayMode::Hex).size(), 300u);
    EXPECT_EQ(CalcCsum("[XOR_8 (0..n)]", pairs, DisplayMode::Hex), 0x5A);
}

} // namespace
} // namespace velmora::tx
