#include "app/main_window.h"

#include "tx/checksum.h"

namespace velmora::app {

TForm1::TForm1(forms::EventBoundary& boundary, PlatformServices services)
    : platform(services), form(boundary), Info(boundary), OpenPortError(boundary),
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
      watchdog({.CheckConnect = form.CheckConnect,
                .ComPort = form.ComPort,
                .AutoConnect = form.AutoConnect,
                .SendAsReconn = form.SendAsReconn},
               portLink),
      sendOnConnection({.MainStrCmd = form.MainStrCmd}, {.send = send, .modes = sendingModes})
{
    // The template picker offers every checksum template the tail understands.
    form.LBTail.setItems({tx::kChecksumTemplates.begin(), tx::kChecksumTemplates.end()});
    wireHandlers();
    wireConnectionWatchdog();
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

void TForm1::wireConnectionWatchdog()
{
    form.CheckConnect.onTimer = [this] { watchdog.CheckConnectTimer(); };
    form.CheckConnect.wakeWhen = [this] { return watchdog.nextWake(); };
    portLink.CheckSendDataAftConnect = [this] { sendOnConnection.CheckSendDataAftConnect(); };
    watchdog.CheckSendDataAftConnect = [this] { sendOnConnection.CheckSendDataAftConnect(); };
}

void TForm1::BtInfoClick()
{
    platform.dialogs.showModal(Info);
}

} // namespace velmora::app
