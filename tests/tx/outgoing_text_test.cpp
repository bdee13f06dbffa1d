// What the line's encoding makes of a command and its tail: the bytes on the wire, the checksum
// over them, and a character the encoding cannot carry refused by name.
#include "tx/outgoing_text.h"

#include "text/windows1251.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace velmora::tx {
namespace {

using Bytes = std::vector<std::uint8_t>;
using text::fromUtf8;

TEST(OutgoingTextTest, TheLinesEncodingMakesTheBytesAndTheChecksumIsTakenOverThem)
{
    constexpr auto Ascii = DisplayMode::Ascii;
    constexpr auto Hex = DisplayMode::Hex;
    constexpr auto Cp1251 = TextEncoding::Windows1251;
    constexpr auto Utf8 = TextEncoding::Utf8;
    struct Case
    {
        const char* what;
        std::string command;
        std::string tail;
        DisplayMode mode;
        TextEncoding encoding;
        Bytes wire;
        std::string missing; // as the user typed it, UTF-8
    };
    const Case cases[] = {
        {"UTF-8 out",
         fromUtf8("25°C é"),
         "$0D",
         Ascii,
         Utf8,
         {0x32, 0x35, 0xC2, 0xB0, 0x43, 0x20, 0xC3, 0xA9, 0x0D},
         ""},
        {"Windows-1251 out, the program's own",
         fromUtf8("25°C µ"),
         "$0D",
         Ascii,
         Cp1251,
         {0x32, 0x35, 0xB0, 0x43, 0x20, 0xB5, 0x0D},
         ""},
        {"Windows-1251 lacks it", fromUtf8("25°C é"), "$0D", Ascii, Cp1251, {}, "é"},
        {"in the tail's text too", "AT", fromUtf8("→$0D"), Ascii, Cp1251, {}, "→"},
        {"Russian in UTF-8",
         fromUtf8("Привет"),
         "",
         Ascii,
         Utf8,
         {0xD0, 0x9F, 0xD1, 0x80, 0xD0, 0xB8, 0xD0, 0xB2, 0xD0, 0xB5, 0xD1, 0x82},
         ""},
        // The checksum covers the command's bytes as they leave: 0xC3 ^ 0xA9 = 0x6A.
        {"a checksum over UTF-8",
         fromUtf8("é"),
         "*[XOR_8 (0..n)]",
         Ascii,
         Utf8,
         {0xC3, 0xA9, '*', '6', 'A'},
         ""},
        // A 0x98 that holds no character (a byte of a file in another encoding).
        {"a stray 0x98 in Windows-1251", "a\x98", "", Ascii, Cp1251, {'a', 0x98}, ""},
        {"a stray 0x98 in UTF-8", "a\x98", "", Ascii, Utf8, {}, "\xEF\xBF\xBD"},
        // Pairs of digits are the same in every encoding.
        {"HEX", "01 A0", " [SUM_8(0..n)]", Hex, Utf8, {0x01, 0xA0, 0xA1}, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const OutgoingText out = frameFor(c.command, c.tail, c.mode, c.encoding);
        EXPECT_EQ(text::toUtf8(out.missing), c.missing);
        if (c.missing.empty()) {
            EXPECT_EQ(out.frame.bytes, c.wire);
        }
        EXPECT_EQ(out.logInUtf8, c.missing.empty() && c.mode == Ascii && c.encoding == Utf8);
    }
}

} // namespace
} // namespace velmora::tx
