#pragma once

#include "tx/history.h"

#include <string_view>

namespace velmora::forms {
class ListBox;
}

namespace velmora::tx {

// The history of sent commands and the two lists that show it: the sent-commands list over the
// macro grid and the drop-down under the command line.
class CommandHistory
{
public:
    struct Controls
    {
        forms::ListBox& OldCmdList;
        forms::ListBox& FastOldCmd;
    };

    explicit CommandHistory(Controls controls) : controls_(controls) {}

    // Records a sent command; the sent-commands list follows while it shows the history.
    void remember(std::string_view command);

    // Refills the sent-commands list and the drop-down from the table.
    void ReadOldCmd();

    HistoryTable table;
    bool ListShowsHistory = false; // the sent-commands list shows the history

private:
    Controls controls_;
};

} // namespace velmora::tx
