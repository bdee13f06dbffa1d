#pragma once

#include "platform/dialogs.h"

namespace velmora::app {

// The program's dialogs, which know when it is ending. Asked to end from outside while a modal
// window is open, the program runs its shutdown sequence at once; when that window's loop then
// returns, the code after it runs on. From then on no box opens: what it would tell goes where
// an end's messages go (standard error), a question is answered as its cancel button would, and
// no file or window is offered.
class DialogsUntilEnd : public Dialogs
{
public:
    explicit DialogsUntilEnd(Dialogs& dialogs) : dialogs_(dialogs) {}

    // The program is ending: no box opens from now on.
    void ending() { ending_ = true; }

    void message(const std::string& text) override
    {
        if (ending_)
            dialogs_.report(text);
        else
            dialogs_.message(text);
    }
    Answer askYesNoCancel(const std::string& text) override
    {
        return ending_ ? Answer::Cancel : dialogs_.askYesNoCancel(text);
    }
    std::optional<std::string> openFile() override
    {
        if (ending_) return std::nullopt;
        return dialogs_.openFile();
    }
    void showModal(forms::Form& form) override
    {
        if (!ending_) dialogs_.showModal(form);
    }
    void report(const std::string& text) override { dialogs_.report(text); }

private:
    Dialogs& dialogs_;
    bool ending_ = false;
};

} // namespace velmora::app
