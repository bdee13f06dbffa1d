#pragma once

#include "platform/dialogs.h"

#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace velmora::test {

// Answers the program's dialogs as a scripted user would and remembers what they showed.
// whileOpen runs inside each message box and modal window, where the real event loop would
// keep delivering timer ticks (for example: advance the virtual clock).
class DialogRecorder : public Dialogs
{
public:
    void message(const std::string& text) override;
    Answer askYesNoCancel(const std::string& text) override;
    std::optional<std::string> openFile() override;
    std::optional<std::string> saveFile(const std::string& suggestedName) override;
    void showModal(forms::Form& form) override;
    void report(const std::string& text) override { reports.push_back(text); }

    // Message texts in Windows-1251, in the order shown.
    std::vector<std::string> messages;
    // What was told without a box, in Windows-1251, in order.
    std::vector<std::string> reports;
    // Names of the windows shown modally.
    std::vector<std::string> modalWindows;
    // Questions asked, in Windows-1251, and the replies given to them, used up in order; once
    // they run out the answer is "Нет".
    std::vector<std::string> questions;
    std::deque<Answer> answers;
    // Replies of the open-file dialog, used up in order; cancelled once they run out.
    std::deque<std::optional<std::string>> openFileReplies;
    // The same for the save-file dialog, and the names it was offered.
    std::deque<std::optional<std::string>> saveFileReplies;
    std::vector<std::string> suggestedNames;
    std::function<void()> whileOpen;

private:
    void keepEventsFlowing();

    int depth_ = 0;
};

} // namespace velmora::test
