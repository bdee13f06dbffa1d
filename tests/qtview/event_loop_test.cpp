// The program under the real Qt event loop and the system's clock, against a pseudo-terminal
// peer: the scheduler sleeps on the port and on the packet's time-out, and wakes for each.
// Time-outs and waits are generous, so that a loaded machine still passes; no test measures
// how long anything took.
#include "tests/support/program.h"
#include "tests/support/pty_peer.h"

#include "app/texts.h"
#include "forms/form.h"
#include "forms/timer.h"
#include "forms/user_input.h"
#include "qtview/convert.h"
#include "qtview/form_view.h"
#include "qtview/qt_dialogs.h"
#include "qtview/timer_driver.h"
#include "qtview/wake_schedule.h"
#include "sending/texts.h"
#include "sim/simulated_device.h"
#include "tests/support/temporary_folder.h"

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QTest>
#include <QTimer>
#include <algorithm>
#include <deque>
#include <fstream>
#include <gtest/gtest.h>
#include <unistd.h>

namespace velmora::qtview {
namespace {

using test::Program;
using Lines = std::vector<std::string>;

constexpr int kGenerousMs = 5000;

// The real message boxes, counted: which were shown, and how many were open at once. The
// open-file dialog picks the files the test lists; modal windows can be answered at once.
class CountedDialogs : public Dialogs
{
public:
    void message(const std::string& text) override
    {
        messages.push_back(text);
        ++open_;
        mostOpenAtOnce = std::max(mostOpenAtOnce, open_);
        real_.message(text);
        --open_;
    }
    Answer askYesNoCancel(const std::string& text) override { return real_.askYesNoCancel(text); }
    std::optional<std::string> openFile() override
    {
        if (files.empty()) return real_.openFile();
        std::string picked = files.front();
        files.pop_front();
        return picked;
    }
    void showModal(forms::Form& form) override
    {
        if (closeModalWindowsAtOnce) return;
        real_.showModal(form);
    }
    void report(const std::string& text) override { real_.report(text); }

    std::vector<std::string> messages;
    int mostOpenAtOnce = 0;
    std::deque<std::string> files;
    bool closeModalWindowsAtOnce = false;

private:
    QtDialogs real_;
    int open_ = 0;
};

// The program connected to a pseudo-terminal, its window shown, running on the system's clock:
// only the Qt event loop fires its timers.
class EventLoopTest : public ::testing::Test
{
protected:
    EventLoopTest() { view.show(); }

    void connect(std::int32_t rxTimeoutMs)
    {
        program.main().receive.setRxTimeoutMs(rxTimeoutMs);
        program.connectTo(peer.portPath());
        ASSERT_TRUE(program.main().portLink.isOpen());
    }
    const Lines& log() { return program.window().MainWindow.lines(); }
    std::uint32_t bytesRead() { return program.main().statistics.RxByteTotal(); }

