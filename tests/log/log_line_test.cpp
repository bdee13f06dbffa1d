// Log lines: the time stamp and the filter.
#include "log/log_line.h"
#include "log/log_output.h"
#include "text/windows1251.h"

#include <gtest/gtest.h>

namespace velmora::log {
namespace {

using text::literals::operator""_cp1251;

LocalTime at(int hour, int minute, int second, int millisecond)
{
    LocalTime time;
    time.hour = hour;
    time.minute = minute;
    time.second = second;
    time.millisecond = millisecond;
    return time;
}

TEST(LogLineTest, TimeStampPrefixIsTwentyCharactersWithItsDirection)
{
    EXPECT_EQ(timeStampPrefix(at(9, 5, 3, 7), Direction::Received), " [ 09:05:03:007 < ] ");
    EXPECT_EQ(timeStampPrefix(at(23, 59, 59, 999), Direction::Sent), " [ 23:59:59:999 > ] ");
    EXPECT_EQ(timeStampPrefix(at(0, 0, 0, 0), Direction::Sent).size(), 20u);
}

TEST(LogLineTest, TransmitLineIsTheLogTextBehindAnOptionalStamp)
{
    EXPECT_EQ(transmitLine("AT\r", std::nullopt), "AT\r");
    EXPECT_EQ(transmitLine("AT\r", at(10, 0, 0, 250)), " [ 10:00:00:250 > ] AT\r");
    EXPECT_EQ(transmitLine(std::string("A\0", 2), std::nullopt),
              std::string("A\0", 2)); // never shortened
}

TEST(LogLineTest, FilterKeepsLinesThatContainIt)
{
    struct Case
    {
        std::string_view line;
        std::string_view filter;
        bool kept;
    };
    const Case cases[] = {
        {"anything", "", true},
        {"", "", true},
        {"ERROR 5", "ERR", true},
        {"error 5", "ERR", false}, // case-sensitive
        {" [ 10:00:00:000 > ] AT", " > ] ", true},
        {" [ 10:00:00:000 < ] OK", " > ] ", false},
        {"01 02 0D 0A", "0D 0A", true},
        {"AT", "ATI", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.line) + " / " + std::string(c.filter));
        EXPECT_EQ(keepLine(c.line, c.filter), c.kept);
    }
}

// The filter is Windows-1251, as typed; in a line shown as UTF-8 it finds the characters shown,
// the Windows-1251 letter of a stray byte where a packet's end cut a character included.
TEST(LogLineTest, FilterFindsTheCharactersAUtf8LineShows)
{
    using forms::LineEncoding;
    struct Case
    {
        std::string line;
        std::string filter;
        LineEncoding encoding;
        bool kept;
    };
    const Case cases[] = {
        {"Привет", "ивет"_cp1251, LineEncoding::Utf8, true},
        {"Привет", "ивет"_cp1251, LineEncoding::Windows1251, false},
        {"Привет"_cp1251, "ивет"_cp1251, LineEncoding::Windows1251, true},
        {"Пр\xD0", "ПрР"_cp1251, LineEncoding::Utf8, true},   // "Пр" and the start of "и"
        {"\xB8вет", "ёвет"_cp1251, LineEncoding::Utf8, true}, // the end of "и", then "вет"
        {"\xB8вет", "ивет"_cp1251, LineEncoding::Utf8, false},
        {"Пр\xD0", "OK", LineEncoding::Utf8, false},
        {"OK Пр\xD0", "OK", LineEncoding::Utf8, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line + " / " + text::toUtf8(c.filter));
        EXPECT_EQ(keepLine(c.line, c.filter, c.encoding), c.kept);
    }
}

} // namespace
} // namespace velmora::log
