#pragma once

#include "engine/engine.h"
#include "forms/event_boundary.h"
#include "log/display_mode.h"
#include "platform/serial_port.h"
#include "session/journal.h"
#include "session/received_stream.h"
#include "session/run_dialogs.h"
#include "window/main_form.h"
#include "window/open_port_error_window.h"

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace velmora::session {

class Words;

enum class StopBits
{
    One,
    OneAndAHalf,
    Two,
};

// How a port of a run is opened and kept: the top bar's rate, data bits and stop bits, the line
// options, the packet time-out, how frames are written and packets logged (text or hexadecimal
// pairs), how long a lost port is waited for, and the log file.
struct PortSettings
{
    std::string path;
    std::string baudRate = "115200"; // as typed into the rate box: any rate the driver takes
    int dataBits = 8;                // 5..8
    StopBits stopBits = StopBits::One;
    LineOptions line; // parity, flow control, DTR and RTS held
    std::int32_t rxTimeoutMs = 0;
    log::DisplayMode mode = log::DisplayMode::Ascii;
    // A port that goes away is reopened (the same adapter, wherever it comes back) within this
    // time, or the run ends; zero: the run ends at once.
    std::chrono::milliseconds reconnect{10'000};
    std::string logFile;    // the window's log format; empty: none
    bool timeStamps = true; // the log's lines begin with the time and the direction
};

// The log file of a run's n-th port (from 1): the --log file itself for the first, and for the
// others its name with ".n" before the extension ("run.log", "run.2.log").
std::string logFileOfPort(const std::string& log, int number);

// Where a port a run had lost stands.
enum class Presence
{
    Open,
    Away, // lost, the watchdog looking for it
    Closed,
};

// One port of a run: the engine the window is built on, on a main window's model that no one
// sees, set up and driven through the same controls a user sets and clicks. Every byte it receives
// is kept in its stream until a call takes it, and shown in its log file; its sends are the
// window's sends, with the window's frames, tails and checksums.
class Port
{
public:
    // The system's serial ports, their list (which adapter is which, for reconnecting) and clock.
    struct Platform
    {
        SerialSystem& serial;
        PortEnumerator& ports;
        Clock& clock;
    };

    Port(PortSettings settings, Platform platform, Journal& journal, const Words& words);
    ~Port();
    Port(const Port&) = delete;
    Port& operator=(const Port&) = delete;

    // Connects as the Connect button does, and starts the log file. The reason, in the user's
    // words, when the port would not open.
    std::optional<std::string> connect();
    // Shows what is still collected, closes the log file and disconnects. A file error is raised.
    void close();

    const PortSettings& settings() const { return settings_; }
    // The path the port is open by now (an adapter that came back may have another).
    const std::string& path() const;
    Presence presence() const;
    // How long it has been away; zero while it is open.
    std::chrono::milliseconds awayFor(std::chrono::milliseconds now) const;
    // When it last received a byte, as the loop saw it.
    std::optional<std::chrono::milliseconds> heardAt() const { return heardAt_; }

    // A frame is still leaving: a further send would not start. Looks at the port first, as the
    // frame's timer does, so a frame that has just left is not waited for until its next tick.
    bool sending();
    // Sends one frame as the window's send does: the command, then the tail with its `$XX`
    // escapes and checksum templates, written as text or as hexadecimal pairs. What arrived
    // before it is shown first, as a packet of its own.
    void send(const std::string& command, const std::string& tail, log::DisplayMode mode);
    // DTR and RTS held active or inactive from now on; false when the device has no such line.
    bool holdLines(std::optional<bool> dtr, std::optional<bool> rts);
    // Holds the line in a break; false when the device refused.
    bool sendBreak(std::chrono::milliseconds length);

    // Bytes have arrived that the receive path has not read yet: more is coming at once.
    bool moreWaiting();
    // Ends the packet being collected now, as its time-out of quiet would: it is shown, and the
    // after-answer step follows it.
    void endPacket();
    // A line of the run's own in the log file (a script's log()), where the traffic has got to.
    void note(const std::string& text);

    ReceivedStream& received() { return stream_; }
    const ReceivedStream& received() const { return stream_; }
    // Whether the receive path has nothing left to do now: nothing waiting, no packet collected.
    bool receiveIdle();

    // After each pass of the event loop: notes a port that went away or came back, and lets the
    // window's log memo go (no one reads it; the file has every line).
    void afterPass(std::chrono::milliseconds now);

    // The messages the engine showed since the last call (Windows-1251).
    std::vector<std::string> takeMessages();

    window::MainForm& form() { return form_; }
    RunDialogs& dialogs() { return dialogs_; }
    engine::Engine& engine() { return engine_; }
    const std::string& logFile() const { return settings_.logFile; }

private:
    void select(forms::ComboBox& box, const std::string& text);
    // Reads what has arrived by now (as much as it held then, however much more comes) and shows
    // the packet it completes.
    void showWhatArrived();

    PortSettings settings_;
    Journal& journal_;
    const Words& words_;
    RunDialogs dialogs_;
    forms::EventBoundary boundary_;
    window::MainForm form_;
    window::TOpenPortError OpenPortError_;
    engine::Engine engine_;
    ReceivedStream stream_;
    std::string packet_; // the packet being collected, for the journal
    std::string path_;
    std::optional<std::chrono::milliseconds> awaySince_;
    std::optional<std::chrono::milliseconds> heardAt_;
    std::uint64_t heard_ = 0;
    std::uint64_t opens_ = 0;
};

} // namespace velmora::session
