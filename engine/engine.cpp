/*
 * Builds the path from the main form's controls to one port and back. The constructor gives each
 * subsystem its controls on the form and the collaborators it calls, then five wiring steps attach
 * form events (clicks, keys, timer ticks and their wake queries) to subsystem handlers, and attach
 * hooks between subsystems. The engine's own hooks commandListChanged and portStateChanged run
 * only when set, and an unset answerAccepted lets every after-answer step run. CheckConnectWake
 * moves the watchdog's plain tick onto the clock's next full second.
 */
#include "engine/engine.h"

namespace velmora::engine {

// Members are built in their order in the header, and each subsystem here is handed references to
// members declared before it (portLink gets portListing, send gets portLink and history), so
// reordering the header's members could hand one a reference to an object not yet built.
Engine::Engine(Windows windows, PlatformServices services)
    : form(windows.form), OpenPortError(windows.OpenPortError), platform(services),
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
      logOutput(form.MainWindow, form.FiltrLog), statusLine(form.STLog),
      logRecording({.StartLog = form.StartLog}, statusLine, platform.clock),
      displayMode(form.RBASCII, form.RBHEX), statistics({.LSend = form.LSend,
                                                         .LRead = form.LRead,
                                                         .MinTimeWait = form.MinTimeWait,
                                                         .MaxTimeWait = form.MaxTimeWait,
                                                         .StaticText3 = form.StaticText3}),
      history({.OldCmdList = form.OldCmdList,
               .FastOldCmd = form.FastOldCmd,
               .MainStrCmd = form.MainStrCmd}),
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
      sendOnConnection({.MainStrCmd = form.MainStrCmd}, {.send = send, .modes = sendingModes})
{
    // Wiring comes after every subsystem is built, because the lambdas capture this and reach any
    // of them, and wirePort calls portLink at once.
    wirePort();
    wireSend();
    wireSendingModes();
    wireReceive();
    wireConnectionWatchdog();
}

// The top bar's port controls, and the port box's hover text, which follows the line as the top
// bar sets it.
void Engine::wirePort()
{
    // The title hook runs after the click, so it shows the state the click left.
    form.BTConnect.onClick = [this] {
        portLink.BTConnectClick();
        if (portStateChanged) portStateChanged();
    };
    form.BTRescan.onClick = [this] { portListing.BTRescanClick(); };
    // The hover text holds the port's whole path, which a narrow box shows only the end of.
    form.ComPort.onChange = [this] { portLink.showLineInHint(); };
    form.ComBits.onChange = [this] { portLink.showLineInHint(); };
    form.ComStopBits.onChange = [this] { portLink.showLineInHint(); };
    // Run once here so the hint holds the line before any control reports a change.
    portLink.showLineInHint();
}

// The send, the frame on its way out, the command history with its drop-down, the counters and
// the log file.
void Engine::wireSend()
{
    form.ButtonSend.onClick = [this] { send.ButtonSendClick(); };
    form.MainStrCmd.onKeyPress = [this](char& key) { send.MainStrCmdKeyPress(key); };
    form.TxTimer.onTimer = [this] { send.TxTimerTimer(); };
    // Each timer gets its tick handler and its wake query from the same subsystem, which holds the
    // state both depend on.
    form.TxTimer.wakeWhen = [this] { return send.TxTimerWake(); };

    form.MainStrCmd.onKeyUp = [this](int key) { history.MainStrCmdKeyUp(key); };
    form.FastOldCmd.onKeyPress = [this](char& key) { history.FastOldCmdKeyPress(key); };
    form.FastOldCmd.onKeyUp = [this](int key) { history.FastOldCmdKeyUp(key); };
    form.FastOldCmd.onExit = [this] { history.FastOldCmdExit(); };
    form.Str1.onClick = [this] { history.Str1Click(); };
    // History asks the sending modes each time instead of keeping a copy, so a mode change needs
    // no notice to history.
    history.listShowsHistory = [this] { return sendingModes.ListShowsHistory(); };
    history.commandListHoldsFile = [this] { return sendingModes.CommandFileMode(); };

    form.BTClrStat.onClick = [this] { statistics.BTClrStatClick(); };
    // The counters take the byte count the link reports through this hook.
    portLink.outputLeft = [this](std::size_t bytes) { statistics.countSentBytes(bytes); };
    // Lines reach the recording through a hook, so the log output holds no reference to it.
    logOutput.recordLine = [this](const std::string& line) { logRecording.recordLine(line); };
    form.StartLog.onClick = [this] { logRecording.StartLogClick(); };
}

// The mode buttons, the period timer and the command-file view.
void Engine::wireSendingModes()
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
        // The window hook follows the click so it lays out the list as the click left it.
        if (commandListChanged) commandListChanged();
    };
    form.SendStart.onClick = [this] { sendingModes.SendStartClick(); };
    form.OldCmdList.onClick = [this] { sendingModes.OldCmdListClick(); };
}

