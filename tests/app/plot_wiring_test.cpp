// The live plot in the program put together: opened from the log's menu and by its keys, fed by
// the receive path while open and not at all while closed, the log and its file exactly as they
// are without it, and its choices kept in the settings file.
#include "tests/support/connected.h"
#include "tests/support/temporary_folder.h"

#include "forms/user_input.h"
#include "plot/csv_export.h"
#include "settings/settings_record.h"
#include "window/texts.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>

namespace velmora::app {
namespace {

using namespace std::chrono_literals;
using test::Connected;
using test::Program;
using Lines = std::vector<std::string>;

// Where the plot's entry stands in a log window's context menu.
std::size_t plotEntry(const forms::Control& log)
{
    for (std::size_t i = 0; i < log.contextMenu.size(); ++i)
        if (log.contextMenu[i].caption == window::kPlotMenuEntry) return i;
    ADD_FAILURE() << "no plot entry in the menu";
    return 0;
}

// A device printing named values, its lines cut across packets (a CR LF split between two of
// them among the cuts), with a line of words among them.
const std::vector<std::string> kPackets = {
    "t=1.5 v=3.30 i=0.12\r\nt=1.6 v=3.31",
    " i=0.13\r",
    "\nBooting...\r\nt=1.7 v=3",
    ".32 i=0.14\r\n",
    "t=1.8 v=3.33 i=0.15\r\n",
};

// What a connected program logs and records of the packets, each a packet of its own.
struct Logged
{
    Lines log;
    std::string file;
};

Logged receive(Connected& c)
{
    c.p.window().StartLog.user().click();
    for (const std::string& packet : kPackets) {
        c.device.arrive(packet);
        c.p.clock().advance(2ms);
    }
    Logged run{c.log(), ""};
    const std::string name = c.w().logRecording.LogFileName();
    EXPECT_TRUE(c.p.application().close());
    run.file = test::readWholeFile(name);
    return run;
}

TEST(PlotWiringTest, TheLogAndItsFileAreTheSameWithThePlotOpenAsClosed)
{
    Connected closed;
    const Logged without = receive(closed);

    Connected open;
    open.p.window().MainWindow.user().chooseFromContextMenu(plotEntry(open.p.window().MainWindow));
    ASSERT_TRUE(open.w().plot.isOpen());
    const plot::Capture& capture = open.w().plot.feed().capture();
    const Logged with = receive(open);

    EXPECT_EQ(with.log, without.log);
    EXPECT_EQ(with.file, without.file);
    EXPECT_FALSE(without.log.empty());
    // Meanwhile the plot got every line whole, wherever the packets cut it.
    EXPECT_EQ(capture.linesAdded(), 4u);
    EXPECT_EQ(capture.linesSkipped(), 1u);
    std::string csv;
    plot::writeCsv(capture, [&](std::string_view piece) { csv += piece; });
    EXPECT_EQ(csv.substr(csv.find('\n') + 1).size(),
              4 * std::string("0.000,1.5,3.30,0.12\n").size());
    EXPECT_NE(csv.find(",1.6,3.31,0.13\n"), std::string::npos);
    EXPECT_NE(csv.find(",1.7,3.32,0.14\n"), std::string::npos);
}

TEST(PlotWiringTest, OpensFromEitherLogWindowAndByItsKeysAndShowsTheWindowEachTime)
{
    Program p;
    int shown = 0;
    p.main().plot.showWindow = [&] { ++shown; };
    EXPECT_FALSE(p.main().plot.isOpen());
    EXPECT_FALSE(p.main().receive.packetReceived);

    p.window().MainWindow.user().chooseFromContextMenu(plotEntry(p.window().MainWindow));
    EXPECT_TRUE(p.main().plot.isOpen());
    EXPECT_TRUE(p.main().receive.packetReceived);
    p.window().user().pressShortcut(window::kPlotKeys);
    EXPECT_EQ(shown, 2);

    // Closed, the capture is gone and the receive path no longer stops by.
    p.main().plot.closed();
    EXPECT_FALSE(p.main().plot.isOpen());
    EXPECT_FALSE(p.main().receive.packetReceived);

    p.window().StartStop.user().click(); // the paused log's copy has the entry too
    p.window().SecondWindow.user().chooseFromContextMenu(plotEntry(p.window().SecondWindow));
    EXPECT_TRUE(p.main().plot.isOpen());
    EXPECT_EQ(shown, 3);
}

TEST(PlotWiringTest, TheHexModeFeedsThePlotNothing)
{
    Connected c;
    c.p.window().user().pressShortcut(window::kPlotKeys);
    c.p.window().RBHEX.user().click();
    c.device.arrive("1 2 3\r\n");
    c.p.clock().advance(2ms);
    EXPECT_EQ(c.w().plot.feed().capture().linesAdded(), 0u);
    c.p.window().RBASCII.user().click();
    c.device.arrive("1 2 3\r\n");
    c.p.clock().advance(2ms);
    EXPECT_EQ(c.w().plot.feed().capture().linesAdded(), 1u);
}

TEST(PlotWiringTest, LinesArriveAtTheTimeTheirPacketCompleted)
{
    Connected c;
    c.p.window().user().pressShortcut(window::kPlotKeys);
    c.p.clock().advance(1000ms);
    c.device.arrive("1\r\n");
    c.p.clock().advance(2ms);
    c.p.clock().advance(500ms);
    c.device.arrive("2\r\n");
    c.p.clock().advance(2ms);
    const plot::Capture& capture = c.w().plot.feed().capture();
    ASSERT_EQ(capture.linesAdded(), 2u);
    EXPECT_EQ(capture.timeOf(1) - capture.timeOf(0), 502);
    EXPECT_GE(capture.timeOf(0) - capture.originMs(), 1000);
}

std::string readBytes(const std::filesystem::path& path)
{
    std::ifstream file(path, std::ios::binary);
    std::ostringstream content;
    content << file.rdbuf();
    return content.str();
}

TEST(PlotWiringTest, ThePlotsPlaceAndChoicesComeBackAfterARestartAndAnUntouchedPlotAddsNothing)
{
    std::optional<Program> p;
    p.emplace();
    ASSERT_TRUE(p->application().close());
    EXPECT_EQ(readBytes(p->directory() / "CfgTerminal").size(), settings::kSettingsRecordSize);

    p.emplace();
    plot::PlotSettings& chosen = p->main().plot.settings;
    chosen.left = 100;
    chosen.width = 800;
    chosen.height = 500;
    chosen.xAxis = plot::XAxis::SampleNumber;
    chosen.prefix = "T:";
    chosen.boundLines = 5000;
    const plot::PlotSettings kept = chosen;
    ASSERT_TRUE(p->application().close());
    const std::string file = readBytes(p->directory() / "CfgTerminal");

    Program::Options later;
    later.start = false;
    p.emplace(later);
    std::ofstream(p->directory() / "CfgTerminal", std::ios::binary) << file;
    p->start();
    EXPECT_EQ(p->main().plot.settings, kept);
    // The capture takes the bound and the prefix when it opens.
    p->window().user().pressShortcut(window::kPlotKeys);
    EXPECT_EQ(p->main().plot.feed().capture().bound(), 5000u);
    EXPECT_EQ(p->main().plot.feed().parser().prefix(), "T:");
}

} // namespace
} // namespace velmora::app
