#include "tests/support/port_bench.h"

#include "forms/user_input.h"

#include <gtest/gtest.h>

namespace velmora::test {

using namespace std::chrono_literals;

namespace {

SerialSystem& chosenSerial(PortBench::Serial serial, MemorySerialSystem& inMemory,
                           TermiosSerialSystem& real)
{
    return serial == PortBench::Serial::Real ? static_cast<SerialSystem&>(real)
                                             : static_cast<SerialSystem&>(inMemory);
}

} // namespace

PortBench::PortBench(Options options)
    : boundary([this](const std::string& text) { dialogs.message(text); }), form(boundary),
      OpenPortError(boundary), portListing(form.ComPort, ports, dialogs),
      portLink({.BTConnect = form.BTConnect,
                .BTRescan = form.BTRescan,
                .ComPort = form.ComPort,
                .BaudRate = form.BaudRate,
                .ComBits = form.ComBits,
                .ComStopBits = form.ComStopBits,
                .SendAsReconn = form.SendAsReconn},
               {.serial = chosenSerial(options.serial, devices, realSerial),
                .ports = ports,
                .listing = portListing,
                .clock = clock,
                .dialogs = dialogs}),
      logOutput(form.MainWindow, form.FiltrLog), statusLine(form.STLog),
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
            .clock = clock,
            .dialogs = dialogs}),
      receive({.VisTime = form.VisTime, .TimeOutAns = form.TimeOutAns, .Form1 = form},
              {.link = portLink,
               .displayMode = displayMode,
               .log = logOutput,
               .statistics = statistics,
               .clock = clock})
{
    ports.ports = std::move(options.systemPorts);
    form.BTConnect.onClick = [this] { portLink.BTConnectClick(); };
    form.BTRescan.onClick = [this] { portListing.BTRescanClick(); };
    form.ButtonSend.onClick = [this] { send.ButtonSendClick(); };
    form.MainStrCmd.onKeyPress = [this](char& key) { send.MainStrCmdKeyPress(key); };
    form.RxTimer.onTimer = [this] { receive.RxTimerTimer(); };
    form.RxTimer.wakeWhen = [this] { return receive.nextWake(); };
    form.RxTimer.onReadable = [this] { portLink.descriptorReadable(); };
    portLink.outputLeft = [this](std::size_t bytes) { statistics.countSentBytes(bytes); };
    form.TxTimer.onTimer = [this] { send.TxTimerTimer(); };
    form.TxTimer.wakeWhen = [this] { return send.TxTimerWake(); };
    form.TimeOutRx.onArrowClick = [this](bool up) { receive.TimeOutRxClick(up); };
    form.BTClrStat.onClick = [this] { statistics.BTClrStatClick(); };
    portLink.closed = [this] { receive.portClosed(); };
    // Without a command file the command list shows the history.
    history.listShowsHistory = [] { return true; };
    // The counters start from nothing, as the start-up's first step has them.
    statistics.BTClrStatClick();
    clock.attach(form);
    form.setVisible(true); // the user reaches only a window on the screen
}

PortBench::~PortBench() = default;

void PortBench::connectTo(const std::string& portName)
{
    form.ComPort.user().editText(portName);
    form.BTConnect.user().click();
}

void PortBench::enter(std::string_view command)
{
    form.MainStrCmd.user().editText(command);
    form.MainStrCmd.user().type("\r");
}

ConnectedBench::ConnectedBench(std::int32_t rxTimeoutMs) : device(b.devices.addDevice("COM1"))
{
    b.receive.setRxTimeoutMs(rxTimeoutMs);
    b.connectTo("COM1");
    EXPECT_TRUE(b.portLink.isOpen());
    b.clock.advance(1ms);
}

} // namespace velmora::test
