#include "tx/command_history.h"

#include "forms/edit.h"
#include "forms/list_box.h"
#include "platform/runtime_error.h"
#include "platform/state_file.h"
#include "tx/history_file.h"
#include "tx/texts.h"

#include <filesystem>

namespace velmora::tx {

namespace {

bool historyFileExists()
{
    std::error_code error;
    return std::filesystem::exists(kHistoryFileName, error);
}

// Only a file holds a history to save. A folder or a pipe by its name was told of at start-up;
// at the end it is no history file, and the settings still get saved.
bool historyFileToSave()
{
    std::error_code error;
    return std::filesystem::is_regular_file(kHistoryFileName, error);
}

} // namespace

void CommandHistory::remember(std::string_view command)
{
    table_.remember(command);
    if (listShowsHistory && listShowsHistory()) ReadOldCmd();
}

void CommandHistory::ReadOldCmd()
{
    const bool refillCommandList = !(commandListHoldsFile && commandListHoldsFile());
    if (refillCommandList) controls_.OldCmdList.clearItems();
    controls_.FastOldCmd.clearItems();
    for (const std::string& command : table_.usedEntries()) {
        if (refillCommandList) controls_.OldCmdList.addItem(command);
        controls_.FastOldCmd.addItem(command);
    }
}

void CommandHistory::loadHistoryFile()
{
    if (!historyFileExists()) {
        file_.write(historyFileBytes(table_));
        return;
    }
    keepBeforeSaving_ = true; // until the whole file has been read
    file_.lookedAt();
    // The 50 records and nothing more, however long the file is.
    const StateFileHead file = readStateFile(kHistoryFileName, kHistoryFileSize);
    file_.loaded(file.version);
    const HistoryFileContent content = readHistoryFile(file.bytes);
    table_ = content.table;
    ReadOldCmd();
    if (!content.complete()) throw ReadBeyondEndOfFile();
    // Bytes past the 50 records are no part of the history, but a file of another size may not
    // be a history file at all: it is kept before the save replaces it. Far longer, it is
    // damaged, and the user is told.
    if (file.size > longestStateFile(kHistoryFileSize))
        throw FileTooLong(kHistoryFileName, file.size);
    keepBeforeSaving_ = file.size != kHistoryFileSize;
}

std::string CommandHistory::saveHistoryFile()
{
    if (!historyFileToSave()) return {};
    // Another program's history (a second Velmora in the same folder closed first) is kept
    // whole under a name of its own; one that failed to load is kept as ".bak".
    std::string otherKeptAs = file_.keepIfChanged();
    if (otherKeptAs.empty() && keepBeforeSaving_) keepAsBackup(kHistoryFileName);
    keepBeforeSaving_ = false;
    file_.write(historyFileBytes(table_));
    return otherKeptAs;
}

void CommandHistory::MainStrCmdKeyUp(int virtualKey)
{
    if (virtualKey != kArrowDown) return;
    ReadOldCmd();
    dropDown_.open();
}

void CommandHistory::FastOldCmdKeyPress(char& key)
{
    dropDown_.keyPress(key);
}

void CommandHistory::FastOldCmdExit()
{
    dropDown_.exit();
}

void CommandHistory::Str1Click()
{
    ReadOldCmd();
    dropDown_.toggle();
}

} // namespace velmora::tx
