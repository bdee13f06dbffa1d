// UTF-8 as the program tells it from Windows-1251: in command files and in received lines.
#include "text/utf8.h"
#include "text/windows1251.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace velmora::text {
namespace {

using literals::operator""_cp1251;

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

// A packet may be cut inside a character at either end, and a line break may fall inside one:
// at most one broken character is forgiven at each end, and only a true piece of one.
TEST(Utf8Test, CutTextIsUtf8WhenOnlyOneCharacterIsBrokenAtEachEnd)
{
    struct Case
    {
        std::string bytes;
        bool utf8;
    };
    const Case cases[] = {
        {"\xD0\x9F\xD1\x80\xD0", true},          // "Пр" and the start of "и"
        {"\xB8\xD0\xB2\xD0\xB5\xD1\x82", true},  // the end of "и", then "вет"
        {"\xB8\xD0\xB2\xD0", true},              // cut at both ends
        {"\xF0\x9F\x98\x80 \xF0\x9F\x98", true}, // three of four bytes
        {"\x9F\x98\x80 \xF0\x9F\x98\x80", true}, // the last three of four
        {"\r\n\xB8 \xC3\xA9\r\n", true},         // line breaks before the cut piece
        {"25\xC2\n\xB0 ok", true},               // a line feed inside "°"
        {"25\xC2\r\n\xB0 ok", true},             // CR LF inside it
        {"\xE2\x82\r\n\xAC", true},              // "€" split after two of its bytes
        {"\xC3\xA9\xE2\r\n\x82", true},          // a piece split at the end too
        {"\xD0\x9F\xD1\x80\r\n", true},          // a line ends with CR LF
        {"\xD0", false},                         // a piece alone: no whole character
        {"\xB8", false},
        {"\xB8 OK \xD0", false},
        {"\x80\x80\x80\x80\xC3\xA9", false}, // four bytes: more than a character
        {"\xD0\xD0\x9F", false},             // a lead byte cut by another
        {"\xC3\xA9 \xB0", false},            // a stray byte not at the start
        {"\xD0 \xC3\xA9", false},            // nor a cut character not at the end
        {"\xC3\xA9\xE0\x80", false},         // not the start of any character
        {"\xC3\xA9\xED\xA0", false},         // of a surrogate
        {"\xC3\xA9\xF4\x90", false},         // beyond U+10FFFF
        {"\xC3\xA9\xC0", false},             // C0 begins only overlong forms
        {"\xC3\xA9\xF5", false},
        {std::string("\xC2\0\xB0", 3) + "\xC3\xA9", false}, // NUL is shown as text
        {"x\r\n\xB8 \xC3\xA9", false},                      // the piece follows text
        {"OK\r\n", false},
        {"", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::PrintToString(c.bytes));
        EXPECT_EQ(isCutUtf8Text(c.bytes), c.utf8);
    }
}

// Windows-1251 Russian is never taken for UTF-8, however short: its letters (0xC0 and above)
// each begin a UTF-8 character that another letter, a space or the end cannot continue.
TEST(Utf8Test, Windows1251RussianIsNeverTakenForCutUtf8)
{
    const std::string lines[] = {
        "Привет\r\n"_cp1251,   "Да"_cp1251,        "Я"_cp1251,
        "ёж"_cp1251, // a continuation byte, then a lead
        "Ёлка"_cp1251,         "№ 5 в ряд"_cp1251, "t=25°С"_cp1251,
        "Выбери порт!"_cp1251, "OK я"_cp1251,
    };
    for (const std::string& line : lines) {
        SCOPED_TRACE(::testing::PrintToString(line));
        EXPECT_FALSE(isCutUtf8Text(line));
    }

    // Every word of one or two letters, alone or between ASCII.
    std::vector<std::string> words;
    for (int first = 0xC0; first <= 0xFF; ++first) {
        words.emplace_back(1, static_cast<char>(first));
        for (int second = 0xC0; second <= 0xFF; ++second)
            words.push_back({static_cast<char>(first), static_cast<char>(second)});
    }
    for (const std::string& word : words) {
        for (const std::string& around : {std::string(), std::string("\r\n")}) {
            EXPECT_FALSE(isCutUtf8Text(word + around)) << ::testing::PrintToString(word);
            EXPECT_FALSE(isCutUtf8Text("OK " + word + around)) << ::testing::PrintToString(word);
            EXPECT_FALSE(isCutUtf8Text(around + word + " 5")) << ::testing::PrintToString(word);
        }
    }
}

// Each whole character as it came, each other byte as its Windows-1251 character.
TEST(Utf8Test, StrayBytesShowAsTheirWindows1251Characters)
{
    struct Case
    {
        std::string bytes;
        std::string shown;
    };
    const Case cases[] = {
        {"\xD0\x9F\xD1\x80\xD0", "ПрР"},
        {"\xB8\xD0\xB2", "ёв"},
        {"\xD0\r\n\x9F", "Р\r\nџ"},
        {"\xE2\x82\xAC \xE2\x82", "€ в‚"},
        {"\xF0\x9F\x8E\xB5 \xF0\x9F\x8E", "🎵 рџЋ"},
        {"\x98", "\xEF\xBF\xBD"}, // the one byte Windows-1251 lacks
        {"Plain \xC3\xA9", "Plain é"},
        {"", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::PrintToString(c.bytes));
        EXPECT_EQ(utf8WithStrayBytesAsWindows1251(c.bytes), c.shown);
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
