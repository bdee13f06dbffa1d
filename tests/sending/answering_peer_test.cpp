// Command files sent to a real pseudo-terminal whose far end answers every line, as a device
// under test does.
#include "tests/sending/sending_bench.h"
#include "tests/support/pty_peer.h"

#include "forms/user_input.h"

#include <gtest/gtest.h>

#include <fstream>

namespace velmora::sending {
namespace {

using namespace std::chrono_literals;
using Lines = std::vector<std::string>;
using test::PtyPeer;

// The sending modes on a pseudo-terminal, and a device at the other end that answers "OK" to each
// line it gets. Time moves one millisecond at a step; each line is noted with the time it
// arrived.
struct AnsweringPeer
{
    AnsweringPeer() : s({.systemPorts = {}, .serial = test::PortBench::Serial::Real})
    {
        s.b.connectTo(peer.portPath());
        EXPECT_TRUE(s.b.portLink.isOpen());
        s.b.clock.advance(1ms);
    }

    void loadFile(std::string_view lines)
    {
        const std::string path = (s.b.directory.path() / "commands.txt").string();
        std::ofstream(path, std::ios::binary) << lines;
        s.b.dialogs.openFileReplies.push_back(path);
        s.b.form.ButtonReadFile.user().click();
    }

    void run(std::chrono::milliseconds duration, bool answer = true)
    {
        for (auto ms = 0ms; ms < duration; ms += 1ms) {
            s.b.clock.advance(1ms);
            pending += peer.receiveWaiting();
            std::size_t end;
            while ((end = pending.find('\r')) != std::string::npos) {
                received.push_back(pending.substr(0, end));
                times.push_back(s.b.clock.elapsedMs());
                pending.erase(0, end + 1);
                if (answer) {
                    peer.send("OK\r\n");
                    EXPECT_TRUE(peer.waitUntilDelivered());
                }
            }
        }
    }

    PtyPeer peer;
    SendingBench s;
    std::string pending;
    Lines received;
    std::vector<std::int64_t> times;
};

TEST(AnsweringPeerTest, AfterAnswerSendsTheFileOneLinePerAnswer)
{
    AnsweringPeer a;
    a.s.b.form.RBAfterAns.user().click();
    a.loadFile("L1\r\nL2\r\nL3\r\n");
    a.s.b.form.SendStart.user().click();
    a.run(50ms);
    EXPECT_EQ(a.received, (Lines{"L1", "L2", "L3"}));
    EXPECT_EQ(a.s.b.dialogs.messages.size(), 1u); // all sent

    a.s.b.form.CiklSend.user().click();
    a.s.b.form.SendStart.user().click();
    a.run(50ms);
    ASSERT_GE(a.received.size(), 9u);
    EXPECT_EQ(Lines(a.received.begin() + 3, a.received.begin() + 9),
              (Lines{"L1", "L2", "L3", "L1", "L2", "L3"}));
}

TEST(AnsweringPeerTest, PeriodSendsTheFileLinesAtLeastAPeriodApart)
{
    AnsweringPeer a;
    a.s.b.form.PeriodTX.setText("200");
    a.s.b.form.RBPeriod.user().click();
    a.loadFile("L1\r\nL2\r\nL3\r\n");
    a.s.b.form.CiklSend.user().click();
    a.run(1100ms); // lines at 1, 202 and 403 ms, nothing at the end, line 1 again at 805
    EXPECT_EQ(a.received, (Lines{"L1", "L2", "L3", "L1", "L2"}));
    for (std::size_t i = 1; i < a.times.size(); ++i)
        EXPECT_GE(a.times[i] - a.times[i - 1], 200);
}

// Before each send the program discards what was received and not yet read; it must not take
// the frames the other end has not read yet with it.
TEST(AnsweringPeerTest, APeerThatReadsSlowlyGetsEveryFrameOfAFastPeriodInOrder)
{
    AnsweringPeer a;
    a.s.b.form.PeriodTX.setText("15");
    a.s.b.form.RBPeriod.user().click();
    std::string file;
    std::string expected;
    for (int i = 1; i <= 500; ++i) {
        const std::string line = "F" + std::to_string(i);
        file += line + "\r\n";
        expected += line + "\r";
    }
    a.loadFile(file);

    std::string arrived;
    for (int second = 0; second < 9; ++second) {
        a.s.b.clock.advance(1000ms); // the peer reads once a second
        arrived += a.peer.receiveWaiting();
    }
    EXPECT_EQ(arrived, expected);
    EXPECT_EQ(a.s.b.form.LSend.caption(), "Send: 500");
}

} // namespace
} // namespace velmora::sending
