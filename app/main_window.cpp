#include "app/main_window.h"

#include "tx/checksum.h"

namespace velmora::app {

namespace {

// The log and the fields that share its colours, the command line first.
std::array<forms::Control*, 6> logColouredFields(window::MainForm& f)
{
    return {&f.MainStrCmd, &f.MainWindow, &f.FastOldCmd, &f.AddStrCmd, &f.OldCmdList, &f.LBTail};
}

// The window may not get so narrow that the statistics, anchored to the right, slide over the
// sending-mode box (its right edge is 7 pixels short of theirs at the design width; with a
// command file loaded its last check box reaches that edge), nor so low that the log shows
// less than a few lines.
constexpr int kMinimumWidth = 959 - 7;
constexpr int kMinimumHeight = 790 - 275;

} // namespace

TForm1::TForm1(forms::EventBoundary& boundary, PlatformServices services)
    : platform(services), form(boundary), Info(boundary), OpenPortError(boundary),
      FormEditHelpCmd(boundary), LineSettings(boundary),
      portListing(form.ComPort, platform.ports, platform.dialogs),
      portLink({.BTConnect = form.BTConnect,
                .BTRescan = form.BTRescan,
                .ComPort = form.ComPort,
                .BaudRate = form.BaudRate,
                .ComBits = form.ComBits,
                .ComStopBits = form.ComStopBits,
                .SendAsReconn = form.SendAsReconn},
               {.serial = platform.serial,
                .ports = platform.ports,
                .listing = portListing,
                .clock = platform.clock,
                .dialogs = platform.dialogs}),
      lineSettingsDialog({.LineSettings = LineSettings,
                          .ParityBox = LineSettings.ParityBox,
                          .FlowBox = LineSettings.FlowBox,
                          .DtrBox = LineSettings.DtrBox,
                          .DtrPulse = LineSettings.DtrPulse,
                          .RtsBox = LineSettings.RtsBox,
                          .RtsPulse = LineSettings.RtsPulse,
                          .EncodingBox = LineSettings.EncodingBox,
                          .SendBreak = LineSettings.SendBreak,
                          .CloseButton = LineSettings.CloseButton},
                         {.link = portLink, .dialogs = platform.dialogs}),
      logOutput(form.MainWindow, form.FiltrLog), statusLine(form.STLog),
      logRecording({.StartLog = form.StartLog}, statusLine, platform.clock),
      displayMode(form.RBASCII, form.RBHEX), logView({.Form1 = form,
                                                      .MainWindow = form.MainWindow,
                                                      .SecondWindow = form.SecondWindow,
                                                      .StartStop = form.StartStop,
                                                      .FiltrLog = form.FiltrLog,
                                                      .AddStrCmd = form.AddStrCmd}),
      logAppearance({.SriftText = form.SriftText,
                     .MainWindow = form.MainWindow,
                     .SecondWindow = form.SecondWindow,
                     .BTPalitra = form.BTPalitra,
                     .coloured = logColouredFields(form)}),
      statistics({.LSend = form.LSend,
                  .LRead = form.LRead,
                  .MinTimeWait = form.MinTimeWait,
                  .MaxTimeWait = form.MaxTimeWait,
                  .StaticText3 = form.StaticText3}),
      history({.OldCmdList = form.OldCmdList,
               .FastOldCmd = form.FastOldCmd,
               .MainStrCmd = form.MainStrCmd}),
      tailPicker({.AddStrCmd = form.AddStrCmd, .LBTail = form.LBTail}),
      framePreview({.MainStrCmd = form.MainStrCmd, .AddStrCmd = form.AddStrCmd}, displayMode,
                   portLink),
      send({.MainStrCmd = form.MainStrCmd,
            .AddStrCmd = form.AddStrCmd,
            .VisTime = form.VisTime,
            .OpenPortError = OpenPortError,
            .TxTimer = form.TxTimer},
           {.link = portLink,
            .history = history,
            .displayMode = displayMode,
            .log = logOutput,
            .statistics = statistics,
            .status = statusLine,
            .clock = platform.clock,
            .dialogs = platform.dialogs}),
      sendingModes({.RBManual = form.RBManual,
                    .RBSel = form.RBSel,
                    .RBAfterAns = form.RBAfterAns,
                    .RBPeriod = form.RBPeriod,
                    .PeriodTX = form.PeriodTX,
                    .TimerPeriod = form.TimerPeriod,
                    .CiklSend = form.CiklSend,
                    .ButtonReadFile = form.ButtonReadFile,
                    .OldCmdList = form.OldCmdList,
                    .STListName = form.STListName,
                    .SendStart = form.SendStart,
                    .CBLists = form.CBLists,
                    .EditAllCmd = form.EditAllCmd,
                    .RBName = form.RBName,
                    .RbData = form.RbData,
                    .MainStrCmd = form.MainStrCmd},
                   {.send = send,
                    .history = history,
                    .link = portLink,
                    .clock = platform.clock,
                    .dialogs = platform.dialogs}),
      receive({.VisTime = form.VisTime, .TimeOutAns = form.TimeOutAns, .Form1 = form},
              {.link = portLink,
               .displayMode = displayMode,
               .log = logOutput,
               .statistics = statistics,
               .clock = platform.clock}),
      watchdog({.CheckConnect = form.CheckConnect,
                .ComPort = form.ComPort,
                .AutoConnect = form.AutoConnect,
                .SendAsReconn = form.SendAsReconn},
               portLink),
      sendOnConnection({.MainStrCmd = form.MainStrCmd}, {.send = send, .modes = sendingModes}),
      settingsWiring({.ComPort = form.ComPort,
                      .BaudRate = form.BaudRate,
                      .ComBits = form.ComBits,
                      .ComStopBits = form.ComStopBits,
                      .AutoConnect = form.AutoConnect,
                      .FiltrLog = form.FiltrLog,
                      .VisTime = form.VisTime,
                      .RBASCII = form.RBASCII,
                      .RBHEX = form.RBHEX,
                      .RBManual = form.RBManual,
                      .RBSel = form.RBSel,
                      .RBAfterAns = form.RBAfterAns,
                      .RBPeriod = form.RBPeriod,
                      .RBName = form.RBName,
                      .RbData = form.RbData,
                      .PeriodTX = form.PeriodTX,
                      .SendAsReconn = form.SendAsReconn,
                      .MainStrCmd = form.MainStrCmd,
                      .AddStrCmd = form.AddStrCmd},
                     {.file = settingsFile,
                      .link = portLink,
                      .listing = portListing,
                      .appearance = logAppearance,
                      .receive = receive}),
      plot({.receive = receive, .displayMode = displayMode, .clock = platform.clock}),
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
                   .OldCommandsBT = form.OldCommandsBT,
                   .ButtonReadFile = form.ButtonReadFile,
                   .macroButtons = form.macroButtons,
                   .macroEdits = form.macroEdits,
                   .helpLines = form.helpLines,
                   .RBName = form.RBName,
                   .RbData = form.RbData,
                   .FormEditHelpCmd = FormEditHelpCmd},
                  {.store = MacroStore,
                   .panel = macroPanel,
                   .dialogs = platform.dialogs,
                   .status = statusLine}),
      helpEditor({.FormEditHelpCmd = FormEditHelpCmd,
                  .CmdName = FormEditHelpCmd.CmdName,
                  .CmdData = FormEditHelpCmd.CmdData,
                  .helpBoxes = FormEditHelpCmd.helpBoxes,
                  .helpLines = form.helpLines},
                 {.store = MacroStore, .panel = macroPanel, .editor = macroEditor})
{
    // The template picker offers every checksum template the tail understands.
    form.LBTail.setItems({tx::kChecksumTemplates.begin(), tx::kChecksumTemplates.end()});
    form.setMinimumSize(kMinimumWidth, kMinimumHeight);
    wireHandlers();
    wireCommandLines();
    wireSendingModes();
    wireMacros();
    wireContextHelp();
    wireConnectionWatchdog();
    wireLineSettings();
    wireByteCapture();
    wirePortInView();
    wirePlot(*this);
}

