// The plot window's section of the settings file.
#include "plot/plot_settings.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

namespace velmora::plot {
namespace {

TEST(PlotSettingsTest, ReadsBackWhatItWrote)
{
    PlotSettings s;
    s.left = -20;
    s.top = 40;
    s.width = 1200;
    s.height = 700;
    s.xAxis = XAxis::SampleNumber;
    s.showAll = true;
    s.windowMs = 2500;
    s.windowSamples = 5000;
    s.fixedY = true;
    s.yMin = -3.3;
    s.yMax = 5.5;
    s.boundLines = 250'000;
    s.prefix = "T:";
    s.colors = {0x123456, 0xABCDEF};
    // The section is encoded as a byte string, and the test requires it to fit in 255 bytes.
    const std::string content = encodePlotSettings(s);
    EXPECT_LE(content.size(), 255u);
    // The decoded settings must match the written ones field for field.
    EXPECT_EQ(decodePlotSettings(content), s);
}

TEST(PlotSettingsTest, TheFullestSettingsFitTheirSection)
{
    PlotSettings s;
    // A 200-character prefix and 64 colours are more than a section can hold.
    s.prefix = std::string(200, 'p');
    s.colors.assign(64, 0xFFFFFF);
    const std::string content = encodePlotSettings(s);
    EXPECT_LE(content.size(), 255u);
    const PlotSettings back = decodePlotSettings(content);
    // The prefix and the colour list come back cut to kLongestPrefix and kMostColors.
    EXPECT_EQ(back.prefix.size(), PlotSettings::kLongestPrefix);
    EXPECT_EQ(back.colors.size(), PlotSettings::kMostColors);
}

TEST(PlotSettingsTest, ASectionCutShortKeepsTheDefaultsForWhatItLacks)
{
    PlotSettings s;
    s.width = 800;
    s.height = 600;
    s.prefix = "abc";
    const std::string content = encodePlotSettings(s);
    // Each cut, from empty to the whole encoding, is decoded in turn.
    for (std::size_t length = 0; length <= content.size(); ++length) {
        SCOPED_TRACE(length);
        const PlotSettings back = decodePlotSettings(content.substr(0, length));
        // The width needs 16 bytes of the section; any shorter cut keeps its default of 0.
        EXPECT_EQ(back.width, length >= 16 ? 800 : 0);
        // The bound was never changed here, so every cut reads it back as the default.
        EXPECT_EQ(back.boundLines, PlotSettings{}.boundLines);
    }
}

TEST(PlotSettingsTest, ValuesOutOfRangeTakeTheNearestInIt)
{
    PlotSettings s;
    s.boundLines = 5; // below the least
    s.width = -5;
    std::string content = encodePlotSettings(s);
    // Y from above Y to, and a window of 0.
    const double from = 10;
    const double to = 1;
    // The test writes 10 and 1 as native doubles at bytes 25 and 33, then zeroes the eight bytes
    // at 17.
    std::memcpy(content.data() + 25, &from, 8);
    std::memcpy(content.data() + 33, &to, 8);
    std::memset(content.data() + 17, 0, 8);
    const PlotSettings back = decodePlotSettings(content);
    // A bound of 5 is raised to the least allowed, and a width of -5 becomes 0.
    EXPECT_EQ(back.boundLines, PlotSettings::kLeastBound);
    EXPECT_EQ(back.width, 0);
    // A Y range whose bottom lies above its top is replaced by 0 to 1.
    EXPECT_EQ(back.yMin, 0);
    EXPECT_EQ(back.yMax, 1);
    // A zero window is raised to at least 1 ms and 2 samples.
    EXPECT_GE(back.windowMs, 1u);
    EXPECT_GE(back.windowSamples, 2u);
}

TEST(PlotSettingsTest, SeriesTakeTheirOwnColourOrTheDefault)
{
    PlotSettings s;
    s.colors = {0x010203};
    EXPECT_EQ(seriesColor(s, 0), 0x010203u);
    // Series 1 has no colour of its own in the list, so it takes the default for its index.
    EXPECT_EQ(seriesColor(s, 1), defaultSeriesColor(1));
    EXPECT_NE(defaultSeriesColor(0), defaultSeriesColor(1));
}

} // namespace
} // namespace velmora::plot
