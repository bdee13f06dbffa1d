#pragma once

#include "macros/cmd_config_file.h"

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace velmora {
class Dialogs;
}

namespace velmora::forms {
class Button;
class ComboBox;
class Edit;
class Label;
class RadioButton;
} // namespace velmora::forms

namespace velmora::tx {
class Send;
}

namespace velmora::macros {

class MacroStore;

// The 48 macro buttons of the current list, the list selector, the name / command facet, and
// the transfers between the store and the panel's controls. Loads and writes the store's file.
class MacroPanel
{
public:
    struct Controls
    {
        std::array<forms::Button*, 48> macroButtons; // Button1..Button48
        std::array<forms::Edit*, 48> macroEdits;     // Edit1..Edit48 of the editor mode
        std::array<forms::Label*, 12> helpLines;     // STH1..STH12
        forms::ComboBox& CBLists;
        forms::Label& STListName;
        forms::Edit& ListNameEDT;
        const forms::RadioButton& RBName; // name facet; RbData is the command facet
        forms::Button& ListInc;
        forms::Button& ListDec;
        const forms::Button& EditAllCmd; // its tag is 1 in the editor mode
        const forms::RadioButton& RBSel; // the OnSelect sending mode
        forms::Edit& MainStrCmd;
        forms::Button& ButtonSend;
    };

    struct Collaborators
    {
        MacroStore& store;
        tx::Send& send;
        Dialogs& dialogs;
    };

    MacroPanel(Controls controls, Collaborators collaborators);

    // Reads "CmdConfig"; a missing, short or damaged file is told and rebuilt with default
    // lists. Ends by showing list 1.
    void LoadCmdConfig();
    // Takes the panel into the current list, then writes all 100 lists to the file. Tells the
    // user when another program's file had to be kept aside first.
    void WriteCmdConfig();
    // Empties the current list in memory.
    void ClrListCmd();
    // Shows list n on the panel in the chosen facet.
    void ReadListCmd(std::int32_t n);
    // Takes the list-name box and the 48 edit boxes into the current list.
    void WriteListCmd();

    void ButtonCmdClick(int k);
    // Macro k's twelve help lines in the help panel; for the mouse over Button k or Edit k,
    // and Edit k taking the focus.
    void ButtonCmdHelp(int k);
    void EditCmdHelp(int k) { ButtonCmdHelp(k); }
    void ShowHelpAsFocus(int k) { ButtonCmdHelp(k); }
    void CBListsClick();
    void CBListsDblClick();
    void STListNameDblClick();
    void ListIncClick();
    void ListDecClick();
    void RBNameClick();
    void RbDataClick();

    // Closing the window with macro edits never saved asks whether to save them. False when
    // the user cancelled: the window stays open. A save that fails throws its runtime error.
    bool SaveChangesBeforeClose();
    // Ended from outside (a desktop logging out, kill), when no one may be there to answer:
    // "CmdConfig" is left as it is, since an edit may be a slip ("Очистить" on the wrong list),
    // and unsaved macro edits are written beside it as "CmdConfig.unsaved" rather than lost (as
    // "CmdConfig.unsaved-2" ... when an earlier one is still there). The name written, or
    // nothing when there were no unsaved edits.
    std::optional<std::string> KeepUnsavedChangesAside();
    // Tells the user of the unsaved lists that ends from outside left beside "CmdConfig" and
    // how to take them back, each once: those written after `toldUpTo` (nanoseconds of their
    // modification time), which becomes the newest one's time.
    void TellUnsavedFromEarlierRun(std::int64_t& toldUpTo);

    std::int32_t CurrentListIndex() const { return CurrentListIndex_; } // the list shown, 1..100
    // The command last picked from a macro button or the command list.
    const std::string& CurrentMacroCommand() const { return CurrentMacroCommand_; }
    // A command picked from the command list counts as the command last picked.
    void commandPicked(const std::string& command) { CurrentMacroCommand_ = command; }
    // The list to show on the panel, shown.
    void showList(std::int32_t n);

    // Whether the command-file view holds the list row (STListName then names the file).
    std::function<bool()> commandFileShown;
    // The lists were written to the file.
    std::function<void()> saved;

private:
    bool nameFacet() const;
    bool editorMode() const;
    void setTypingLimit(std::size_t limit);
    void enableListSteps();
    // Lists that could not be read when they were needed, told now.
    void tellReadFailures();
    // The unsaved lists not told of yet, newest first (see TellUnsavedFromEarlierRun).
    std::vector<std::string> unsavedCopiesToTell(std::int64_t& toldUpTo) const;

    Controls controls_;
    Collaborators with_;
    CmdConfigFile file_;
    std::int32_t CurrentListIndex_ = 1;
    std::string CurrentMacroCommand_;
};

} // namespace velmora::macros
