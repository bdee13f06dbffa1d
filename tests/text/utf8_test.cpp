// UTF-8 as the program tells it from Windows-1251: in command files and in received lines.
#include "text/utf8.h"

#include <gtest/gtest.h>
#include <string>

namespace velmora::text {
namespace {

TEST(Utf8Test, ValidUtf8IsStrict)
{
    EXPECT_TRUE(isValidUtf8("Привет €"));
    EXPECT_FALSE(isValidUtf8("\xC0\xAF"));         // overlong
    EXPECT_FALSE(isValidUtf8("\xED\xA0\x80"));     // a surrogate
    EXPECT_FALSE(isValidUtf8("\xD0"));             // cut short
    EXPECT_FALSE(isValidUtf8("\xCF\xF0\xE8\xE2")); // Windows-1251 "Прив"
}

// Text is UTF-8 when it is valid and holds a character beyond ASCII, wherever that character
// lies: the eight-byte steps over ASCII must not pass over it.
TEST(Utf8Test, TextIsUtf8WhenValidWithACharacterBeyondAscii)
{
    struct Case
    {
        std::string bytes;
        bool utf8;
    };
    const Case cases[] = {
        {"", false},
        {"OK\r\n", false},
        {std::string(100, 'a'), false},
        {"Привет\r\n", true},
        {std::string(7, 'a') + "é", true},
        {std::string(8, 'a') + "é", true},
        {std::string(15, 'a') + "é" + std::string(9, 'b'), true},
        {"temp 25\xC2\xB0"
         "C",
         true},                                // "°"
        {"\xCF\xF0\xE8\xE2\xE5\xF2", false},   // Windows-1251 "Привет"
        {std::string(9, 'a') + "\xD0", false}, // a character cut short by the packet's end
        {"\xD0\x9F\xD1\x80" + std::string(1, '\xE8'), false}, // UTF-8, then a stray byte
        {std::string("a\0\xC3\xA9", 4), true},                // NUL is ASCII
        {"\xF0\x9F\x98\x80", true},                           // beyond the Basic Multilingual Plane
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.bytes);
        EXPECT_EQ(isUtf8Text(c.bytes), c.utf8);
    }
}

TEST(Utf8Test, TheFirstByteBeyondAsciiIsFoundAtAnyPlace)
{
    for (std::size_t at = 0; at < 20; ++at) {
        SCOPED_TRACE(at);
        std::string bytes(20, 'x');
        bytes[at] = static_cast<char>(0x80);
        EXPECT_EQ(firstNonAscii(bytes), at);
    }
    EXPECT_EQ(firstNonAscii(std::string(19, 'x')), 19u);
}

} // namespace
} // namespace velmora::text
