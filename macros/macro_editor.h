#pragma once

#include <array>
#include <cstdint>

namespace velmora {
class Dialogs;
}

namespace velmora::log {
class StatusLine;
}

namespace velmora::forms {
class Button;
class ComboBox;
class Edit;
class Form;
class Label;
class RadioButton;
} // namespace velmora::forms

namespace velmora::macros {

class MacroPanel;
class MacroStore;

// The editor mode: the macro panel's buttons give way to edit boxes for the current list's
// names or commands, its name becomes editable, and the list can be cleared, saved and stepped
// through. What is typed goes into the store at once; the file is written on leaving the mode
// and by "Сохранить".
class MacroEditor
{
public:
    struct Controls
    {
        forms::Button& EditAllCmd; // its tag holds EditorMode
        forms::ComboBox& CBLists;
        forms::Label& STListName;
        forms::Edit& ListNameEDT;
        forms::Button& DelList;
        forms::Button& SaveF;
        forms::Button& ListInc;
        forms::Button& ListDec;
        forms::Label& StaticText1; // the instruction line shown in place of the status line
        forms::Button& OldCommandsBT;
        forms::Button& ButtonReadFile;
        std::array<forms::Button*, 48> macroButtons;
        std::array<forms::Edit*, 48> macroEdits;
        std::array<forms::Label*, 12> helpLines; // carry the help lines to and from the dialog
        const forms::RadioButton& RBName;
        const forms::RadioButton& RbData;
        forms::Form& FormEditHelpCmd; // the macro help editor, shown modally
    };

    struct Collaborators
    {
        MacroStore& store;
        MacroPanel& panel;
        Dialogs& dialogs;
        log::StatusLine& status; // gives way to the editor's instructions
    };

    MacroEditor(Controls controls, Collaborators collaborators)
        : controls_(controls), with_(collaborators)
    {
    }

    // Enters the editor mode, or leaves it and writes the store to its file.
    void EditAllCmdClick();
    // Edit k's text changed: macro k's name or command follows it.
    void SaveEditTextCmd(int k);
    // A double click on Edit k: the help editor for macro k, modally.
    void ShowWindowEdtHelp(int k);
    void DelListClick();
    void SaveFClick();

    bool EditorMode() const;

    // What the user typed and sees goes into the store now, where it otherwise would only when
    // the help editor closes or the editor mode is left: the list's name in its box, and the
    // help lines of a help editor still open. A close then asks about them, and an end from
    // outside keeps them aside.
    void takeTypedEdits();

    // The macro last edited or opened in the help editor, 1..48.
    std::int32_t EditedMacroIndex() const { return EditedMacroIndex_; }

private:
    void enter();
    void leave();
    // Macro k's help lines from the help panel's lines, which mirror the help editor's boxes.
    void takeHelpLines(int k);

    Controls controls_;
    Collaborators with_;
    std::int32_t EditedMacroIndex_ = 0;
};

} // namespace velmora::macros
