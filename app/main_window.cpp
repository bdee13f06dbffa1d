#include "app/main_window.h"

#include "tx/checksum.h"

namespace velmora::app {

TForm1::TForm1(forms::EventBoundary& boundary, PlatformServices services)
    : platform(services), form(boundary), Info(boundary), OpenPortError(boundary),
      FormEditHelpCmd(boundary), portListing(form.ComPort, platform.ports, platform.dialogs),
      portLink({.BTConnect = form.BTConnect,
                .BTRescan = form.BTRescan,
                .ComPort = form.ComPort,
                .BaudRate = form.BaudRate,
                .ComBits = form.ComBits,
                .ComStopBits = form.ComStopBits},
               platform.serial, platform.clock, platform.dialogs),
      logOutput(form.MainWindow, form.FiltrLog),
      logRecording({.StartLog = form.StartLog, .STLog = form.STLog}, platform.clock),
      logView({.Form1 = form,
               .MainWindow = form.MainWindow,
               .SecondWindow = form.SecondWindow,
               .StartStop = form.StartStop,
               .FiltrLog = form.FiltrLog,
               .AddStrCmd = form.AddStrCmd}),
      statistics({.LSend = form.LSend,
                  .LRead = form.LRead,
                  .MinTimeWait = form.MinTimeWait,
                  .MaxTimeWait = form.MaxTimeWait,
                  .StaticText3 = form.StaticText3}),
      history({.OldCmdList = form.OldCmdList, .FastOldCmd = form.FastOldCmd}),
      send({.MainStrCmd = form.MainStrCmd,
            .AddStrCmd = form.AddStrCmd,
            .VisTime = form.VisTime,
            .RBHEX = form.RBHEX,
            .OpenPortError = OpenPortError,
            .STLog = form.STLog},
           {.link = portLink,
            .history = history,
            .log = logOutput,
            .statistics = statistics,
            .clock = platform.clock,
            .dialogs = platform.dialogs}),
      sendingModes({.RBAfterAns = form.RBAfterAns,
                    .CiklSend = form.CiklSend,
                    .OldCmdList = form.OldCmdList,
                    .MainStrCmd = form.MainStrCmd},
                   {.send = send, .link = portLink, .dialogs = platform.dialogs}),
      receive(
          {.VisTime = form.VisTime, .RBHEX = form.RBHEX},
          {.link = portLink, .log = logOutput, .statistics = statistics, .clock = platform.clock}),
      contextHelp(form.helpLines),
      macroPanel({.macroButtons = form.macroButtons,
                  .macroEdits = form.macroEdits,
                  .helpLines = form.helpLines,
                  .CBLists = form.CBLists,
                  .STListName = form.STListName,
                  .ListNameEDT = form.ListNameEDT,
                  .RBName = form.RBName,
                  .ListInc = form.ListInc,
                  .ListDec = form.ListDec,
                  .EditAllCmd = form.EditAllCmd,
                  .RBSel = form.RBSel,
                  .MainStrCmd = form.MainStrCmd,
                  .ButtonSend = form.ButtonSend},
                 {.store = MacroStore, .send = send, .dialogs = platform.dialogs}),
      macroEditor({.EditAllCmd = form.EditAllCmd,
                   .CBLists = form.CBLists,
                   .STListName = form.STListName,
                   .ListNameEDT = form.ListNameEDT,
                   .DelList = form.DelList,
                   .SaveF = form.SaveF,
                   .ListInc = form.ListInc,
                   .ListDec = form.ListDec,
                   .StaticText1 = form.StaticText1,
                   .STLog = form.STLog,
                   .OldCommandsBT = form.OldCommandsBT,
                   .ButtonReadFile = form.ButtonReadFile,
                   .macroButtons = form.macroButtons,
                   .macroEdits = form.macroEdits,
                   .helpLines = form.helpLines,
                   .RBName = form.RBName,
                   .RbData = form.RbData,
                   .FormEditHelpCmd = FormEditHelpCmd},
                  {.store = MacroStore, .panel = macroPanel, .dialogs = platform.dialogs}),
      helpEditor({.FormEditHelpCmd = FormEditHelpCmd,
                  .CmdName = FormEditHelpCmd.CmdName,
                  .CmdData = FormEditHelpCmd.CmdData,
                  .helpBoxes = FormEditHelpCmd.helpBoxes,
                  .helpLines = form.helpLines},
                 {.store = MacroStore, .panel = macroPanel, .editor = macroEditor})
{
    // The template picker offers every checksum template the tail understands.
    form.LBTail.setItems({tx::kChecksumTemplates.begin(), tx::kChecksumTemplates.end()});
    wireHandlers();
    wireMacros();
    wireContextHelp();
}

void TForm1::wireHandlers()
{
    form.BTConnect.onClick = [this] { portLink.BTConnectClick(); };
    form.BTRescan.onClick = [this] { portListing.BTRescanClick(); };
    form.BtInfo.onClick = [this] { BtInfoClick(); };
    form.ButtonSend.onClick = [this] { send.ButtonSendClick(); };
    form.MainStrCmd.onKeyPress = [this](char& key) { send.MainStrCmdKeyPress(key); };
    form.CustomFunctions.onTimer = [this] { CustomFunctionsTimer(); };
    form.CustomFunctions.wakeWhen = [this] { return CustomFunctionsWake(); };

    form.RxTimer.onTimer = [this] { receive.RxTimerTimer(); };
    form.RxTimer.wakeWhen = [this] { return receive.nextWake(); };
    receive.afterAnswer = [this] { sendingModes.AfterAnswerStep(); };
    portLink.closed = [this] { receive.portClosed(); };
    logOutput.recordLine = [this](const std::string& line) { logRecording.recordLine(line); };
    form.BTClrStat.onClick = [this] { statistics.BTClrStatClick(); };
    form.StartLog.onClick = [this] { logRecording.StartLogClick(); };
    form.BTLog.onClick = [this] { logView.BTLogClick(); };
    form.StartStop.onClick = [this] { logView.StartStopClick(); };
    form.RBASCII.onClick = [this] { logView.RBASCIIClick(); };
    form.RBHEX.onClick = [this] { logView.RBHEXClick(); };
    form.FiltrLog.onClick = [this] { logView.FiltrLogClick(); };
    form.FiltrLog.onExit = [this] { logView.FiltrLogExit(); };
}

void TForm1::BtInfoClick()
{
    platform.dialogs.showModal(Info);
}

} // namespace velmora::app
