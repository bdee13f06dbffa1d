#pragma once

#include <cstdint>

namespace velmora {
class Dialogs;
}

namespace velmora::forms {
class CheckBox;
class Edit;
class ListBox;
class RadioButton;
} // namespace velmora::forms

namespace velmora::serial {
class PortLink;
}

namespace velmora::tx {
class Send;
}

namespace velmora::sending {

// When commands go out without the Enter key, and which command goes next: the command line's
// text, or the next line of a loaded command file.
class SendingModes
{
public:
    struct Controls
    {
        const forms::RadioButton& RBAfterAns;
        const forms::CheckBox& CiklSend;  // a command file starts again from its first line
        const forms::ListBox& OldCmdList; // the loaded command file's lines
        const forms::Edit& MainStrCmd;
    };

    struct Collaborators
    {
        tx::Send& send;
        serial::PortLink& link;
        Dialogs& dialogs;
    };

    SendingModes(Controls controls, Collaborators collaborators)
        : controls_(controls), with_(collaborators)
    {
    }

    // Run after a received packet gave a log line: in the after-answer mode, once nothing more
    // is waiting, sends the next command.
    void AfterAnswerStep();

    std::int32_t LastPeriodSendMs = 0; // ms since midnight when the period timer last sent
    bool AllSentNotice = false;        // governs the end-of-file message
    bool CommandFileMode = false;      // a command file is loaded and listed
    std::int32_t CommandIndex = 0;     // next command-file line to send

private:
    Controls controls_;
    Collaborators with_;
};

} // namespace velmora::sending