void TForm1::wireHandlers()
{
    form.BTConnect.onClick = [this] {
        portLink.BTConnectClick();
        showPortInTitle();
    };
    form.BTRescan.onClick = [this] { portListing.BTRescanClick(); };
    form.BtInfo.onClick = [this] { BtInfoClick(); };
    form.ButtonSend.onClick = [this] { send.ButtonSendClick(); };
    form.MainStrCmd.onKeyPress = [this](char& key) { send.MainStrCmdKeyPress(key); };
    form.CustomFunctions.onTimer = [this] { CustomFunctionsTimer(); };
    form.CustomFunctions.wakeWhen = [this] { return CustomFunctionsWake(); };

    form.RxTimer.onTimer = [this] { receive.RxTimerTimer(); };
    form.RxTimer.wakeWhen = [this] { return receive.nextWake(); };
    form.RxTimer.onReadable = [this] { portLink.descriptorReadable(); };
    portLink.outputLeft = [this](std::size_t bytes) { statistics.countSentBytes(bytes); };
    form.TxTimer.onTimer = [this] { send.TxTimerTimer(); };
    form.TxTimer.wakeWhen = [this] { return send.TxTimerWake(); };
    receive.afterAnswer = [this] { sendingModes.AfterAnswerStep(); };
    portLink.closed = [this] { receive.portClosed(); };
    logOutput.recordLine = [this](const std::string& line) { logRecording.recordLine(line); };
    form.BTClrStat.onClick = [this] { statistics.BTClrStatClick(); };
    form.StartLog.onClick = [this] { logRecording.StartLogClick(); };
    form.BTLog.onClick = [this] { logView.BTLogClick(); };
    form.StartStop.onClick = [this] { logView.StartStopClick(); };
    form.RBASCII.onClick = [this] {
        logView.RBASCIIClick();
        framePreview.update();
    };
    form.RBHEX.onClick = [this] {
        logView.RBHEXClick();
        framePreview.update();
    };
    form.FiltrLog.onClick = [this] { logView.FiltrLogClick(); };
    form.FiltrLog.onExit = [this] { logView.FiltrLogExit(); };

    form.Srift.onArrowClick = [this](bool up) { logAppearance.SriftClick(up); };
    form.BTPalitra.onClick = [this] { logAppearance.BTPalitraClick(); };
    form.TimeOutRx.onArrowClick = [this](bool up) { receive.TimeOutRxClick(up); };
    form.onCanResize = [this](int width, int height) { FormCanResize(width, height); };
}

