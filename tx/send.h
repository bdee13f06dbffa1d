#pragma once

#include "forms/timer.h"
#include "serial/port_link.h"

#include <chrono>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace velmora {
class Clock;
class Dialogs;
} // namespace velmora

namespace velmora::forms {
class CheckBox;
class Edit;
class Form;
class Label;
class RadioButton;
class Timer;
} // namespace velmora::forms

namespace velmora::log {
class DisplayModeChoice;
class LogOutput;
class StatusLine;
class TrafficStatistics;
} // namespace velmora::log

namespace velmora::tx {

class CommandHistory;

// The one operation that writes to the port, and the command line's ways of starting it.
class Send
{
public:
    struct Controls
    {
        forms::Edit& MainStrCmd; // the command line
        forms::Edit& AddStrCmd;  // the tail
        const forms::CheckBox& VisTime;
        forms::Form& OpenPortError; // the picture window shown while no port is open
        forms::Timer& TxTimer;      // drives a frame on its way out
    };

    struct Collaborators
    {
        serial::PortLink& link;
        CommandHistory& history;
        const log::DisplayModeChoice& displayMode;
        log::LogOutput& log;
        log::TrafficStatistics& statistics;
        log::StatusLine& status; // tells of a frame cut short
        Clock& clock;
        Dialogs& dialogs;
    };

    Send(Controls controls, Collaborators collaborators) : controls_(controls), with_(collaborators)
    {
    }

    // Sends one frame: the command, then the tail line with its checksum templates expanded
    // over this command. Shows the picture window instead when no port is open; does nothing
    // for an empty command or while another send is still in progress. The frame leaves in the
    // background (TxTimerTimer): the window, the receive path and the timers go on meanwhile.
    // Its bytes count as they leave the line (the link tells the byte counter), the frame once
    // it has left whole or been cut short.
    void SendPortData(std::string command);
    // Moves the frame that is leaving on; after a second, the status line shows how far it has got.
    void TxTimerTimer();
    forms::Timer::Wake TxTimerWake();

    void ButtonSendClick();
    // Enter sends the command line (which keeps its text); Escape empties it.
    void MainStrCmdKeyPress(char& key);

    // A send is in progress: its frame is still leaving, or a window it opened is still open.
    bool SendBusy() const;

    // A frame starts on its way out, with these bytes: a scripted run notes what it sent.
    std::function<void(const std::vector<std::uint8_t>& bytes)> frameStarting;

private:
    // Counts a frame that has left or been cut short, and tells how it ended.
    void frameEnded(const serial::PortLink::FrameEnd& end);
    // Tells in the status line that a frame went out short; the first frame that goes out
    // whole puts back what the line said before.
    void showFrameOutcome(const serial::PortLink::FrameEnd& end);

    Controls controls_;
    Collaborators with_;
    bool SendBusy_ = false;
    std::chrono::milliseconds leavingSince_{0};
};

} // namespace velmora::tx
