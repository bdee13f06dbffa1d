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

TEST(Windows1251Test, CharactersItLacksAndBrokenSequencesBecomeQuestionMarks)
{
    EXPECT_EQ(fromUtf8("a€b"), "a\x88"
                               "b"); // the euro sign exists in Windows-1251
    EXPECT_EQ(fromUtf8("日本"), "??");
    EXPECT_EQ(fromUtf8("x\xC3"), "x?");
    EXPECT_EQ(fromUtf8("\xFFy"), "?y");
    // Overlong forms of CR, NUL and '<', a surrogate, and a value past U+10FFFF.
    EXPECT_EQ(fromUtf8("a\xC0\x8D\xC0\x80\xE0\x80\xBC"), "a???");
    EXPECT_EQ(fromUtf8("\xED\xA0\x80|\xF4\x90\x80\x80"), "?|?");
}

} // namespace
} // namespace velmora::text
