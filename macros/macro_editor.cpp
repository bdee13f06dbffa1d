/*
 * Switches the macro panel between its buttons and its edit boxes, and carries what is typed into
 * the store. The button's tag is the mode flag that EditorMode, enter and leave go through.
 * Leaving stores the list name, writes the boxes back, reloads the buttons and writes the file.
 * The help editor runs modally in between, and its help lines come back from the shared STH labels
 * once it closes.
 */
#include "macros/macro_editor.h"

#include "log/status_line.h"

#include "forms/combo_box.h"
#include "forms/edit.h"
#include "forms/form.h"
#include "forms/simple_controls.h"
#include "forms/toggles.h"
#include "macros/macro_panel.h"
#include "macros/macro_store.h"
#include "macros/texts.h"
#include "platform/dialogs.h"

namespace velmora::macros {

namespace {

// Enables a button again when the operation it started ends, however it ends.
class DisabledWhileRunning
{
public:
    // The button stays disabled for the guard's lifetime, and the destructor enables it again even
    // when the guarded call throws.
    explicit DisabledWhileRunning(forms::Button& button) : button_(button)
    {
        button_.setEnabled(false);
    }
    ~DisabledWhileRunning() { button_.setEnabled(true); }
    DisabledWhileRunning(const DisabledWhileRunning&) = delete;
    DisabledWhileRunning& operator=(const DisabledWhileRunning&) = delete;

private:
    forms::Button& button_;
};

} // namespace

bool MacroEditor::EditorMode() const
{
    return controls_.EditAllCmd.tag() != 0;
}

void MacroEditor::EditAllCmdClick()
{
    if (EditorMode())
        leave();
    else
        enter();
}

void MacroEditor::enter()
{
    auto& c = controls_;
    c.EditAllCmd.setTag(1);
    c.EditAllCmd.setCaption(backCaption());

    c.CBLists.setVisible(false);
    for (forms::Control* shown : std::initializer_list<forms::Control*>{
             &c.ListNameEDT, &c.DelList, &c.ListInc, &c.ListDec, &c.SaveF, &c.StaticText1}) {
        shown->setVisible(true);
    }
    with_.status.setShown(false);
    c.OldCommandsBT.setVisible(false);
    c.ButtonReadFile.setVisible(false);

    // The boxes are filled from the store before they are shown, so they open on the current
    // list's texts.
    with_.panel.ReadListCmd(with_.panel.CurrentListIndex());

    for (forms::Button* button : c.macroButtons)
        button->setVisible(false);
    for (forms::Edit* edit : c.macroEdits)
        edit->setVisible(true);

    c.ListNameEDT.setText(with_.store.ListName(with_.panel.CurrentListIndex()));
}

void MacroEditor::leave()
{
    auto& c = controls_;
    const std::int32_t n = with_.panel.CurrentListIndex();
    c.EditAllCmd.setTag(0);
    c.EditAllCmd.setCaption(editorCaption());

    // The typed name is stored before its box is hidden, and STListName then takes its caption
    // from the store.
    with_.store.SetListName(n, c.ListNameEDT.text());
    c.ListNameEDT.setVisible(false);

    c.STListName.setCaption(with_.store.ListName(n));
    c.STListName.setVisible(false);
    c.CBLists.setVisible(true);

    c.DelList.setVisible(false);
    c.ListInc.setVisible(false);
    c.ListDec.setVisible(false);
    with_.status.setShown(true);
    c.SaveF.setVisible(false);
    c.StaticText1.setVisible(false);
    c.ButtonReadFile.setVisible(true);

    // The boxes are written back before the buttons are reloaded from the store, so the buttons
    // show the last edits.
    with_.panel.WriteListCmd();
    with_.panel.ReadListCmd(n);

    for (forms::Button* button : c.macroButtons)
        button->setVisible(true);
    for (forms::Edit* edit : c.macroEdits)
        edit->setVisible(false);

    with_.panel.WriteCmdConfig();
}

void MacroEditor::SaveEditTextCmd(int k)
{
    EditedMacroIndex_ = k;
    const std::string& text = controls_.macroEdits[static_cast<std::size_t>(k - 1)]->text();
    const std::int32_t n = with_.panel.CurrentListIndex();
    // Which field an edit box feeds depends on the name/command choice at the moment of the
    // change.
    if (controls_.RBName.checked()) with_.store.SetMacroName(n, k, text);
    if (controls_.RbData.checked()) with_.store.SetMacroCommand(n, k, text);
}

void MacroEditor::ShowWindowEdtHelp(int k)
{
    forms::Edit& edit = *controls_.macroEdits[static_cast<std::size_t>(k - 1)];
    EditedMacroIndex_ = k;
    edit.setColor(forms::colors::kLime);
    // The boxes go into the store before the modal dialog opens, because its FormActivate reads
    // the macro's name and command from the store.
    with_.panel.WriteListCmd();

    with_.dialogs.showModal(controls_.FormEditHelpCmd);

    with_.panel.ReadListCmd(with_.panel.CurrentListIndex());
    // The list is reloaded because the dialog may have changed the name and command in the store;
    // the help lines are then copied from the labels.
    takeHelpLines(k);
    edit.setColor(forms::colors::kWindow);
}

void MacroEditor::takeHelpLines(int k)
{
    const std::int32_t n = with_.panel.CurrentListIndex();
    for (int j = 1; j <= kHelpLineCount; ++j) {
        with_.store.SetMacroHelp(n, k, j,
                                 controls_.helpLines[static_cast<std::size_t>(j - 1)]->caption());
    }
}

void MacroEditor::takeTypedEdits()
{
    if (!EditorMode()) return;
    with_.panel.WriteListCmd();
    if (controls_.FormEditHelpCmd.visible() && EditedMacroIndex_ > 0)
        takeHelpLines(EditedMacroIndex_);
}

void MacroEditor::DelListClick()
{
    with_.panel.ClrListCmd();
    with_.panel.ReadListCmd(with_.panel.CurrentListIndex());
}

void MacroEditor::SaveFClick()
{
    DisabledWhileRunning busy(controls_.SaveF);
    with_.panel.WriteCmdConfig();
}

} // namespace velmora::macros
