#pragma once

#include <array>

namespace velmora::forms {
class Edit;
class Form;
class Label;
} // namespace velmora::forms

namespace velmora::macros {

class MacroEditor;
class MacroPanel;
class MacroStore;

// The macro help editor's behaviour: one macro's name, command and twelve help lines. Name and
// command go into the store as they are typed; the help lines are mirrored in the help panel's
// lines, from which the editor mode takes them when the dialog has closed. There is no cancel.
class HelpEditor
{
public:
    struct Controls
    {
        forms::Form& FormEditHelpCmd;
        forms::Edit& CmdName;
        forms::Edit& CmdData;
        std::array<forms::Edit*, 12> helpBoxes;  // the dialog's Edit1..Edit12
        std::array<forms::Label*, 12> helpLines; // the main window's STH1..STH12
    };

    struct Collaborators
    {
        MacroStore& store;
        const MacroPanel& panel;   // the current list
        const MacroEditor& editor; // the edited macro
    };

    // Records the window's and the boxes' widths at creation and wires the dialog's handlers.
    HelpEditor(Controls controls, Collaborators collaborators);

    // Each time the dialog opens: the macro's texts into the boxes, the focus to CmdName.
    void FormActivate();
    void CmdNameChange();
    void CmdDataChange();
    void EditChange(int j);
    // Enter moves on (closing the dialog from Edit12); Backspace in an empty box moves back.
    void CmdNameKeyPress(char& key);
    void CmdDataKeyPress(char& key);
    void EditKeyPress(int j, char& key);
    // The boxes follow the window's width.
    void FormCanResize();

private:
    forms::Edit& helpBox(int j) const
    {
        return *controls_.helpBoxes[static_cast<std::size_t>(j - 1)];
    }

    Controls controls_;
    Collaborators with_;
    int formWidth_;
    int helpBoxWidth_;
    int nameWidth_;
    int commandWidth_;
};

} // namespace velmora::macros
