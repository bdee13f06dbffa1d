/*
 * Builds the serial test benches: SerialBench wraps a PortBench with the line-settings window and
 * its dialog controller, and wires each window control to the matching controller method.
 * ConnectedSerialBench then opens a memory-held device on COM1 through that bench. The
 * constructor's initialisers depend on the header's member order. The PortBench b is built first,
 * then LineSettings on b's boundary, then the dialog, which holds references into both. The
 * watchdog reference is taken from b last.
 */
#include "tests/serial/serial_bench.h"

#include <gtest/gtest.h>

namespace velmora::serial {

using namespace std::chrono_literals;

// The dialog is handed references to every control of LineSettings, so LineSettings must already
// be constructed. The header declares it before lineSettingsDialog, and reordering those members
// would hand the dialog controls that do not exist yet.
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
      watchdog(b.watchdog)
{
    window::MainForm& form = b.form;
    // The first entry of the port box's context menu and the form's first shortcut both open the
    // same dialog. These lambdas capture this, so they act on this bench object.
    form.ComPort.contextMenu.front().onChoose = [this] { lineSettingsDialog.Show(); };
    form.shortcuts.front().onPress = [this] { lineSettingsDialog.Show(); };
    // All five combo boxes report a change through one handler, OptionsChange.
    for (forms::ComboBox* box :
         {&LineSettings.ParityBox, &LineSettings.FlowBox, &LineSettings.DtrBox,
          &LineSettings.RtsBox, &LineSettings.EncodingBox})
        box->onChange = [this] { lineSettingsDialog.OptionsChange(); };
    LineSettings.DtrPulse.onClick = [this] { lineSettingsDialog.DtrPulseClick(); };
    LineSettings.RtsPulse.onClick = [this] { lineSettingsDialog.RtsPulseClick(); };
    LineSettings.SendBreak.onClick = [this] { lineSettingsDialog.SendBreakClick(); };
    LineSettings.CloseButton.onClick = [this] { lineSettingsDialog.CloseButtonClick(); };
}

ConnectedSerialBench::ConnectedSerialBench(std::int32_t rxTimeoutMs)
    : device(s.b.devices.addDevice("COM1"))
{
    // The timeout is applied before connectTo runs; the header's default is 0.
    s.b.receive.setRxTimeoutMs(rxTimeoutMs);
    s.b.connectTo("COM1");
    EXPECT_TRUE(s.b.portLink.isOpen());
    // Moves the fake clock a millisecond past the moment of the open before the test takes over.
    s.b.clock.advance(1ms);
}

} // namespace velmora::serial