// The receive tick, its time-out's arrows, and the after-answer step that follows a packet.
void Engine::wireReceive()
{
    form.RxTimer.onTimer = [this] { receive.RxTimerTimer(); };
    form.RxTimer.wakeWhen = [this] { return receive.nextWake(); };
    // Besides its timed tick, this timer hands port readiness to the link, so arriving data is
    // read when the descriptor is readable, not only on the next tick.
    form.RxTimer.onReadable = [this] { portLink.descriptorReadable(); };
    form.TimeOutRx.onArrowClick = [this](bool up) { receive.TimeOutRxClick(up); };
    receive.afterAnswer = [this] {
        // Example: with answerAccepted unset the test is true and every packet's step runs; set
        // and returning false, the step is held until a packet for which it returns true.
        if (!answerAccepted || answerAccepted()) sendingModes.AfterAnswerStep();
    };
    // Receive learns of a close only through this hook.
    portLink.closed = [this] { receive.portClosed(); };
}

void Engine::wireConnectionWatchdog()
{
    form.CheckConnect.onTimer = [this] {
        watchdog.CheckConnectTimer();
        if (portStateChanged) portStateChanged();
    };
    form.CheckConnect.wakeWhen = [this] { return CheckConnectWake(); };
    // The link and the watchdog both lead to the same send on connection, so a connect and a
    // reconnection by the watchdog behave alike.
    portLink.CheckSendDataAftConnect = [this] { sendOnConnection.CheckSendDataAftConnect(); };
    watchdog.CheckSendDataAftConnect = [this] { sendOnConnection.CheckSendDataAftConnect(); };

    // The pause after a reconnection stands for the time a device needs to start: nothing is
    // sent meanwhile, and what it says then (a greeting) is answered once, by the send on
    // connection when that follows, as its purge would clear what arrived.
    sendingModes.reconnectPausing = [this] { return watchdog.reconnectPausing(); };
    watchdog.reconnectPauseEnding = [this](bool sendsOnConnection) {
        // A packet still being collected belongs to the pause: it is shown before the send.
        if (sendsOnConnection) receive.ReadBufRxInLog();
        // The flag is true only when no send on connection follows and no packet is half
        // collected: sendsOnConnection false with RxLen 0 gives true, while RxLen 5 gives false.
        sendingModes.reconnectPauseEnding(!sendsOnConnection && receive.RxLen() == 0);
    };
}

forms::Timer::Wake Engine::CheckConnectWake()
{
    forms::Timer::Wake wake = watchdog.nextWake();
    // Only the watchdog's plain tick is realigned; any other wake it asks for passes through
    // unchanged.
    if (wake.after == serial::ConnectionWatchdog::kTick)
        wake.after = untilNextSecond(platform.clock.now());
    return wake;
}

std::chrono::milliseconds Engine::untilNextSecond(const LocalTime& now)
{
    // Example: at a millisecond of 250 this gives 750 ms; at exactly 0 it gives a full 1000 ms, so
    // the result never falls to zero while millisecond stays within 0..999.
    return std::chrono::milliseconds(1000 - now.millisecond);
}

} // namespace velmora::engine
