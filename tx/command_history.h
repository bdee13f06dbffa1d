#pragma once

#include "platform/state_file.h"
#include "tx/drop_down_picker.h"
#include "tx/history.h"
#include "tx/history_file.h"

#include <functional>
#include <string>
#include <string_view>

namespace velmora::forms {
class Edit;
class ListBox;
} // namespace velmora::forms

namespace velmora::tx {

// The history of sent commands, its file "OldCmd", and the two lists that show it: the
// sent-commands list over the macro grid and the drop-down under the command line.
class CommandHistory
{
public:
    struct Controls
    {
        forms::ListBox& OldCmdList;
        forms::ListBox& FastOldCmd;
        forms::Edit& MainStrCmd; // the command line, which the drop-down fills
    };

    explicit CommandHistory(Controls controls)
        : controls_(controls), dropDown_(controls.MainStrCmd, controls.FastOldCmd)
    {
    }

    // Records a sent command; the sent-commands list follows while it shows the history.
    void remember(std::string_view command);

    // Refills the sent-commands list and the drop-down from the table.
    void ReadOldCmd();

    // Start-up: the table and both lists from "OldCmd", or a new file of empty records when
    // there is none. A short, unreadable or far too long file throws the runtime's error after
    // taking the records it could read.
    void loadHistoryFile();
    // Shutdown: rewrites "OldCmd" from the table, only while the file exists (deleting it is
    // how a user stops the history being kept). A file that failed to load, or was longer than
    // a history file, is first kept as "OldCmd.bak". A file another program saved or wrote into
    // since the load is kept under a name of its own, which is given (empty otherwise).
    std::string saveHistoryFile();

    // --- the drop-down under the command line ---
    // Arrow down released in the command line opens the drop-down.
    void MainStrCmdKeyUp(int virtualKey);
    // Enter takes the selected command into the command line (nothing is sent); Escape closes.
    void FastOldCmdKeyPress(char& key);
    void FastOldCmdKeyUp(int virtualKey) { (void)virtualKey; }
    void FastOldCmdExit();
    // The arrow at the command line's end opens or closes the drop-down.
    void Str1Click();

    // Whether the sent-commands list shows the history, so that every send refills it; and
    // whether it holds a loaded command file, which a refill of the history must leave alone.
    // The sending modes know which.
    std::function<bool()> listShowsHistory;
    std::function<bool()> commandListHoldsFile;

    const HistoryTable& table() const { return table_; }

private:
    Controls controls_;
    DropDownPicker dropDown_;
    HistoryTable table_;
    // The file on the disk failed to load, or held more than the table: it is kept as
    // "OldCmd.bak" before the save replaces it.
    bool keepBeforeSaving_ = false;
    KnownStateFile file_{kHistoryFileName};
};

} // namespace velmora::tx
