#include "text/windows1251.h"

#include <gtest/gtest.h>

namespace velmora::text {
namespace {

TEST(Windows1251Test, RussianTextRoundTripsThroughUtf8ByteForByte)
{
    const std::string windows = "\xC2\xFB\xE1\xE5\xF0\xE8 \xEF\xEE\xF0\xF2!"; // "Выбери порт!"
    EXPECT_EQ(toUtf8(windows), "Выбери порт!");
    EXPECT_EQ(fromUtf8("Выбери порт!"), windows);
    EXPECT_EQ(fromUtf8("Ёё№"), "\xA8\xB8\xB9");

    std::string everyByte;
    for (int b = 0; b < 256; ++b) {
        if (b != 0x98) everyByte += static_cast<char>(b); // the one byte with no character
    }
    EXPECT_EQ(fromUtf8(toUtf8(everyByte)), everyByte);
}

TEST(Windows1251Test, ACharacterItLacksIsKeptAsAnExtendedCharacterABrokenSequenceAsAQuestionMark)
{
    EXPECT_EQ(fromUtf8("a€b"), "a\x88"
                               "b"); // the euro sign exists in Windows-1251
    EXPECT_EQ(fromUtf8("é"), "\x98\xC3\xA9");
    EXPECT_EQ(fromUtf8("日本"), "\x98\xE6\x97\xA5\x98\xE6\x9C\xAC");
    EXPECT_EQ(fromUtf8("😀"), "\x98\xF0\x9F\x98\x80");
    for (const char* text : {"25°C µA é", "日本 → Привет", "x\xEF\xBF\xBDy"})
        EXPECT_EQ(toUtf8(fromUtf8(text)), text) << text;

    EXPECT_EQ(fromUtf8("x\xC3"), "x?");
    EXPECT_EQ(fromUtf8("\xFFy"), "?y");
    // Overlong forms of CR, NUL and '<', a surrogate, and a value past U+10FFFF.
    EXPECT_EQ(fromUtf8("a\xC0\x8D\xC0\x80\xE0\x80\xBC"), "a???");
    EXPECT_EQ(fromUtf8("\xED\xA0\x80|\xF4\x90\x80\x80"), "?|?");
}

// A 0x98 that holds no whole character: from a file in another encoding, or a field's capacity
// that cut one short. It reads as one replacement character and never swallows what follows.
TEST(Windows1251Test, AnExtendedCharacterCutShortReadsAsOneReplacement)
{
    struct Case
    {
        std::string text;
        std::string utf8;
    };
    const Case cases[] = {
        {"a\x98", "a\xEF\xBF\xBD"},
        {"a\x98z", "a\xEF\xBF\xBDz"},
        {"a\x98\xC3", "a\xEF\xBF\xBD"},                   // cut by the end of the text
        {"a\x98\xE6\x97", "a\xEF\xBF\xBD"},               // cut by the end of the text
        {"a\x98\xC3z", "a\xEF\xBF\xBD\xD0\x93z"},         // no continuation: 0xC3 is "Г"
        {"\x98\xC0\x8D", "\xEF\xBF\xBD\xD0\x90\xD0\x8C"}, // an overlong form is no character
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(toUtf8(c.text), c.utf8);
    }
}

TEST(Windows1251Test, TextIsCutAndErasedByWholeCharacters)
{
    const std::string text = fromUtf8("ab日c");
    ASSERT_EQ(text.size(), 7u);
    EXPECT_EQ(wholeCharacters(text, 7), text);
    EXPECT_EQ(wholeCharacters(text, 6), "ab\x98\xE6\x97\xA5");
    for (std::size_t cut : {2u, 3u, 4u, 5u})
        EXPECT_EQ(wholeCharacters(text, cut), "ab") << cut;
    EXPECT_EQ(wholeCharacters(text, 0), "");
    EXPECT_EQ(lastCharacterStart(text), 6u);
    EXPECT_EQ(lastCharacterStart(text.substr(0, 6)), 2u);
    EXPECT_EQ(lastCharacterStart(""), 0u);
}

} // namespace
} // namespace velmora::text
