/*
 * Wires the help dialog's boxes to the macro store and to the main window's help lines, and moves
 * the focus between boxes on Enter and Backspace. The constructor records the design widths that
 * FormCanResize adds the window's growth to, and hooks each box's handlers by index. FormActivate
 * fills the boxes each time the dialog opens; after that, each change handler writes its box back
 * at once: the name and command into the store, the help lines into the STH labels.
 */
#include "macros/help_editor.h"

#include "forms/edit.h"
#include "forms/form.h"
#include "forms/simple_controls.h"
#include "macros/macro_editor.h"
#include "macros/macro_panel.h"
#include "macros/macro_store.h"

#include <string>

namespace velmora::macros {

namespace {
constexpr char kEnter = 13;
constexpr char kBackspace = 8;
} // namespace

HelpEditor::HelpEditor(Controls controls, Collaborators collaborators)
    : controls_(controls), with_(collaborators), formWidth_(controls.FormEditHelpCmd.width()),
      helpBoxWidth_(helpBox(1).width()), nameWidth_(controls.CmdName.width()),
      commandWidth_(controls.CmdData.width())
{
    auto& c = controls_;
    c.FormEditHelpCmd.onActivate = [this] { FormActivate(); };
    c.FormEditHelpCmd.onResize = [this] { FormCanResize(); };
    c.CmdName.onChange = [this] { CmdNameChange(); };
    c.CmdData.onChange = [this] { CmdDataChange(); };
    c.CmdName.onKeyPress = [this](char& key) { CmdNameKeyPress(key); };
    c.CmdData.onKeyPress = [this](char& key) { CmdDataKeyPress(key); };
    for (int j = 1; j <= kHelpLineCount; ++j) {
        // Each help box's tag is set to its line number, 1..12.
        helpBox(j).setTag(j);
        helpBox(j).onChange = [this, j] { EditChange(j); };
        helpBox(j).onKeyPress = [this, j](char& key) { EditKeyPress(j, key); };
    }
}

void HelpEditor::FormActivate()
{
    const std::int32_t n = with_.panel.CurrentListIndex();
    const std::int32_t k = with_.editor.EditedMacroIndex();
    // Each box's change handler writes its text back into the store: hand it copies.
    controls_.CmdName.setText(std::string(with_.store.GetMacroName(n, k)));
    controls_.CmdData.setText(std::string(with_.store.GetMacroCommand(n, k)));
    for (int j = 1; j <= kHelpLineCount; ++j)
        helpBox(j).setText(controls_.helpLines[static_cast<std::size_t>(j - 1)]->caption());
    controls_.CmdName.setFocus();
}

void HelpEditor::CmdNameChange()
{
    with_.store.SetMacroName(with_.panel.CurrentListIndex(), with_.editor.EditedMacroIndex(),
                             controls_.CmdName.text());
}

void HelpEditor::CmdDataChange()
{
    with_.store.SetMacroCommand(with_.panel.CurrentListIndex(), with_.editor.EditedMacroIndex(),
                                controls_.CmdData.text());
}

void HelpEditor::EditChange(int j)
{
    controls_.helpLines[static_cast<std::size_t>(j - 1)]->setCaption(helpBox(j).text());
}

void HelpEditor::CmdNameKeyPress(char& key)
{
    if (key != kEnter) return;
    // Setting key to 0 swallows Enter, so the box itself does not act on it.
    key = 0;
    controls_.CmdData.setFocus();
}

void HelpEditor::CmdDataKeyPress(char& key)
{
    if (key == kEnter) {
        key = 0;
        helpBox(1).setFocus();
    } else if (key == kBackspace && controls_.CmdData.text().empty()) {
        controls_.CmdName.setFocus();
    }
}

void HelpEditor::EditKeyPress(int j, char& key)
{
    if (key == kEnter) {
        key = 0;
        if (j < kHelpLineCount)
            helpBox(j + 1).setFocus();
        else
            controls_.FormEditHelpCmd.setVisible(false); // closes the dialog
    } else if (key == kBackspace && helpBox(j).text().empty()) {
        if (j > 1)
            helpBox(j - 1).setFocus();
        else
            controls_.CmdData.setFocus();
    }
}

void HelpEditor::FormCanResize()
{
    // grown is the window's widening since creation; e.g. a form made 400 wide and now 520 gives
    // 120, added to each box's recorded width.
    const int grown = controls_.FormEditHelpCmd.width() - formWidth_;
    controls_.CmdName.setWidth(nameWidth_ + grown);
    controls_.CmdData.setWidth(commandWidth_ + grown);
    for (int j = 1; j <= kHelpLineCount; ++j)
        helpBox(j).setWidth(helpBoxWidth_ + grown);
}

} // namespace velmora::macros
