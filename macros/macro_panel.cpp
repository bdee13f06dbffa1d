/*
 * Drives the macro panel: lists of macros held in MacroStore, shown one list at a time on the
 * buttons and edit boxes, and saved through CmdConfigFile. CurrentListIndex_ is the list on
 * screen. ReadListCmd copies that list from the store into the controls, and WriteListCmd copies
 * the edit boxes back. Read failures the store collects are taken and told after each read of a
 * list and after each save. On close, unsaved edits are either asked about or written aside to
 * numbered copies, which a later run reports.
 */
#include "macros/macro_panel.h"

#include "forms/combo_box.h"
#include "forms/edit.h"
#include "forms/simple_controls.h"
#include "forms/toggles.h"
#include "macros/macro_store.h"
#include "macros/texts.h"
#include "platform/dialogs.h"
#include "platform/runtime_error.h"
#include "platform/state_file.h"
#include "text/fill.h"
#include "tx/send.h"

#include <algorithm>
#include <filesystem>
#include <vector>

namespace velmora::macros {

namespace {

// Typing limits for the edit boxes, switched with the name/command choice: 50 characters for
// names, 250 for commands.
constexpr std::size_t kNameTypingLimit = 50;
constexpr std::size_t kCommandTypingLimit = 250;

// Works on a copy of the control's font, so only the bold flag changes.
void setBold(forms::Control& control, bool bold)
{
    forms::Font font = control.font();
    font.bold = bold;
    control.setFont(font);
}

// List numbers as a reader takes them in: "2, 5-9, 12".
std::string listNumbers(const std::vector<MacroStore::ReadFailure>& failures)
{
    std::vector<int> numbers;
    for (const MacroStore::ReadFailure& failure : failures)
        numbers.push_back(failure.list);
    std::sort(numbers.begin(), numbers.end());
    std::string text;
    // Each pass takes one run of consecutive numbers; e.g. 2, 5, 6, 7, 9 gives "2, 5-7, 9", and a
    // lone number gets no dash.
    for (std::size_t i = 0; i < numbers.size();) {
        std::size_t last = i;
        while (last + 1 < numbers.size() && numbers[last + 1] == numbers[last] + 1)
            ++last;
        if (!text.empty()) text += ", ";
        text += std::to_string(numbers[i]);
        if (last > i) (text += '-') += std::to_string(numbers[last]);
        i = last + 1;
    }
    return text;
}

} // namespace

MacroPanel::MacroPanel(Controls controls, Collaborators collaborators)
    : controls_(controls), with_(collaborators), file_(collaborators.store)
{
}

bool MacroPanel::nameFacet() const
{
    return controls_.RBName.checked();
}

bool MacroPanel::editorMode() const
{
    return controls_.EditAllCmd.tag() != 0;
}

void MacroPanel::LoadCmdConfig()
{
    if (!file_.read()) {
        with_.dialogs.message(configProblem());
        // A failed load replaces the store with defaults and writes them at once; CmdConfigFile
        // keeps a damaged or foreign file aside before writing over it.
        with_.store.setDefaults();
        // The rebuild's own failures to read are the damage just told.
        (void)with_.store.takeFailuresToTell();
        if (const std::string kept = file_.write(); !kept.empty())
            with_.dialogs.message(text::fill(kOtherFileKept, {file_.name(), kept}));
    }
    CurrentListIndex_ = 1;
    ReadListCmd(CurrentListIndex_);
}

void MacroPanel::showList(std::int32_t n)
{
    CurrentListIndex_ = n;
    ReadListCmd(CurrentListIndex_);
}

void MacroPanel::WriteCmdConfig()
{
    WriteListCmd();
    const std::string otherKeptAs = file_.write();
    // saved is an optional callback, called only when it is set and the write has returned.
    if (saved) saved();
    // Lists read for the save itself that could not be: they were saved empty.
    const std::vector<MacroStore::ReadFailure> unread = with_.store.takeFailuresToTell();
    if (otherKeptAs.empty() && unread.empty()) return;
    std::string message;
    if (!otherKeptAs.empty()) message = text::fill(kOtherFileKept, {file_.name(), otherKeptAs});
    if (!unread.empty()) {
        if (!message.empty()) message += '\n';
        // When another program's file was kept, the lists are reported as saved empty; otherwise
        // the message also names the file they could not be read from.
        message += otherKeptAs.empty()
                       ? text::fill(kListsUnreadableAtSave, {listNumbers(unread), file_.name()})
                       : text::fill(kListsSavedEmpty, {listNumbers(unread)});
    }
    with_.dialogs.message(message);
}

void MacroPanel::tellReadFailures()
{
    for (const MacroStore::ReadFailure& failure : with_.store.takeFailuresToTell()) {
        const std::string name(with_.store.ListName(failure.list));
        // fileChanged decides whether a list is reported as changed on disk since loading or as
        // unreadable; each failure gets its own message box.
        with_.dialogs.message(text::fill(failure.fileChanged ? kListChangedOnDisk : kListUnreadable,
                                         {name, file_.name()}));
    }
}

void MacroPanel::ClrListCmd()
{
    with_.store.clearList(CurrentListIndex_);
}

void MacroPanel::ReadListCmd(std::int32_t n)
{
    const MacroStore& store = with_.store;
    const bool names = nameFacet();
    for (int k = 1; k <= kMacroCount; ++k) {
        forms::Button& button = *controls_.macroButtons[static_cast<std::size_t>(k - 1)];
        forms::Edit& edit = *controls_.macroEdits[static_cast<std::size_t>(k - 1)];
        // The name/command choice decides what the buttons and boxes show; the other field becomes
        // their hint, and names are shown bold.
        const std::string_view shown =
            names ? store.GetMacroName(n, k) : store.GetMacroCommand(n, k);
        const std::string_view hint =
            names ? store.GetMacroCommand(n, k) : store.GetMacroName(n, k);
        setBold(button, names);
        setBold(edit, names);
        button.setCaption(shown);
        // The edit box's change handler writes the text back into the store: copy it first.
        edit.setText(std::string(shown));
        button.setHint(hint);
        edit.setHint(hint);
    }

    // An unnamed list is named in the store before its name is shown.
    with_.store.nameUnnamedList(n);
    const std::string listName(store.ListName(n));
    controls_.STListName.setCaption(listName);
    controls_.ListNameEDT.setText(listName);

    // The combo box is refilled with every list's name on each read, so a renamed list shows its
    // new name; e.g. showing list 7 selects item 6.
    std::vector<std::string> names100;
    names100.reserve(kListCount);
    for (int list = 1; list <= kListCount; ++list)
        names100.emplace_back(store.ListName(list));
    controls_.CBLists.setItems(std::move(names100));
    controls_.CBLists.setItemIndex(n - 1);
    // Lists read on demand during this call may have failed, so failures are told last, once the
    // panel shows what it could.
    tellReadFailures();
}

void MacroPanel::WriteListCmd()
{
    MacroStore& store = with_.store;
    // Only the field chosen by the radio buttons is written, so the other field of each macro
    // keeps its stored value.
    store.SetListName(CurrentListIndex_, controls_.ListNameEDT.text());
    const bool names = nameFacet();
    for (int k = 1; k <= kMacroCount; ++k) {
        const std::string& text = controls_.macroEdits[static_cast<std::size_t>(k - 1)]->text();
        if (names)
            store.SetMacroName(CurrentListIndex_, k, text);
        else
            store.SetMacroCommand(CurrentListIndex_, k, text);
    }
}

void MacroPanel::ButtonCmdClick(int k)
{
    CurrentMacroCommand_ = with_.store.GetMacroCommand(CurrentListIndex_, k);
    // With RBSel checked the command is sent at once and the focus moves to the send button;
    // otherwise the command is put in the command line to be edited.
    if (controls_.RBSel.checked()) {
        with_.send.SendPortData(CurrentMacroCommand_);
        controls_.ButtonSend.setFocus();
    } else {
        controls_.MainStrCmd.setText(CurrentMacroCommand_);
        controls_.MainStrCmd.setFocus();
    }
}

void MacroPanel::ButtonCmdHelp(int k)
{
    for (int j = 1; j <= kHelpLineCount; ++j) {
        controls_.helpLines[static_cast<std::size_t>(j - 1)]->setCaption(
            with_.store.MacroHelp(CurrentListIndex_, k, j));
    }
}

void MacroPanel::enableListSteps()
{
    controls_.ListDec.setEnabled(CurrentListIndex_ > 1);
    controls_.ListInc.setEnabled(CurrentListIndex_ < kListCount);
}

void MacroPanel::CBListsClick()
{
    const int picked = controls_.CBLists.itemIndex();
    if (picked < 0) return;
    CurrentListIndex_ = picked + 1;
    ReadListCmd(CurrentListIndex_);
    enableListSteps();
}

void MacroPanel::CBListsDblClick()
{
    controls_.CBLists.setVisible(false);
    controls_.STListName.setCaption(with_.store.ListName(CurrentListIndex_));
    controls_.STListName.setVisible(true);
}

void MacroPanel::STListNameDblClick()
{
    // While commandFileShown reports true, the name label stays in place of the combo box.
    if (commandFileShown && commandFileShown()) return;
    controls_.CBLists.setVisible(true);
    controls_.STListName.setVisible(false);
}

void MacroPanel::ListIncClick()
{
    controls_.ListDec.setEnabled(true);
    // In editor mode the boxes are written back before the list changes; otherwise the next list's
    // texts would replace the edits.
    if (editorMode()) WriteListCmd();
    if (CurrentListIndex_ < kListCount) {
        ++CurrentListIndex_;
        ReadListCmd(CurrentListIndex_);
        if (CurrentListIndex_ == kListCount) controls_.ListInc.setEnabled(false);
    }
}

void MacroPanel::ListDecClick()
{
    controls_.ListInc.setEnabled(true);
    if (editorMode()) WriteListCmd();
    if (CurrentListIndex_ > 1) {
        --CurrentListIndex_;
        ReadListCmd(CurrentListIndex_);
        if (CurrentListIndex_ == 1) controls_.ListDec.setEnabled(false);
    }
}

void MacroPanel::setTypingLimit(std::size_t limit)
{
    for (forms::Edit* edit : controls_.macroEdits)
        edit->setTypingLimit(limit);
}

void MacroPanel::RBNameClick()
{
    setTypingLimit(kNameTypingLimit);
    ReadListCmd(CurrentListIndex_);
}

void MacroPanel::RbDataClick()
{
    setTypingLimit(kCommandTypingLimit);
    ReadListCmd(CurrentListIndex_);
}

bool MacroPanel::SaveChangesBeforeClose()
{
    if (!with_.store.hasUnsavedEdits()) return true;
    // Yes saves and then allows the close, No allows it without saving, and Cancel returns false
    // so the program stays open.
    switch (with_.dialogs.askYesNoCancel(saveMacroChanges())) {
    case Dialogs::Answer::Yes:
        WriteCmdConfig();
        return true;
    case Dialogs::Answer::No:
        return true;
    case Dialogs::Answer::Cancel:
        break;
    }
    return false;
}

std::optional<std::string> MacroPanel::KeepUnsavedChangesAside()
{
    if (!with_.store.hasUnsavedEdits()) return std::nullopt;
    return file_.writeCopy(kUnsavedCmdConfigName);
}

void MacroPanel::TellUnsavedFromEarlierRun(std::int64_t& toldUpTo)
{
    std::string message;
    // toldUpTo is updated in place, so a caller that keeps it between calls has each copy reported
    // once.
    for (const std::string& name : unsavedCopiesToTell(toldUpTo)) {
        if (!message.empty()) message += '\n';
        message += text::fill(kUnsavedFromEarlierRun, {name});
    }
    if (!message.empty()) with_.dialogs.message(message);
}

std::vector<std::string> MacroPanel::unsavedCopiesToTell(std::int64_t& toldUpTo) const
{
    struct Copy
    {
        std::string name;
        std::int64_t modifiedNs;
    };
    // "CmdConfig.unsaved" and "CmdConfig.unsaved-2", "-3" ... beside the store's file.
    const std::string stem = kUnsavedCmdConfigName;
    const auto isCopy = [&stem](const std::string& name) {
        if (!name.starts_with(stem)) return false;
        const std::string_view rest = std::string_view(name).substr(stem.size());
        // A copy's name is the stem alone, or the stem followed by '-' and digits; e.g.
        // CmdConfig.unsaved-3 matches, while CmdConfig.unsaved- and CmdConfig.unsaved.bak do not.
        return rest.empty() || (rest.size() > 1 && rest[0] == '-' &&
                                rest.find_first_not_of("0123456789", 1) == std::string::npos);
    };
    std::vector<Copy> copies;
    std::error_code error;
    const std::filesystem::path folder = std::filesystem::path(file_.name()).parent_path().empty()
                                             ? std::filesystem::path(".")
                                             : std::filesystem::path(file_.name()).parent_path();
    // A folder that cannot be listed, or an error while listing, ends the scan with the copies
    // found so far.
    for (std::filesystem::directory_iterator entry(folder, error), end; !error && entry != end;
         entry.increment(error)) {
        const std::string name = entry->path().filename().string();
        if (!isCopy(name)) continue;
        try {
            const StateFileVersion version = stateFileVersion(entry->path().string());
            if (version.exists) copies.push_back({name, version.modifiedNs});
        } catch (const RuntimeError&) {
            // One that cannot be looked at cannot be taken back either.
        }
    }
    std::sort(copies.begin(), copies.end(),
              [](const Copy& a, const Copy& b) { return a.modifiedNs > b.modifiedNs; });
    std::vector<std::string> untold;
    const std::int64_t before = toldUpTo;
    for (const Copy& copy : copies) {
        // Comparing against the value on entry, not the rising toldUpTo, lets each copy newer than
        // the last call through; toldUpTo ends at the newest copy's time.
        if (copy.modifiedNs <= before) continue;
        untold.push_back(copy.name);
        toldUpTo = std::max(toldUpTo, copy.modifiedNs);
    }
    return untold;
}

} // namespace velmora::macros
