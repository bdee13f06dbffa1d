#pragma once

#include "platform/dialogs.h"

#include <deque>
#include <optional>
#include <string>
#include <vector>

namespace velmora::session {

// The dialogs of a run without a window: nothing waits for an answer. Each message is kept (the
// run decides what it means: the end of a command file, a file that could not be read), a
// question is answered "Нет", the open-file dialog picks the files the run asked for in turn,
// and a window a send would show (no port open) is noted. A report goes to the run's own sink.
class RunDialogs : public Dialogs
{
public:
    void message(const std::string& text) override { messages.push_back(text); }
    Answer askYesNoCancel(const std::string&) override { return Answer::No; }
    std::optional<std::string> openFile() override;
    void showModal(forms::Form& form) override;
    void report(const std::string& text) override { messages.push_back(text); }

    // Windows-1251, in the order shown, until the run takes them.
    std::vector<std::string> messages;
    std::deque<std::string> filesToOpen;
    // The windows that would have been shown, by name.
    std::vector<std::string> modalWindows;
};

} // namespace velmora::session
