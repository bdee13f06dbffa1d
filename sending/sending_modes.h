#pragma once

#include "forms/timer.h"
#include "sending/command_list.h"

#include <cstdint>
#include <functional>
#include <string>

namespace velmora {
class Clock;
class Dialogs;
} // namespace velmora

namespace velmora::forms {
class Button;
class CheckBox;
class ComboBox;
class Edit;
class Label;
class ListBox;
class RadioButton;
} // namespace velmora::forms

namespace velmora::serial {
class PortLink;
}

namespace velmora::tx {
class CommandHistory;
class Send;
} // namespace velmora::tx

namespace velmora::sending {

// When commands go out without the Enter key, and which command goes next: the command line's
// text, or the next line of a loaded command file. Four modes: Manual, OnSelect (a clicked
// line goes out at once), AfterAnswer (each answer sends the next command) and Period (the
// period timer sends one command per period).
class SendingModes
{
public:
    struct Controls
    {
        // The mode buttons and the period.
        const forms::RadioButton& RBManual;
        const forms::RadioButton& RBSel;
        const forms::RadioButton& RBAfterAns;
        const forms::RadioButton& RBPeriod;
        const forms::Edit& PeriodTX;
        forms::Timer& TimerPeriod;
        forms::CheckBox& CiklSend; // a command file starts again from its first line
        // The command-file view.
        forms::Button& ButtonReadFile; // loads a file, or goes back to the macro panel
        forms::ListBox& OldCmdList;    // the loaded command file's lines
        forms::Label& STListName;      // the file's name while one is loaded
        forms::Button& SendStart;
        // The macro panel's controls that make room for the command list.
        forms::ComboBox& CBLists;
        forms::Button& EditAllCmd;
        forms::RadioButton& RBName;
        forms::RadioButton& RbData;
        forms::Edit& MainStrCmd;
    };

    struct Collaborators
    {
        tx::Send& send;
        tx::CommandHistory& history;
        serial::PortLink& link;
        Clock& clock;
        Dialogs& dialogs;
    };

    SendingModes(Controls controls, Collaborators collaborators)
        : controls_(controls), with_(collaborators)
    {
    }

    // --- the mode buttons (also run when start-up restores the stored mode) ---
    void RBManualClick();
    void RBSelClick();
    void RBAfterAnsClick();
    void RBPeriodClick();
    // Only digits and Backspace reach the period field.
    void PeriodTXKeyPress(char& key);

    // --- the period timer ---
    void TimerPeriodTimer();
    // When a tick can next send: never while the Period mode is off, the port is closed, the
    // period field holds no number or a frame is still leaving; otherwise when the period has
    // run out.
    forms::Timer::Wake periodWake();

    // Run after a received packet gave a log line: in the after-answer mode, once nothing more
    // is waiting, sends the next command.
    void AfterAnswerStep();

    // True while a reconnection's pause is on: a device that has just come back is starting,
    // and neither an answer nor the period sends anything to it meanwhile.
    std::function<bool()> reconnectPausing;
    // The pause is ending. The answers that came during it count as one, answered now when
    // answerNow is set; otherwise the send on connection stands in for it (its purge clears
    // what arrived), or a packet still being collected answers in its turn.
    void reconnectPauseEnding(bool answerNow);

    // --- command files ---
    // Loads a command file into the command list, or goes back to the macro panel.
    void ButtonReadFileClick();
    void SendStartClick();
    // Sends the next line of the command file (Manual, AfterAnswer) or starts the period timer
    // (Period). Also the send-on-connect step's way of starting a file.
    void StartSendCommands();
    // A line of the command list picked: sent at once (OnSelect) or put into the command line.
    void OldCmdListClick();

    // What the command list holds now.
    CommandList commandList() const { return commandList_; }
    bool CommandFileMode() const { return commandList_ == CommandList::CommandFile; }
    bool ListShowsHistory() const { return commandList_ == CommandList::History; }

    // A command picked from the command list; the macro panel keeps it as the command last
    // picked.
    std::function<void(const std::string& command)> commandPicked;

    // The next command-file line to send, from 0.
    std::int32_t CommandIndex() const { return CommandIndex_; }

private:
    // Enables the lists and buttons as the chosen mode allows.
    void enableForMode(bool commandListUsable, bool sendStartUsable, bool cyclicUsable);
    void loadCommandFile();
    void backToMacroPanel();
    std::int32_t commandCount() const;
    // Sends line CommandIndex of the command list and moves the index on.
    void sendNextCommand();
    // An empty line sends nothing, so no answer would ever come to move an after-answer chain
    // on: the chain moves past empty lines to the next command.
    void skipEmptyLines();
    bool pausing() const { return reconnectPausing && reconnectPausing(); }
    // In the after-answer mode with nothing more waiting: an answer is to be acted on.
    bool answerDue();
    // Sends what follows an answer: the command line, or the command file's next line.
    void answer();

    Controls controls_;
    Collaborators with_;
    CommandList commandList_ = CommandList::HistoryAsLoaded;
    std::int32_t CommandIndex_ = 0;
    std::int32_t LastPeriodSendMs_ = 0; // day-clock ms when the period timer last sent
    // Set by every tick of the period timer and cleared by the Period mode's end-of-file
    // notice; a record of whether the period timer has ticked since that notice.
    bool AllSentNotice_ = false;
    std::string macroListName_; // what STListName showed before a file was loaded
    bool answeredDuringPause_ = false;
};

} // namespace velmora::sending
