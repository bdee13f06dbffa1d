#include "tx/command_history.h"

#include "forms/list_box.h"

namespace velmora::tx {

void CommandHistory::remember(std::string_view command)
{
    table.remember(command);
    if (ListShowsHistory) ReadOldCmd();
}

void CommandHistory::ReadOldCmd()
{
    controls_.OldCmdList.clearItems();
    controls_.FastOldCmd.clearItems();
    for (const std::string& command : table.usedEntries()) {
        controls_.OldCmdList.addItem(command);
        controls_.FastOldCmd.addItem(command);
    }
}

} // namespace velmora::tx
