// The capture as CSV: every line as it came, each value as the device printed it.
#include "plot/csv_export.h"
#include "plot/plot_feed.h"

#include <gtest/gtest.h>

#include <string>

namespace velmora::plot {
namespace {

// Feeds the text as one packet arriving at timeMs, then joins every piece writeCsv hands over.
std::string csvOf(const std::string& received, std::int64_t timeMs = 1234)
{
    PlotFeed feed;
    // With time zero at 0, a line at 1234 ms is written as 1.234 seconds.
    feed.clear(0);
    feed.receive({reinterpret_cast<const std::uint8_t*>(received.data()), received.size()}, timeMs);
    std::string csv;
    writeCsv(feed.capture(), [&](std::string_view piece) { csv += piece; });
    return csv;
}

TEST(CsvExportTest, HoldsEachLineWithItsTimeAndEachValueAsPrinted)
{
    EXPECT_EQ(csvOf("t=1.5 v=3.30 i=0.12\r\nt=1.6 v=+3.310 i=-1.20e-02\r\n"),
              "time_s,t,v,i\n"
              "1.234,1.5,3.30,0.12\n"
              "1.234,1.6,+3.310,-1.20e-02\n");
}

TEST(CsvExportTest, ALineWithoutASeriesLeavesItsFieldEmpty)
{
    // "Booting" leaves no row. A line lacking a series leaves that field empty, and 5 ms is
    // written as 0.005.
    EXPECT_EQ(csvOf("a=1\nb=2\nBooting\na=3 b=4\n", 5),
              "time_s,a,b\n0.005,1,\n0.005,,2\n0.005,3,4\n");
}

TEST(CsvExportTest, QuotesALabelThatWouldBreakTheRow)
{
    // A label holding quotes is wrapped in quotes, with each inner quote doubled.
    EXPECT_EQ(csvOf("say\"hi\"=1\n"), "time_s,\"say\"\"hi\"\"\"\n1.234,1\n");
}

TEST(CsvExportTest, AValueNoFormatByteKeepsIsWrittenToFullPrecision)
{
    // Unlabelled columns are named "1", "2" and "3", and their values come back shortest and
    // exact.
    EXPECT_EQ(csvOf("1e5 .5 0.1000000000000000000000000000000001\n"),
              "time_s,1,2,3\n1.234,1e+05,0.5,0.1\n");
}

TEST(CsvExportTest, ALongCaptureComesInPiecesThatJoinToTheWhole)
{
    PlotFeed feed;
    feed.clear(0);
    std::string sent;
    for (int i = 0; i < 50'000; ++i)
        sent += std::to_string(i) + "," + std::to_string(i * 2) + ".5\n";
    feed.receive({reinterpret_cast<const std::uint8_t*>(sent.data()), sent.size()}, 0);
    std::size_t pieces = 0;
    std::string csv;
    writeCsv(feed.capture(), [&](std::string_view piece) {
        ++pieces;
        csv += piece;
    });
    // More than one piece shows the output arrives in parts; joined, they must equal the whole.
    EXPECT_GT(pieces, 1u);
    std::string expected = "time_s,1,2\n";
    for (int i = 0; i < 50'000; ++i)
        expected += "0.000," + std::to_string(i) + "," + std::to_string(i * 2) + ".5\n";
    EXPECT_EQ(csv, expected);
}

} // namespace
} // namespace velmora::plot
