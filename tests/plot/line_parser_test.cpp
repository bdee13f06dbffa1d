// Lines as people print numbers, one row per way of printing them, the ones users of other
// plotters found broken among them.
#include "plot/line_parser.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace velmora::plot {
namespace {

// A parsed value as "name=value@column" ("=value@column" when unnamed), value to full precision.
std::vector<std::string> shown(const LineParser& parser)
{
    std::vector<std::string> out;
    for (const LineValue& v : parser.values()) {
        char text[kPrintedNumberCapacity];
        // printNumber returns how many characters it wrote into the buffer.
        const std::size_t length = printNumber(v.number, text);
        out.push_back(std::string(v.name) + "=" + std::string(text, length) + "@" +
                      std::to_string(v.column));
    }
    return out;
}

using Values = std::vector<std::string>;

TEST(LineParserTest, ReadsTheWaysPeoplePrintNumbers)
{
    struct Case
    {
        const char* line;
        Values values; // empty: the line is skipped
    };
    // The rows show the column rules. An empty field between delimiters keeps its column, and a
    // word, unit or malformed token takes none. A label ends at "=" or ":" with blanks allowed
    // around it, and a unit stuck to a number is dropped from it.
    const Case cases[] = {
        {"1.5 3.30 0.12", {"=1.5@0", "=3.30@1", "=0.12@2"}},
        {"1.5,3.30,0.12", {"=1.5@0", "=3.30@1", "=0.12@2"}},
        {"1.5;3.30;0.12", {"=1.5@0", "=3.30@1", "=0.12@2"}},
        {"1.5\t3.30\t0.12", {"=1.5@0", "=3.30@1", "=0.12@2"}},
        {"1.5, 3.30 ,  0.12", {"=1.5@0", "=3.30@1", "=0.12@2"}},
        {"  42  ", {"=42@0"}},
        // An empty field between delimiters keeps its column.
        {"1,,3", {"=1@0", "=3@2"}},
        {",2", {"=2@1"}},
        // Labelled values, with and without blanks.
        {"t=1.5 v=3.30 i=0.12", {"t=1.5@0", "v=3.30@1", "i=0.12@2"}},
        {"Temperature: 23.64", {"Temperature=23.64@0"}},
        {"Temperature: 23.64, Humidity: 41", {"Temperature=23.64@0", "Humidity=41@1"}},
        {"Temperature:23.64,Humidity:41", {"Temperature=23.64@0", "Humidity=41@1"}},
        {"x = 5 y =6 z= 7", {"x=5@0", "y=6@1", "z=7@2"}},
        {"adc[0]=512 V(out)=3.3", {"adc[0]=512@0", "V(out)=3.3@1"}},
        {"T: 23.5 41", {"T=23.5@0", "=41@1"}},
        // Signs, decimals, exponents, units.
        {"-1 +2 -0.5 .5 5.", {"=-1@0", "=+2@1", "=-0.5@2", "=0.5@3", "=5@4"}},
        {"1e3 -2.5E-3 1.500000e-03 6.02e+23",
         {"=1000@0", "=-0.0025@1", "=1.500000e-03@2", "=6.02e+23@3"}},
        {"23.5C 41% 12ms", {"=23.5@0", "=41@1", "=12@2"}},
        {"nan inf -inf 1", {"=nan@0", "=inf@1", "=-inf@2", "=1@3"}},
        // What is not a number is no column.
        {"23.5 C 41 %", {"=23.5@0", "=41@1"}},
        {"12:30:45 7", {"=7@0"}},
        {"0x1F 3V3 1.2.3 7", {"=7@0"}},
        {"Temp: err Hum: 41", {"Hum=41@0"}},
        // No number: skipped.
        {"Booting...", {}},
        {"ok", {}},
        {"Temperature: ", {}},
        {"information", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        LineParser parser;
        // A fresh parser for each row, so no line of names from an earlier row carries over.
        const auto outcome = parser.parse(c.line);
        // The outcome follows the values alone: Values when any were read, Skipped when none were.
        EXPECT_EQ(outcome,
                  c.values.empty() ? LineParser::Outcome::Skipped : LineParser::Outcome::Values);
        EXPECT_EQ(shown(parser), c.values);
    }
}

TEST(LineParserTest, ABlankLineIsNeitherDataNorSkipped)
{
    LineParser parser;
    EXPECT_EQ(parser.parse(""), LineParser::Outcome::Blank);
    // A line of only spaces and tabs counts as blank, just like an empty one.
    EXPECT_EQ(parser.parse(" \t "), LineParser::Outcome::Blank);
}

TEST(LineParserTest, ALineOfNamesNamesTheColumnsOfTheLinesThatMatchIt)
{
    LineParser parser;
    // A line of words gives no values but is remembered as column names.
    EXPECT_EQ(parser.parse("time,voltage,current"), LineParser::Outcome::Skipped);
    // Three numbers meet the three remembered names.
    parser.parse("1.5,3.30,0.12");
    EXPECT_EQ(shown(parser), (Values{"time=1.5@0", "voltage=3.30@1", "current=0.12@2"}));
    // It goes on naming them, a named value beside them keeping its own name.
    parser.parse("1.6 3.31 0.13 extra=1");
    EXPECT_EQ(shown(parser),
              (Values{"time=1.6@0", "voltage=3.31@1", "current=0.13@2", "extra=1@3"}));
    // Another line of names takes over.
    parser.parse("a b");
    // The newer line of names, "a b", now names the two columns.
    parser.parse("7 8");
    EXPECT_EQ(shown(parser), (Values{"a=7@0", "b=8@1"}));
}

TEST(LineParserTest, AMessageOfWordsDoesNotNameColumnsThatDoNotMatchIt)
{
    LineParser parser;
    parser.parse("Sensor ready");
    // Two words before three numbers name nothing, and the values stay unnamed.
    parser.parse("1.5 3.30 0.12");
    EXPECT_EQ(shown(parser), (Values{"=1.5@0", "=3.30@1", "=0.12@2"}));
}

TEST(LineParserTest, NamedValuesOrASentenceNameNoColumns)
{
    LineParser parser;
    parser.parse("Booting...");
    // Although "Booting..." is one word before one number, the 7 stays unnamed.
    parser.parse("7");
    EXPECT_EQ(shown(parser), Values{"=7@0"});
    parser.parse("ok");
    parser.parse("v=3.31");
    // A labelled line such as "v=3.31" names no later columns either.
    parser.parse("5");
    EXPECT_EQ(shown(parser), Values{"=5@0"});
}

TEST(LineParserTest, APrefixLetsOnlyItsLinesThrough)
{
    LineParser parser;
    parser.setPrefix("T:");
    EXPECT_EQ(parser.parse("P: 1013"), LineParser::Outcome::Skipped);
    // A leading blank before the prefix makes the line fail to match, so the prefix must begin the
    // line.
    EXPECT_EQ(parser.parse(" T: 5"), LineParser::Outcome::Skipped);
    ASSERT_EQ(parser.parse("T: 23.5 41"), LineParser::Outcome::Values);
    // The prefix's own label names the first value that follows it.
    EXPECT_EQ(shown(parser), (Values{"T=23.5@0", "=41@1"}));
}

TEST(LineParserTest, SixtyFiveColumnsAreAllRead)
{
    std::string line;
    for (int i = 0; i < 65; ++i)
        line += std::to_string(i) + ",";
    LineParser parser;
    parser.parse(line);
    ASSERT_EQ(parser.values().size(), 65u);
    EXPECT_EQ(parser.values().back().column, 64u);
    EXPECT_EQ(parser.values().back().number.value, 64);
}

} // namespace
} // namespace velmora::plot
