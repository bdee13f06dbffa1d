#include "tests/sending/sending_bench.h"

#include "forms/user_input.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace velmora::sending {

using namespace std::chrono_literals;

SendingBench::SendingBench(test::PortBench::Options options)
    : b(std::move(options)), sendingModes({.RBManual = b.form.RBManual,
                                           .RBSel = b.form.RBSel,
                                           .RBAfterAns = b.form.RBAfterAns,
                                           .RBPeriod = b.form.RBPeriod,
                                           .PeriodTX = b.form.PeriodTX,
                                           .TimerPeriod = b.form.TimerPeriod,
                                           .CiklSend = b.form.CiklSend,
                                           .ButtonReadFile = b.form.ButtonReadFile,
                                           .OldCmdList = b.form.OldCmdList,
                                           .STListName = b.form.STListName,
                                           .SendStart = b.form.SendStart,
                                           .CBLists = b.form.CBLists,
                                           .EditAllCmd = b.form.EditAllCmd,
                                           .RBName = b.form.RBName,
                                           .RbData = b.form.RbData,
                                           .MainStrCmd = b.form.MainStrCmd},
                                          {.send = b.send,
                                           .history = b.history,
                                           .link = b.portLink,
                                           .clock = b.clock,
                                           .dialogs = b.dialogs})
{
    window::MainForm& form = b.form;
    form.RBManual.onClick = [this] { sendingModes.RBManualClick(); };
    form.RBSel.onClick = [this] { sendingModes.RBSelClick(); };
    form.RBAfterAns.onClick = [this] { sendingModes.RBAfterAnsClick(); };
    form.RBPeriod.onClick = [this] { sendingModes.RBPeriodClick(); };
    form.PeriodTX.onKeyPress = [this](char& key) { sendingModes.PeriodTXKeyPress(key); };
    form.TimerPeriod.onTimer = [this] { sendingModes.TimerPeriodTimer(); };
    form.TimerPeriod.wakeWhen = [this] { return sendingModes.periodWake(); };
    // The main window also places the list in its layout; the modes only show and fill it.
    form.ButtonReadFile.onClick = [this] { sendingModes.ButtonReadFileClick(); };
    form.SendStart.onClick = [this] { sendingModes.SendStartClick(); };
    form.OldCmdList.onClick = [this] { sendingModes.OldCmdListClick(); };
    b.receive.afterAnswer = [this] { sendingModes.AfterAnswerStep(); };
    b.history.listShowsHistory = [this] { return sendingModes.ListShowsHistory(); };
    b.history.commandListHoldsFile = [this] { return sendingModes.CommandFileMode(); };
    // The history drop-down, which a loaded file must leave alone.
    form.MainStrCmd.onKeyUp = [this](int key) { b.history.MainStrCmdKeyUp(key); };
    form.FastOldCmd.onKeyPress = [this](char& key) { b.history.FastOldCmdKeyPress(key); };
    form.FastOldCmd.onKeyUp = [this](int key) { b.history.FastOldCmdKeyUp(key); };
    form.FastOldCmd.onExit = [this] { b.history.FastOldCmdExit(); };
    form.Str1.onClick = [this] { b.history.Str1Click(); };
}

void SendingBench::loadCommandFile(std::string_view bytes)
{
    const std::filesystem::path path = b.directory.path() / "commands.txt";
    std::ofstream(path, std::ios::binary) << bytes;
    b.dialogs.openFileReplies.push_back(path.string());
    b.form.ButtonReadFile.user().click();
}

void SendingBench::leaveCommandFile()
{
    b.form.ButtonReadFile.user().click();
}

ConnectedSendingBench::ConnectedSendingBench(std::int32_t rxTimeoutMs)
    : device(s.b.devices.addDevice("COM1"))
{
    s.b.receive.setRxTimeoutMs(rxTimeoutMs);
    s.b.connectTo("COM1");
    EXPECT_TRUE(s.b.portLink.isOpen());
    s.b.clock.advance(1ms);
}

} // namespace velmora::sending