    test::PtyPeer peer;
    CountedDialogs dialogs;
    Program program{{.systemPorts = {},
                     .serial = Program::Serial::Real,
                     .start = true,
                     .time = Program::Time::Real,
                     .dialogs = &dialogs}};
    FormView view{program.window()};
};

TEST_F(EventLoopTest, BurstsSeparatedByMoreThanTheTimeOutMakeTwoLines)
{
    connect(200);

    peer.send("first");
    // Nothing more arrives: only the wake-up at the time-out completes the packet.
    ASSERT_TRUE(QTest::qWaitFor([&] { return log().size() == 1; }, kGenerousMs));
    peer.send("second"); // at least the time-out after the first burst
    ASSERT_TRUE(QTest::qWaitFor([&] { return log().size() == 2; }, kGenerousMs));

    EXPECT_EQ(log(), (Lines{"first", "second"}));
}

TEST_F(EventLoopTest, BytesArrivingWellInsideTheTimeOutMakeOneLine)
{
    connect(3000);

    peer.send("OK");
    ASSERT_TRUE(QTest::qWaitFor([&] { return bytesRead() == 2; }, kGenerousMs));
    EXPECT_TRUE(log().empty()); // the packet waits for its time-out
    peer.send("\r\n");          // the second part, a moment after the first was read

    ASSERT_TRUE(QTest::qWaitFor([&] { return !log().empty(); }, 3000 + kGenerousMs));
    EXPECT_EQ(log(), Lines{"OK\r"});
}

TEST_F(EventLoopTest, AStreamIsCutIntoPacketsOfMoreThan1500BytesWithoutWaitingForTheTimeOut)
{
    connect(600'000); // ten minutes: only the cut can complete a packet during the test

    peer.send(std::string(4000, 'x'));
    ASSERT_TRUE(QTest::qWaitFor([&] { return bytesRead() == 4000; }, kGenerousMs));

    const std::int32_t buffered = program.main().receive.RxLen();
    EXPECT_LE(buffered, 1500);
    ASSERT_GE(log().size(), 2u);
    std::size_t logged = 0;
    for (const std::string& line : log()) {
        EXPECT_GT(line.size(), 1500u);
        EXPECT_LE(line.size(), 2048u);
        EXPECT_EQ(line, std::string(line.size(), 'x'));
        logged += line.size();
    }
    EXPECT_EQ(logged + static_cast<std::size_t>(buffered), 4000u);
}

TEST_F(EventLoopTest, AMessageBoxOpenDuringReceptionNeitherStopsItNorStacksASecondBox)
{
    auto& w = program.window();
    // A command file sent to its end in the after-answer mode: the next answer opens the
    // all-sent notice from inside the receive tick. Both lines were started while the port was
    // closed (the picture window that says so closed at once), so nothing went out.
    const std::string file = (program.directory() / "commands.txt").string();
    std::ofstream(file, std::ios::binary) << "A1\r\nA2\r\n";
    dialogs.files.push_back(file);
    w.ButtonReadFile.user().click();
    dialogs.closeModalWindowsAtOnce = true;
    w.SendStart.user().click();
    w.SendStart.user().click();
    dialogs.closeModalWindowsAtOnce = false;
    w.RBAfterAns.user().click();
    connect(200);

    // The user, while the box is open: sees it, waits until the peer's next answer has been
    // logged and acted on under it, then clicks OK. A box stacked on it is answered at once, so
    // that the test fails instead of waiting.
    QMessageBox* notice = nullptr;
    Lines logWhileOpen;
    std::string sentWhileOpen;
    QTimer user;
    user.callOnTimeout([&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (box == nullptr) return;
        if (notice == nullptr) {
            notice = box;
            EXPECT_EQ(box->text(), toQt(sending::kAllCommandsSent));
            peer.send("more");
        } else if (box != notice) {
            box->button(QMessageBox::Ok)->click();
        } else if (log().size() >= 2) {
            sentWhileOpen = peer.receive(3);
            logWhileOpen = log();
            box->button(QMessageBox::Ok)->click();
        }
    });
    user.start(10);

    peer.send("OK");
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return !logWhileOpen.empty() && QApplication::activeModalWidget() == nullptr; },
        3 * kGenerousMs));
    user.stop();
    EXPECT_EQ(logWhileOpen, (Lines{"OK", "more", "A1\r"}));
    EXPECT_EQ(sentWhileOpen, "A1\r"); // the answer under the box sent the file's first line

    peer.send("again"); // and reception goes on after the box
    ASSERT_TRUE(QTest::qWaitFor([&] { return log().size() == 5; }, kGenerousMs));
    EXPECT_EQ(peer.receive(3), "A2\r");

    EXPECT_EQ(log(), (Lines{"OK", "more", "A1\r", "again", "A2\r"}));
    EXPECT_EQ(dialogs.messages, Lines{sending::kAllCommandsSent});
    EXPECT_EQ(dialogs.mostOpenAtOnce, 1);
}

