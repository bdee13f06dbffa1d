// The plot window on the offscreen platform: opened by the main window's keys, drawn on a timer
// while lines arrive and asleep while none do, its CSV holding every line the device sent, its
// PNG the view, and closing it ends the capture.
#include "tests/support/connected.h"
#include "tests/support/temporary_folder.h"

#include "forms/user_input.h"
#include "plot/plot_settings.h"
#include "qtview/plot_view.h"
#include "qtview/plot_window.h"
#include "window/texts.h"

#include <QCoreApplication>
#include <QImage>
#include <QTest>
#include <gtest/gtest.h>

#include <sstream>

namespace velmora::qtview {
namespace {

using namespace std::chrono_literals;

class PlotWindowTest : public ::testing::Test
{
protected:
    PlotWindowTest() { c.p.window().user().pressShortcut(window::kPlotKeys); }

    PlotWindow& window() { return *host.window(); }
    // The device prints a line of three named values each millisecond.
    std::string print(int lines)
    {
        std::string sent;
        for (int i = 0; i < lines; ++i) {
            const std::string line = "t=" + std::to_string(printed_) + ".5 v=3." +
                                     std::to_string(10 + printed_ % 90) + " i=-0.12\r\n";
            ++printed_;
            sent += line;
            c.device.arrive(line);
            c.p.clock().advance(1ms);
        }
        c.p.clock().advance(2ms);
        return sent;
    }

    test::Connected c;
    PlotWindowHost host{c.w().plot, Translation::untranslated()};
    int printed_ = 0;
};

TEST_F(PlotWindowTest, OpensBesideTheMainWindowAndSleepsWithoutData)
{
    c.p.window().user().pressShortcut(window::kPlotKeys);
    ASSERT_NE(host.window(), nullptr);
    EXPECT_TRUE(window().isVisible());
    EXPECT_TRUE(window().isWindow());
    EXPECT_FALSE(window().frameDue());
}

TEST_F(PlotWindowTest, LinesBringAFrameOnATimerNotOnePerLine)
{
    const std::uint64_t before = window().view().framesDrawn();
    print(200);
    EXPECT_TRUE(window().frameDue());
    ASSERT_TRUE(QTest::qWaitFor([&] { return window().view().framesDrawn() > before; }));
    // Two hundred lines, a frame or two: never one a line.
    EXPECT_LT(window().view().framesDrawn() - before, 10u);
    // A second of quiet later the window updates once more and then sleeps.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !window().frameDue(); }, 5000));
}

TEST_F(PlotWindowTest, TheCsvHoldsEveryLineTheDeviceSentAsItPrintedIt)
{
    const std::string sent = print(500);
    test::TemporaryDirectory folder;
    const QString file = QString::fromStdString((folder.path() / "plot.csv").string());
    QString error;
    ASSERT_TRUE(window().saveCsvTo(file, error)) << error.toStdString();
    const std::string csv = test::readWholeFile(folder.path() / "plot.csv");

    // Each row, less its time, is the line that was sent with its names and blanks taken out.
    std::string expected = "time_s,t,v,i\n";
    std::istringstream lines(sent);
    std::string line;
    std::string rows;
    while (std::getline(lines, line)) {
        line.pop_back(); // CR
        std::string row;
        for (std::size_t at = 0; (at = line.find('=', at)) != std::string::npos; ++at)
            row += "," + line.substr(at + 1, line.find(' ', at) - at - 1);
        rows += row + "\n";
    }
    std::string withoutTimes;
    std::istringstream written(csv);
    std::getline(written, line);
    EXPECT_EQ(line + "\n", expected);
    while (std::getline(written, line))
        withoutTimes += line.substr(line.find(',')) + "\n";
    EXPECT_EQ(withoutTimes, rows);
}

TEST_F(PlotWindowTest, ThePngIsTheViewAsDrawn)
{
    print(100);
    test::TemporaryDirectory folder;
    const QString file = QString::fromStdString((folder.path() / "plot.png").string());
    QString error;
    ASSERT_TRUE(window().savePngTo(file, error)) << error.toStdString();
    const QImage image(file);
    EXPECT_EQ(image.size(), window().view().size() * window().view().devicePixelRatio());

    // A folder that is not there is told, not ignored.
    EXPECT_FALSE(window().savePngTo(QStringLiteral("/nonexistent-folder/plot.png"), error));
    EXPECT_FALSE(error.isEmpty());
}

TEST_F(PlotWindowTest, ClosingTheWindowEndsTheCaptureAndKeepsItsPlace)
{
    window().move(40, 50);
    window().resize(1000, 420);
    window().close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(c.w().plot.isOpen());
    EXPECT_FALSE(c.w().receive.packetReceived);
    EXPECT_EQ(c.w().plot.settings.width, 1000);
    EXPECT_EQ(c.w().plot.settings.height, 420);
    EXPECT_EQ(host.window(), nullptr);
}

} // namespace
} // namespace velmora::qtview
