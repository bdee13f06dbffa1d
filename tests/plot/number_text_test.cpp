// Numbers read from a device's text and given back as it printed them.
#include "plot/number_text.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace velmora::plot {
namespace {

std::string printed(const PrintedNumber& number)
{
    char text[kPrintedNumberCapacity];
    // printNumber returns the length written, which sizes the string.
    return std::string(text, printNumber(number, text));
}

TEST(NumberTextTest, GivesANumberBackAsItWasPrintedOrToFullPrecision)
{
    struct Case
    {
        const char* text;
        double value;
        const char* back;
    };
    // Where a field's form can be kept, the number comes back exactly as written, with digits,
    // sign, exponent letter and exponent sign intact. Otherwise it is given back shortest and
    // exact.
    const Case cases[] = {
        {"3.30", 3.3, "3.30"},
        {"0.120", 0.12, "0.120"},
        {"-12", -12, "-12"},
        {"+5", 5, "+5"},
        {"+0.50", 0.5, "+0.50"},
        {"-0.0", -0.0, "-0.0"},
        {"1.500000e-03", 0.0015, "1.500000e-03"},
        {"6.02E+23", 6.02e23, "6.02E+23"},
        {"123456789012", 123456789012.0, "123456789012"},
        {"0.10000000000000000555", 0.1, "0.10000000000000000555"},
        // No byte says how these were written: the same value, shortest and exact.
        {"1e5", 1e5, "1e+05"},
        {".5", 0.5, "0.5"},
        {"007", 7, "7"},
        {"5.", 5, "5"},
        {"1.5e-3", 0.0015, "0.0015"},
        {"18446744073709551615", 18446744073709551615.0, "18446744073709551616"},
        {"1e999", INFINITY, "inf"},
        {"-1e-999", -0.0, "-0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const auto number = readNumber(c.text);
        ASSERT_TRUE(number.has_value());
        EXPECT_EQ(number->value, c.value);
        // The sign is checked on its own, because -0.0 equals 0.0 for EXPECT_EQ.
        EXPECT_EQ(std::signbit(number->value), std::signbit(c.value));
        EXPECT_EQ(printed(*number), c.back);
    }
}

TEST(NumberTextTest, NotANumberAndInfinityInAnyCase)
{
    // A sign on NaN is accepted, and the result is still NaN.
    for (const char* text : {"nan", "NaN", "-nan", "NAN"}) {
        SCOPED_TRACE(text);
        const auto number = readNumber(text);
        ASSERT_TRUE(number.has_value());
        EXPECT_TRUE(std::isnan(number->value));
    }
    EXPECT_EQ(readNumber("-INF")->value, -INFINITY);
    EXPECT_EQ(readNumber("+inf")->value, INFINITY);
}

TEST(NumberTextTest, TakesOnlyAWholeNumber)
{
    // Only a whole field is taken, so leading or trailing blanks, a second sign, hexadecimal
    // digits and partial words like "nanometre" all fail.
    for (const char* text : {"", "+", "-", ".", "e5", "1e", "1e+", "1.2.3", "0x1F", "12:30", "1,5",
                             "info", "nanometre", "--1", "1-2", " 1", "1 "}) {
        SCOPED_TRACE(text);
        EXPECT_FALSE(readNumber(text).has_value());
    }
}

TEST(NumberTextTest, TellsHowMuchOfAFieldIsItsNumber)
{
    // numberLength counts the leading characters that form a number, leaving a unit after them.
    EXPECT_EQ(numberLength("23.5C"), 4u);
    EXPECT_EQ(numberLength("41%"), 2u);
    // An "e" with no digits after it is not an exponent, so only the "2" is counted.
    EXPECT_EQ(numberLength("2e"), 1u); // 2 and the unit e
    // Here the exponent is complete, so "1e-3" is four characters and the "V" is left out.
    EXPECT_EQ(numberLength("1e-3V"), 4u);
    EXPECT_EQ(numberLength("info"), 0u); // infinity only as a whole field
    EXPECT_EQ(numberLength("inf"), 3u);
    // A field that starts with a letter has no number in front.
    EXPECT_EQ(numberLength("V3"), 0u);
}

} // namespace
} // namespace velmora::plot
