#include "tests/serial/serial_bench.h"

#include <gtest/gtest.h>

namespace velmora::serial {

using namespace std::chrono_literals;

SerialBench::SerialBench(test::PortBench::Options options)
    : b(std::move(options)), LineSettings(b.boundary),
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
                         {.link = b.portLink, .dialogs = b.dialogs}),
      watchdog({.CheckConnect = b.form.CheckConnect,
                .ComPort = b.form.ComPort,
                .AutoConnect = b.form.AutoConnect,
                .SendAsReconn = b.form.SendAsReconn},
               b.portLink)
{
    window::MainForm& form = b.form;
    form.CheckConnect.onTimer = [this] { watchdog.CheckConnectTimer(); };
    form.CheckConnect.wakeWhen = [this] { return watchdog.nextWake(); };

    form.ComPort.contextMenu.front().onChoose = [this] { lineSettingsDialog.Show(); };
    form.shortcuts.front().onPress = [this] { lineSettingsDialog.Show(); };
    for (forms::ComboBox* box :
         {&LineSettings.ParityBox, &LineSettings.FlowBox, &LineSettings.DtrBox,
          &LineSettings.RtsBox, &LineSettings.EncodingBox})
        box->onChange = [this] { lineSettingsDialog.OptionsChange(); };
    LineSettings.DtrPulse.onClick = [this] { lineSettingsDialog.DtrPulseClick(); };
    LineSettings.RtsPulse.onClick = [this] { lineSettingsDialog.RtsPulseClick(); };
    LineSettings.SendBreak.onClick = [this] { lineSettingsDialog.SendBreakClick(); };
    LineSettings.CloseButton.onClick = [this] { lineSettingsDialog.CloseButtonClick(); };

    // The port box's hover text follows the line as the top bar and the window set it.
    form.ComBits.onChange = [this] { b.portLink.showLineInHint(); };
    form.ComStopBits.onChange = [this] { b.portLink.showLineInHint(); };
    b.portLink.showLineInHint();
}

ConnectedSerialBench::ConnectedSerialBench(std::int32_t rxTimeoutMs)
    : device(s.b.devices.addDevice("COM1"))
{
    s.b.receive.setRxTimeoutMs(rxTimeoutMs);
    s.b.connectTo("COM1");
    EXPECT_TRUE(s.b.portLink.isOpen());
    s.b.clock.advance(1ms);
}

} // namespace velmora::serial
