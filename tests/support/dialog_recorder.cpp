/*
 * Implements the scripted dialogs. Each one records what it showed and takes its reply from the
 * front of its queue; an empty queue gives No, or a cancelled file dialog. Message boxes,
 * questions and modal windows also run the test's whileOpen hook while they are open.
 */
#include "tests/support/dialog_recorder.h"

#include "forms/form.h"

namespace velmora::test {

void DialogRecorder::keepEventsFlowing()
{
    // Boxes opened from inside an open box do not replay the script again.
    if (!whileOpen || depth_ > 0) return;
    // The depth stays raised while the hook runs, so a box opened from inside the hook returns
    // without running it again.
    ++depth_;
    whileOpen();
    --depth_;
}

void DialogRecorder::message(const std::string& text)
{
    messages.push_back(text);
    keepEventsFlowing();
}

Dialogs::Answer DialogRecorder::askYesNoCancel(const std::string& text)
{
    questions.push_back(text);
    keepEventsFlowing();
    if (answers.empty()) return Answer::No;
    const Answer answer = answers.front();
    answers.pop_front();
    return answer;
}

std::optional<std::string> DialogRecorder::openFile()
{
    if (openFileReplies.empty()) return std::nullopt;
    auto reply = openFileReplies.front();
    openFileReplies.pop_front();
    return reply;
}

std::optional<std::string> DialogRecorder::saveFile(const std::string& suggestedName)
{
    suggestedNames.push_back(suggestedName);
    if (saveFileReplies.empty()) return std::nullopt;
    auto reply = saveFileReplies.front();
    saveFileReplies.pop_front();
    return reply;
}

void DialogRecorder::showModal(forms::Form& form)
{
    modalWindows.push_back(form.name());
    form.setVisible(true);
    // The window is activated through its event boundary before the hook runs, as a shown window
    // is. It is hidden again once the hook returns.
    if (form.onActivate) form.boundary().run(form.onActivate);
    keepEventsFlowing();
    form.setVisible(false);
}

} // namespace velmora::test
