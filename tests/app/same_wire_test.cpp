// The window and velmora-run are one engine: the same command file and tail, sent by the window
// and by velmora-run to a device that answers alike, put the same bytes on the wire and the same
// lines in the log file.
#include "tests/support/child_process.h"
#include "tests/support/program.h"
#include "tests/support/pty_peer.h"

#include "forms/user_input.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace velmora::app {
namespace {

using namespace std::chrono_literals;
using test::PtyPeer;

// What a device heard, and how it answers: "OK" and CR LF to each line end it hears, when asked
// to answer at all.
struct Device
{
    // Takes what arrived; answers each line end.
    void hear(const std::string& bytes)
    {
        wire += bytes;
        if (!answers) return;
        for (const char c : bytes) {
            if (c != '\n') continue;
            peer.send("OK\r\n");
            // The window on the virtual clock reads it at its next tick, which must find it.
            if (waitsForDelivery) {
                EXPECT_TRUE(peer.waitUntilDelivered());
            }
        }
    }

    PtyPeer peer;
    bool answers = true;
    bool waitsForDelivery = true;
    std::string wire;
};

struct Plan
{
    const char* name;
    std::string file;
    std::string tail;
    bool hex;
    bool afterAnswer; // otherwise by hand, a line a click
};

// The window on the test platform with a real port: the file loaded, the tail typed, the mode
// clicked, recording on, the lines started, and time run until the device has had its say.
std::pair<std::string, std::string> throughTheWindow(const Plan& plan)
{
    Device device;
    device.answers = plan.afterAnswer;
    test::Program p({.systemPorts = {}, .serial = test::Program::Serial::Real});
    auto& w = p.window();
    if (w.VisTime.checked()) w.VisTime.user().click();
    (plan.hex ? w.RBHEX : w.RBASCII).user().click();
    w.AddStrCmd.setText(plan.tail);
    p.connectTo(device.peer.portPath());
    p.loadCommandFile(plan.file);
    (plan.afterAnswer ? w.RBAfterAns : w.RBManual).user().click();
    w.StartLog.user().click();
    const std::string logFile = p.main().logRecording.LogFileName();
    const int clicks = plan.afterAnswer ? 1 : static_cast<int>(w.OldCmdList.items().size());
    for (int click = 0; click < clicks; ++click) {
        w.SendStart.user().click();
        for (int ms = 0; ms < 50; ++ms) {
            p.clock().advance(1ms);
            device.hear(device.peer.receiveWaiting());
        }
    }
    EXPECT_TRUE(p.application().close());
    return {device.wire, test::fileBytes(p.directory() / logFile)};
}

// velmora-run, as CI starts it, against the same device.
std::pair<std::string, std::string> throughVelmoraRun(const Plan& plan)
{
    test::TemporaryFolder folder;
    Device device;
    device.answers = plan.afterAnswer;
    device.waitsForDelivery = false; // velmora-run reads it as it comes
    std::ofstream(folder.path() / "commands.txt", std::ios::binary) << plan.file;
    std::vector<std::string> command = {VELMORA_RUN_PATH,
                                        "--port",
                                        device.peer.portPath(),
                                        "--commands",
                                        "commands.txt",
                                        "--mode",
                                        plan.afterAnswer ? "after-answer" : "manual",
                                        "--tail",
                                        plan.tail,
                                        "--log",
                                        "run.log",
                                        "--no-time-stamps"};
    if (plan.hex) command.push_back("--hex");
    test::ChildProcess run(command, {.folder = folder.path()});
    while (run.running())
        device.hear(device.peer.receive(1, 50ms));
    device.hear(device.peer.receiveWaiting());
    EXPECT_EQ(run.wait(), 0) << run.errors();
    return {device.wire, test::fileBytes(folder.path() / "run.log")};
}

TEST(SameWireTest, TheWindowAndVelmoraRunSendAndLogACommandFileAlike)
{
    const Plan plans[] = {
        {"text after each answer, a checksum and CR LF", "AT\r\nATI\r\n\r\nAT+GMR\r\n",
         "*[XOR_8 (0..n)]$0D$0A", false, true},
        {"hexadecimal pairs by hand, a sum", "01 02 03\n10 20 30 40\n", " [SUM_8(0..n)]", true,
         false},
    };
    for (const Plan& plan : plans) {
        SCOPED_TRACE(plan.name);
        const auto [windowWire, windowLog] = throughTheWindow(plan);
        const auto [runWire, runLog] = throughVelmoraRun(plan);
        EXPECT_FALSE(windowWire.empty());
        EXPECT_EQ(runWire, windowWire);
        EXPECT_FALSE(windowLog.empty());
        EXPECT_EQ(runLog, windowLog);
    }
}

} // namespace
} // namespace velmora::app
