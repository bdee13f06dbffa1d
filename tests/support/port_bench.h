#pragma once

#include "engine/engine.h"
#include "forms/event_boundary.h"
#include "platform/linux/termios_serial.h"
#include "tests/support/dialog_recorder.h"
#include "tests/support/fixed_port_list.h"
#include "tests/support/memory_serial.h"
#include "tests/support/temporary_folder.h"
#include "tests/support/virtual_clock.h"
#include "window/main_form.h"
#include "window/open_port_error_window.h"

#include <string>
#include <string_view>
#include <vector>

namespace velmora::test {

// The path from the main window's controls to a port and back, without the rest of the
// program: the engine the window and velmora-run are built on (the port list, the link and its
// watchdog, the send and the history, the sending modes, the receive path and the log with its
// file and counters), on the window's controls with the fakes of the platform. A subsystem's
// tests build this and add what else their subsystem takes; a message box from a handler goes to
// the dialog recorder. The clock drives the window's timers; the current directory is a
// temporary one.
class PortBench
{
public:
    enum class Serial
    {
        InMemory,
        Real, // the termios ports, for pseudo-terminal peers
    };

    struct Options
    {
        std::vector<PortInfo> systemPorts;
        Serial serial = Serial::InMemory;
    };

    PortBench() : PortBench(Options{}) {}
    explicit PortBench(Options options);
    ~PortBench();

    // What a user does to connect to a port the list does not offer: type its name into the
    // port box and click Connect.
    void connectTo(const std::string& portName);
    // Types the command and Enter into the command line.
    void enter(std::string_view command);
    const std::vector<std::string>& log() const { return form.MainWindow.lines(); }

    TemporaryDirectory directory;
    DialogRecorder dialogs;
    MemorySerialSystem devices;
    TermiosSerialSystem realSerial;
    FixedPortList ports;
    forms::EventBoundary boundary;
    window::MainForm form;
    window::TOpenPortError OpenPortError;

    engine::Engine engine;
    serial::PortListing& portListing;
    serial::PortLink& portLink;
    log::LogOutput& logOutput;
    log::StatusLine& statusLine;
    log::LogRecording& logRecording;
    log::DisplayModeChoice& displayMode;
    log::TrafficStatistics& statistics;
    tx::CommandHistory& history;
    tx::Send& send;
    sending::SendingModes& sendingModes;
    rx::ReceivePoll& receive;
    serial::ConnectionWatchdog& watchdog;

    // Declared last so that it lets go of the window's timers before the window is destroyed.
    VirtualClock clock;
};

// The bench connected to a device held in memory on COM1, as a person connects: the port's name
// typed into the box, Connect clicked. The open paused the program for 5 ms; the clock then
// moves on a millisecond so its timers have caught up.
struct ConnectedBench
{
    explicit ConnectedBench(std::int32_t rxTimeoutMs = 0);

    PortBench b;
    MemoryDevice& device;
};

} // namespace velmora::test
