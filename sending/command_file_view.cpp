// Command files: loading one into the command list, going back to the macro panel, and the
// ways its lines are sent by hand.
#include "sending/command_file.h"
#include "sending/command_file_text.h"
#include "sending/sending_modes.h"
#include "text/utf8.h"

#include "forms/combo_box.h"
#include "forms/edit.h"
#include "forms/list_box.h"
#include "forms/simple_controls.h"
#include "forms/timer.h"
#include "forms/toggles.h"
#include "platform/dialogs.h"
#include "platform/runtime_error.h"
#include "sending/texts.h"
#include "text/windows1251.h"
#include "tx/command_history.h"
#include "tx/send.h"

#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <filesystem>
#include <unistd.h>

namespace velmora::sending {

namespace {

// The path as the window shows it: file names are UTF-8 on this system, texts are
// Windows-1251 inside the program.
std::string pathForDisplay(const std::string& path)
{
    return text::isValidUtf8(path) ? text::fromUtf8(path) : path;
}

// A command file is an ordinary file. A named pipe would wait for a writer for ever and a
// device (a path typed into the dialog) might never end: both are refused as a folder is.
// Reads at most one byte more than the limit, which tells whether the file goes beyond it.
std::string readCommandFileBytes(const std::string& path)
{
    std::error_code error;
    const std::filesystem::file_status status = std::filesystem::status(path, error);
    if (std::filesystem::exists(status) && !std::filesystem::is_regular_file(status))
        throw FileAccessDenied();

    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) throwFileError(errno);
    std::string bytes;
    char chunk[64 * 1024];
    while (bytes.size() <= kCommandFileByteLimit) {
        const std::size_t wanted = std::min(sizeof chunk, kCommandFileByteLimit + 1 - bytes.size());
        const ssize_t n = ::read(fd, chunk, wanted);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            const int readError = errno;
            ::close(fd);
            throwFileError(readError);
        }
        if (n == 0) break;
        bytes.append(chunk, static_cast<std::size_t>(n));
    }
    ::close(fd);
    return bytes;
}

} // namespace

void SendingModes::ButtonReadFileClick()
{
    if (!CommandFileMode()) {
        loadCommandFile();
    } else {
        backToMacroPanel();
    }
}

void SendingModes::loadCommandFile()
{
    const std::optional<std::string> path = with_.dialogs.openFile();
    if (!path) return;
    // Read before anything changes: a file that cannot be read leaves the window as it was.
    std::string bytes = readCommandFileBytes(*path);
    const bool cut = bytes.size() > kCommandFileByteLimit;
    if (cut) bytes.resize(kCommandFileByteLimit);
    const CommandFile file = readCommandFile(bytes, cut);

    auto& c = controls_;
    c.ButtonReadFile.setCaption(kBackCaption);
    commandList_ = CommandList::CommandFile;
    CommandIndex_ = 0;

    macroListName_ = c.STListName.caption();
    c.CBLists.setVisible(false);
    c.STListName.setShowHint(false);
    c.STListName.setWidth(c.STListName.left() + c.ButtonReadFile.left() - 20);
    c.CiklSend.setVisible(true);
    c.CiklSend.setEnabled(c.RBAfterAns.checked() || c.RBPeriod.checked());
    c.STListName.setVisible(true);
    c.OldCmdList.setVisible(true);
    c.OldCmdList.setEnabled(true);
    c.EditAllCmd.setVisible(false);
    c.SendStart.setVisible(true);
    c.RBName.setVisible(false);
    c.RbData.setVisible(false);
    c.STListName.setCaption(pathForDisplay(*path));

    c.OldCmdList.setItems(file.commands);
    if (file.tooBig) with_.dialogs.message(kBigFile);
}

void SendingModes::backToMacroPanel()
{
    auto& c = controls_;
    c.ButtonReadFile.setCaption(kFromFileCaption);
    commandList_ = CommandList::History;

    c.STListName.setCaption(macroListName_);
    // The name field is as wide as the list selector it stands in for again, so that it does
    // not cover the editor button when the macro panel shows it.
    c.STListName.setWidth(c.CBLists.width());
    c.OldCmdList.clearItems();
    c.STListName.setShowHint(true);
    c.CiklSend.setVisible(false);
    c.OldCmdList.setVisible(false);
    c.STListName.setVisible(false);
    c.SendStart.setVisible(false);
    c.EditAllCmd.setVisible(true);
    c.CBLists.setVisible(true);
    c.RBName.setVisible(true);
    c.RbData.setVisible(true);
}

void SendingModes::SendStartClick()
{
    StartSendCommands();
}

void SendingModes::StartSendCommands()
{
    auto& c = controls_;
    if (c.RBManual.checked() || c.RBAfterAns.checked()) {
        const bool chain = c.RBAfterAns.checked();
        if (chain) skipEmptyLines();
        // A cyclic list has no end: a start that finds the index past the last line (a
        // reconnection while the last line's answer was on its way, say) begins it again, as
        // an answer there does, instead of telling that all was sent and stopping the run.
        if (chain && c.CiklSend.checked() && CommandIndex_ >= commandCount()) {
            CommandIndex_ = 0;
            skipEmptyLines();
        }
        if (CommandIndex_ >= commandCount()) {
            CommandIndex_ = 0;
            with_.dialogs.message(kAllCommandsSent);
        } else {
            sendNextCommand();
        }
    }
    if (c.RBPeriod.checked()) c.TimerPeriod.setEnabled(true);
}

void SendingModes::OldCmdListClick()
{
    auto& list = controls_.OldCmdList;
    const int index = list.itemIndex();
    if (index < 0) return;
    list.setEnabled(false);
    const std::string command = list.items().at(static_cast<std::size_t>(index));
    if (commandPicked) commandPicked(command);
    if (controls_.RBSel.checked()) {
        with_.send.SendPortData(command);
    } else {
        controls_.MainStrCmd.setText(command);
    }
    list.setEnabled(true);
    controls_.MainStrCmd.setFocus();
}

} // namespace velmora::sending