// The keys of the command line and the tail line, the history drop-down and the template
// picker, and the tool-tips that show what the next send puts on the wire.
void TForm1::wireCommandLines()
{
    form.MainStrCmd.onKeyUp = [this](int key) { history.MainStrCmdKeyUp(key); };
    form.FastOldCmd.onKeyPress = [this](char& key) { history.FastOldCmdKeyPress(key); };
    form.FastOldCmd.onKeyUp = [this](int key) { history.FastOldCmdKeyUp(key); };
    form.FastOldCmd.onExit = [this] { history.FastOldCmdExit(); };
    form.Str1.onClick = [this] { history.Str1Click(); };
    history.listShowsHistory = [this] { return sendingModes.ListShowsHistory(); };
    history.commandListHoldsFile = [this] { return sendingModes.CommandFileMode(); };

    form.AddStrCmd.onKeyPress = [this](char& key) { tailPicker.AddStrCmdKeyPress(key); };
    form.AddStrCmd.onKeyUp = [this](int key) { tailPicker.AddStrCmdKeyUp(key); };
    form.LBTail.onKeyPress = [this](char& key) { tailPicker.LBTailKeyPress(key); };
    form.LBTail.onExit = [this] { tailPicker.LBTailExit(); };
    form.Str2.onClick = [this] { tailPicker.Str2Click(); };

    form.MainStrCmd.onChange = [this] { framePreview.update(); };
    form.AddStrCmd.onChange = [this] { framePreview.update(); };
    framePreview.update();
}