// A device that never reads: the frame waits in the background while the window goes on, and
// the peer, reading at last, gets it whole and in order.
TEST_F(EventLoopTest, ALongFrameLeavesInTheBackgroundAndWhole)
{
    connect(50);
    std::string command(100'000, '\0');
    for (std::size_t i = 0; i < command.size(); ++i)
        command[i] = static_cast<char>('a' + i % 26);
    program.window().AddStrCmd.user().editText("");

    program.main().send.SendPortData(command);
    ASSERT_TRUE(program.main().send.SendBusy());

    peer.send("ready\r");
    ASSERT_TRUE(QTest::qWaitFor([&] { return log().size() == 2; }, kGenerousMs));
    EXPECT_EQ(log().back(), "ready\r");
    EXPECT_TRUE(program.main().send.SendBusy());

    std::string arrived;
    const bool done = QTest::qWaitFor(
        [&] {
            arrived += peer.receiveWaiting();
            return arrived.size() >= command.size() && !program.main().send.SendBusy();
        },
        kGenerousMs);
    EXPECT_TRUE(done);
    EXPECT_TRUE(arrived == command) << "arrived " << arrived.size() << " bytes";
    EXPECT_EQ(program.main().statistics.TxByteTotal(), command.size());
}

TEST_F(EventLoopTest, DisconnectEndsASendToAPeerThatNeverReads)
{
    connect(50);
    program.main().send.SendPortData(std::string(100'000, 'Z'));
    ASSERT_TRUE(program.main().send.SendBusy());
    QTest::qWait(100);

    program.window().BTConnect.user().click();

    EXPECT_FALSE(program.main().send.SendBusy());
    EXPECT_FALSE(program.main().portLink.isOpen());
    EXPECT_EQ(peer.receiveWaiting().size(), program.main().statistics.TxByteTotal());
}

TEST_F(EventLoopTest, ALogOfMoreThanFiveThousandLinesIsEmptiedUnderTheLoop)
{
    connect(200);
    for (int i = 1; i < app::kLogLineLimit; ++i)
        program.window().MainWindow.append("earlier line");

    peer.send("line 5000");
    ASSERT_TRUE(QTest::qWaitFor([&] { return log().size() == 5000; }, kGenerousMs));
    EXPECT_EQ(log().back(), "line 5000"); // 5000 lines stay

    peer.send("line 5001");
    EXPECT_TRUE(QTest::qWaitFor([&] { return log().empty(); }, kGenerousMs));
}

TEST(WatchdogEventLoopTest, TheWatchdogTicksUnderTheLoopThroughALossAndAReconnection)
{
    test::TemporaryFolder folder;
    sim::SimulatedDevice device({}, folder.path() / "ttySIM");
    Program program{{.systemPorts = {},
                     .serial = Program::Serial::Real,
                     .start = true,
                     .time = Program::Time::Real,
                     .dialogs = nullptr}};
    FormView view{program.window()};
    view.show();
    auto& f = program.window();
    const auto received = [&](const std::string& text) {
        device.serve();
        return device.received() == text;
    };

    // Nobody connected and AutoConnect off: the watchdog does not wake the process.
    EXPECT_FALSE(f.CheckConnect.wakeWhen().after.has_value());

    f.AutoConnect.user().click();
    f.SendAsReconn.user().click();
    f.MainStrCmd.user().editText("AT");
    program.connectTo(device.portName());
    ASSERT_TRUE(QTest::qWaitFor([&] { return received("AT\r"); }, kGenerousMs));

    device.vanish();
    EXPECT_TRUE(
        QTest::qWaitFor([&] { return f.ComPort.color() == forms::colors::kYellow; }, kGenerousMs));
    device.comeBack();
    EXPECT_TRUE(
        QTest::qWaitFor([&] { return f.ComPort.color() == forms::colors::kLime; }, kGenerousMs));
    EXPECT_TRUE(QTest::qWaitFor([&] { return received("AT\rAT\r"); }, kGenerousMs));
    EXPECT_TRUE(program.dialogs().messages.empty());
}

// The loop tells a timer that waits on a descriptor when it became readable, before the tick
// that wakes: the port reads from its driver only once told that there is something to read.
TEST(TimerDriverTest, ATimerIsToldItsDescriptorIsReadableBeforeTheTickItWakes)
{
    int ends[2];
    ASSERT_EQ(pipe(ends), 0);
    forms::EventBoundary boundary([](const std::string&) {});
    forms::Form form(boundary, "Form");
    forms::Timer& timer = form.add<forms::Timer>(form, "Timer", std::chrono::milliseconds(1), true);
    bool told = false;
    std::vector<bool> toldAtTicks;
    timer.wakeWhen = [&] { return forms::Timer::Wake{ends[0], std::nullopt, -1}; };
    timer.onReadable = [&] { told = true; };
    timer.onTimer = [&] {
        toldAtTicks.push_back(told);
        told = false;
        char byte = 0;
        EXPECT_EQ(::read(ends[0], &byte, 1), 1);
    };
    WakeSchedule wakes;
    TimerDriver driver(timer, wakes, nullptr);

    for (int round = 0; round < 2; ++round) {
        ASSERT_EQ(::write(ends[1], "x", 1), 1);
        ASSERT_TRUE(QTest::qWaitFor([&] { return toldAtTicks.size() == 1u + round; }, kGenerousMs));
    }
    EXPECT_EQ(toldAtTicks, (std::vector<bool>{true, true}));
    ::close(ends[0]);
    ::close(ends[1]);
}

} // namespace
} // namespace velmora::qtview
