#pragma once

#include "forms/timer.h"
#include "log/display_mode.h"
#include "log/log_output.h"
#include "log/log_recording.h"
#include "log/status_line.h"
#include "log/traffic_statistics.h"
#include "platform/clock.h"
#include "platform/dialogs.h"
#include "platform/port_enumerator.h"
#include "platform/serial_port.h"
#include "rx/receive_poll.h"
#include "sending/send_on_connection.h"
#include "sending/sending_modes.h"
#include "serial/connection_watchdog.h"
#include "serial/port_link.h"
#include "serial/port_listing.h"
#include "tx/command_history.h"
#include "tx/send.h"
#include "window/main_form.h"
#include "window/open_port_error_window.h"

#include <chrono>
#include <functional>

namespace velmora::engine {

// The outside world the program is given: the real system in the window and in velmora-run,
// test doubles in the tests.
struct PlatformServices
{
    SerialSystem& serial;
    PortEnumerator& ports;
    Clock& clock;
    Dialogs& dialogs;
};

// The path from the main window's controls to one port and back, built and wired in this one
// place for every program that talks to a port: the window puts its own windows and helpers
// around it, velmora-run drives it without a window, and the tests' benches build it on the
// test platform. The port list and link, the watchdog that keeps the link, the send and the
// command history, the sending modes with command files, the receive tick, and the log with its
// file and counters: each subsystem is given its controls on the main window's model and its
// collaborators, and the handlers and hooks between them are wired as the program has them.
// Whoever drives the event loop drives the form's timers; no subsystem knows who that is.
class Engine
{
public:
    struct Windows
    {
        window::MainForm& form;
        window::TOpenPortError& OpenPortError; // shown by a send while no port is open
    };

    Engine(Windows windows, PlatformServices platform);
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    // When the watchdog's next tick can do something: its once-a-second check runs with the
    // clock's own second, so a port left open wakes the program no more often than the clock.
    forms::Timer::Wake CheckConnectWake();
    // How long until the wall clock's next full second.
    static std::chrono::milliseconds untilNextSecond(const LocalTime& now);

    // Runs after "Из файла" or "Назад" changed what the command list holds: the window places
    // the list in its layout.
    std::function<void()> commandListChanged;
    // Runs after the connect button and after each tick of the watchdog, which may have lost or
    // reopened the port: the window shows the port's state in its title.
    std::function<void()> portStateChanged;
    // Whether the packet just shown is the answer awaited, so that the after-answer step may
    // send what follows: a scripted run holds the step until the answer it expects has come.
    // Unset, every packet that gives a log line is.
    std::function<bool()> answerAccepted;

    window::MainForm& form;
    window::TOpenPortError& OpenPortError;
    PlatformServices platform;

    // --- subsystems, each after what it uses ---
    serial::PortListing portListing;
    serial::PortLink portLink;
    log::LogOutput logOutput;
    log::StatusLine statusLine;
    log::LogRecording logRecording;
    log::DisplayModeChoice displayMode;
    log::TrafficStatistics statistics;
    tx::CommandHistory history;
    tx::Send send;
    sending::SendingModes sendingModes;
    rx::ReceivePoll receive;
    serial::ConnectionWatchdog watchdog;
    sending::SendOnConnection sendOnConnection;

private:
    void wirePort();
    void wireSend();
    void wireSendingModes();
    void wireReceive();
    void wireConnectionWatchdog();
};

} // namespace velmora::engine
