// Lines cut at CR, LF or CR LF whatever the packets were.
#include "plot/line_splitter.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace velmora::plot {
namespace {

using Lines = std::vector<std::string>;

Lines split(LineSplitter& splitter, const std::vector<std::string>& packets)
{
    // One splitter is fed every packet in turn, so a line cut across packets is joined before it
    // is handed on.
    Lines lines;
    for (const std::string& packet : packets)
        splitter.feed({reinterpret_cast<const std::uint8_t*>(packet.data()), packet.size()},
                      [&](std::string_view line) { lines.emplace_back(line); });
    return lines;
}

TEST(LineSplitterTest, EndsLinesAtCrLfOrCrLfWhereverThePacketsWereCut)
{
    struct Case
    {
        const char* what;
        std::vector<std::string> packets;
        Lines lines;
    };
    // A CR followed by LF ends one line, even when the two bytes come in different packets. LF
    // followed by CR, or two CRs, ends two lines, leaving an empty one between them.
    const Case cases[] = {
        {"CR LF", {"a\r\nb\r\n"}, {"a", "b"}},
        {"LF", {"a\nb\n"}, {"a", "b"}},
        {"CR", {"a\rb\r"}, {"a", "b"}},
        {"CR LF cut between CR and LF", {"a\r", "\nb\r", "\n"}, {"a", "b"}},
        {"a line cut in two", {"t=1.", "5 v=3", ".30\r\n"}, {"t=1.5 v=3.30"}},
        {"one byte a packet", {"1", "2", "\r", "\n", "3", "\n"}, {"12", "3"}},
        {"LF CR makes an empty line between", {"a\n\rb\n"}, {"a", "", "b"}},
        {"two CRs are two line ends", {"a\r\rb\r"}, {"a", "", "b"}},
        {"an unended line waits", {"a\r\nb"}, {"a"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        LineSplitter splitter;
        EXPECT_EQ(split(splitter, c.packets), c.lines);
    }
}

TEST(LineSplitterTest, ALineLongerThanTheLimitIsCutAndItsRestDropped)
{
    LineSplitter splitter;
    const std::string longLine(LineSplitter::kLongestLine + 100, 'x');
    // The long line arrives in two packets and is handed on cut to kLongestLine. The newline that
    // ends its dropped rest adds no line, so the next line is "1".
    const Lines lines = split(splitter, {longLine.substr(0, 3000), longLine.substr(3000), "\n1\n"});
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0].size(), LineSplitter::kLongestLine);
    EXPECT_EQ(lines[1], "1");
    // The one over-long line is counted once.
    EXPECT_EQ(splitter.linesCut(), 1u);
}

TEST(LineSplitterTest, AResetForgetsTheLineBegun)
{
    LineSplitter splitter;
    split(splitter, {"12"});
    // reset discards the "12" already begun, so the next line is "3" rather than "123".
    splitter.reset();
    EXPECT_EQ(split(splitter, {"3\n"}), Lines{"3"});
}

} // namespace
} // namespace velmora::plot
