#include "sending/sending_modes.h"

#include "forms/edit.h"
#include "forms/list_box.h"
#include "forms/toggles.h"
#include "platform/dialogs.h"
#include "sending/texts.h"
#include "serial/port_link.h"
#include "tx/send.h"

namespace velmora::sending {

void SendingModes::AfterAnswerStep()
{
    // An answer is acted on only when nothing more is waiting.
    const std::size_t waiting = with_.link.isOpen() ? with_.link.bytesWaiting() : 0;
    if (!controls_.RBAfterAns.checked() || waiting != 0) return;

    if (!CommandFileMode) {
        with_.send.SendPortData(controls_.MainStrCmd.text());
        return;
    }
    const std::vector<std::string>& commands = controls_.OldCmdList.items();
    const auto lines = static_cast<std::int32_t>(commands.size());
    bool mayRepeat = true;
    if (CommandIndex == lines) {
        // Back to the first line before the notice opens: an answer that arrives while it is
        // open then sends that line, instead of finding the end again and opening a second
        // notice on top of the first.
        CommandIndex = 0;
        if (!controls_.CiklSend.checked()) {
            mayRepeat = false;
            if (!AllSentNotice) with_.dialogs.message(kAllCommandsSent);
        }
    }
    if (mayRepeat && CommandIndex < lines) {
        const std::string command = commands[static_cast<std::size_t>(CommandIndex)];
        with_.send.SendPortData(command);
        ++CommandIndex;
    }
}

} // namespace velmora::sending
