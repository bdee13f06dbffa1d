#include "sending/sending_modes.h"

#include "forms/edit.h"
#include "forms/list_box.h"
#include "forms/simple_controls.h"
#include "forms/toggles.h"
#include "platform/dialogs.h"
#include "sending/texts.h"
#include "serial/port_link.h"
#include "tx/command_history.h"
#include "tx/send.h"

#include <utility>

namespace velmora::sending {

void SendingModes::enableForMode(bool commandListUsable, bool sendStartUsable, bool cyclicUsable)
{
    controls_.OldCmdList.setEnabled(commandListUsable);
    controls_.SendStart.setEnabled(sendStartUsable);
    controls_.CiklSend.setEnabled(cyclicUsable);
}

void SendingModes::RBManualClick()
{
    enableForMode(true, true, false);
}

void SendingModes::RBSelClick()
{
    enableForMode(true, false, false);
}

void SendingModes::RBAfterAnsClick()
{
    enableForMode(!ListShowsHistory(), true, true);
}

void SendingModes::RBPeriodClick()
{
    enableForMode(!ListShowsHistory(), true, true);
    // Once chosen, the period timer keeps ticking in every mode; its ticks only send while
    // this mode is the one checked.
    controls_.TimerPeriod.setEnabled(true);
}

void SendingModes::PeriodTXKeyPress(char& key)
{
    const bool digit = key >= '0' && key <= '9';
    if (!digit && key != kBackspace) key = 0;
}

std::int32_t SendingModes::commandCount() const
{
    return static_cast<std::int32_t>(controls_.OldCmdList.items().size());
}

void SendingModes::sendNextCommand()
{
    // While a frame is still leaving the line stays where it is: it goes out next, not lost.
    if (with_.send.SendBusy()) return;
    // A copy: the send may open a modal window, in which the list could change.
    const std::string command =
        controls_.OldCmdList.items().at(static_cast<std::size_t>(CommandIndex_));
    with_.send.SendPortData(command);
    ++CommandIndex_;
}

void SendingModes::AfterAnswerStep()
{
    // An answer that comes while our frame is still leaving (an echo, a device that talks while
    // it is sent to) sends nothing: frames never stack.
    if (!answerDue() || with_.send.SendBusy()) return;
    if (pausing()) {
        answeredDuringPause_ = true;
        return;
    }
    answer();
}

bool SendingModes::answerDue()
{
    // An answer is acted on only when nothing more is waiting. The mode is asked first: the
    // port is not, after every packet, when no answer is awaited.
    if (!controls_.RBAfterAns.checked()) return false;
    return !with_.link.isOpen() || with_.link.bytesWaiting() == 0;
}

void SendingModes::answer()
{
    if (!CommandFileMode()) {
        with_.send.SendPortData(controls_.MainStrCmd.text());
        return;
    }
    skipEmptyLines();
    if (CommandIndex_ == commandCount()) {
        // Back to the first line before the notice opens: an answer that arrives while it is
        // open then sends that line, instead of finding the end again and opening a second
        // notice on top of the first.
        CommandIndex_ = 0;
        if (!controls_.CiklSend.checked()) {
            // The end of the file is told every time, whether or not the period timer has
            // ever ticked: what the user is told should not hang on an earlier mode.
            with_.dialogs.message(kAllCommandsSent);
            return;
        }
    }
    skipEmptyLines();
    if (CommandIndex_ < commandCount()) sendNextCommand();
}

void SendingModes::reconnectPauseEnding(bool answerNow)
{
    const bool answered = std::exchange(answeredDuringPause_, false);
    if (answered && answerNow && answerDue()) answer();
}

void SendingModes::skipEmptyLines()
{
    const auto& lines = controls_.OldCmdList.items();
    while (CommandIndex_ < commandCount() && lines[static_cast<std::size_t>(CommandIndex_)].empty())
        ++CommandIndex_;
}

} // namespace velmora::sending