// The mode buttons, the period timer and the command-file view.
void TForm1::wireSendingModes()
{
    form.RBManual.onClick = [this] { sendingModes.RBManualClick(); };
    form.RBSel.onClick = [this] { sendingModes.RBSelClick(); };
    form.RBAfterAns.onClick = [this] { sendingModes.RBAfterAnsClick(); };
    form.RBPeriod.onClick = [this] { sendingModes.RBPeriodClick(); };
    form.PeriodTX.onKeyPress = [this](char& key) { sendingModes.PeriodTXKeyPress(key); };
    form.TimerPeriod.onTimer = [this] { sendingModes.TimerPeriodTimer(); };
    form.TimerPeriod.wakeWhen = [this] { return sendingModes.periodWake(); };
    form.ButtonReadFile.onClick = [this] {
        sendingModes.ButtonReadFileClick();
        placeCommandList();
    };
    form.SendStart.onClick = [this] { sendingModes.SendStartClick(); };
    form.OldCmdList.onClick = [this] { sendingModes.OldCmdListClick(); };
}

void TForm1::wireConnectionWatchdog()
{
    form.CheckConnect.onTimer = [this] {
        watchdog.CheckConnectTimer();
        showPortInTitle();
    };
    form.CheckConnect.wakeWhen = [this] { return CheckConnectWake(); };
    portLink.CheckSendDataAftConnect = [this] { sendOnConnection.CheckSendDataAftConnect(); };
    watchdog.CheckSendDataAftConnect = [this] { sendOnConnection.CheckSendDataAftConnect(); };

    // The pause after a reconnection stands for the time a device needs to start: nothing is
    // sent meanwhile, and what it says then (a greeting) is answered once, by the send on
    // connection when that follows, as its purge would clear what arrived.
    sendingModes.reconnectPausing = [this] { return watchdog.reconnectPausing(); };
    watchdog.reconnectPauseEnding = [this](bool sendsOnConnection) {
        // A packet still being collected belongs to the pause: it is shown before the send.
        if (sendsOnConnection) receive.ReadBufRxInLog();
        sendingModes.reconnectPauseEnding(!sendsOnConnection && receive.RxLen() == 0);
    };
}

// The line-settings window, from the port box's menu and by its keys; the port box's hover
// text follows the line as the top bar and the window set it.
void TForm1::wireLineSettings()
{
    form.ComPort.contextMenu.front().onChoose = [this] { lineSettingsDialog.Show(); };
    form.shortcuts.front().onPress = [this] { lineSettingsDialog.Show(); };
    for (forms::ComboBox* box : {&LineSettings.ParityBox, &LineSettings.FlowBox,
                                 &LineSettings.DtrBox, &LineSettings.RtsBox})
        box->onChange = [this] { lineSettingsDialog.OptionsChange(); };
    // The encoding acts at once: the tool-tips show the bytes the next send puts on the line.
    LineSettings.EncodingBox.onChange = [this] {
        lineSettingsDialog.OptionsChange();
        framePreview.update();
        showPortInTitle();
    };
    LineSettings.DtrPulse.onClick = [this] { lineSettingsDialog.DtrPulseClick(); };
    LineSettings.RtsPulse.onClick = [this] { lineSettingsDialog.RtsPulseClick(); };
    LineSettings.SendBreak.onClick = [this] { lineSettingsDialog.SendBreakClick(); };
    LineSettings.CloseButton.onClick = [this] { lineSettingsDialog.CloseButtonClick(); };

    form.ComPort.onChange = [this] { portLink.showLineInHint(); };
    form.ComBits.onChange = [this] { portLink.showLineInHint(); };
    form.ComStopBits.onChange = [this] { portLink.showLineInHint(); };
    portLink.showLineInHint();
}

void TForm1::BtInfoClick()
{
    platform.dialogs.showModal(Info);
}

} // namespace velmora::app
