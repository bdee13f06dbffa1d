/*
 * Gives queued files to open-file requests in order, nullopt once none remain, and records modal
 * windows by name.
 */
#include "session/run_dialogs.h"

#include "forms/form.h"

namespace velmora::session {

std::optional<std::string> RunDialogs::openFile()
{
    if (filesToOpen.empty()) return std::nullopt;
    std::string file = std::move(filesToOpen.front());
    filesToOpen.pop_front();
    return file;
}

void RunDialogs::showModal(forms::Form& form)
{
    modalWindows.push_back(form.name());
}

} // namespace velmora::session
