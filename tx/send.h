#pragma once

#include <string>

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
} // namespace velmora::forms

namespace velmora::log {
class DisplayModeChoice;
class LogOutput;
class StatusLine;
class TrafficStatistics;
} // namespace velmora::log

namespace velmora::serial {
class PortLink;
}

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
    // for an empty command or while another send is still in progress.
    void SendPortData(std::string command);

    void ButtonSendClick();
    // Enter sends the command line (which keeps its text); Escape empties it.
    void MainStrCmdKeyPress(char& key);

    bool SendBusy() const { return SendBusy_; } // a send is in progress

private:
    // Tells in the status line that a frame went out short; the first frame that goes out
    // whole puts back what the line said before.
    void showFrameOutcome(std::size_t sent, std::size_t size);

    Controls controls_;
    Collaborators with_;
    bool SendBusy_ = false;
};

} // namespace velmora::tx
