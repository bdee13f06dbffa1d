#pragma once

#include "tx/frame_encoding.h"
#include "tx/history.h"

#include <string>

namespace velmora::app {
class TForm1;
}

namespace velmora::tx {

// The one operation that writes to the port, and the command line's ways of starting it.
class Send
{
public:
    explicit Send(app::TForm1& window) : window_(window) {}

    // Sends one frame: the command, then the tail line with its checksum templates expanded
    // over this command. Shows the picture window instead when no port is open; does nothing
    // for an empty command or while another send is still in progress.
    void SendPortData(std::string command);

    void ButtonSendClick();
    // Enter sends the command line (which keeps its text); Escape empties it.
    void MainStrCmdKeyPress(char& key);

    // Refills the sent-commands list and the drop-down under the command line from the table.
    void ReadOldCmd();

    // The ASCII / HEX choice of the window, as it stands now.
    DisplayMode displayMode() const;

    HistoryTable history;

private:
    app::TForm1& window_;
};

} // namespace velmora::tx
