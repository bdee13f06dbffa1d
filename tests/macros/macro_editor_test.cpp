// The editor mode: the panel turned into edit boxes, edits going into the store as they are
// typed, and the file written on leaving, on "Сохранить" and, if the user wants, at exit.
#include "tests/macros/cmd_config_fields.h"
#include "tests/macros/macro_bench.h"
#include "tests/support/port_bench.h"
#include "tests/support/temporary_folder.h"

#include "forms/user_input.h"
#include "macros/macro_store.h"
#include "text/windows1251.h"

#include <gtest/gtest.h>

namespace velmora::macros {
namespace {

using test::commandField;
using test::fileField;
using test::listOffset;
using test::MacroBench;
using test::nameField;
using test::PortBench;
using test::readWholeFile;
using text::literals::operator""_cp1251;

// Boxes 0 and 47 stand for the first and last of the grid. Entering hides the selector, the log,
// the read-file buttons and the macro buttons, and shows the editor's boxes and buttons, with the
// name box holding the current list's name. Leaving reverses this and also hides STListName.
TEST(MacroEditorTest, EnteringAndLeavingSwapsTheControls)
{
    PortBench b;
    MacroBench w(b);
    auto& f = b.form;
    f.EditAllCmd.user().click();

    EXPECT_TRUE(w.macroEditor.EditorMode());
    EXPECT_EQ(f.EditAllCmd.caption(), "Назад"_cp1251);
    for (const forms::Control* c : std::initializer_list<const forms::Control*>{
             &f.ListNameEDT, &f.DelList, &f.SaveF, &f.ListInc, &f.ListDec, &f.StaticText1,
             f.macroEdits[0], f.macroEdits[47]}) {
        EXPECT_TRUE(c->visible()) << c->name();
    }
    for (const forms::Control* c : std::initializer_list<const forms::Control*>{
             &f.CBLists, &f.STLog, &f.OldCommandsBT, &f.ButtonReadFile, f.macroButtons[0],
             f.macroButtons[47]}) {
        EXPECT_FALSE(c->visible()) << c->name();
    }
    EXPECT_EQ(f.ListNameEDT.text(), "List 1");

    f.EditAllCmd.user().click();
    EXPECT_FALSE(w.macroEditor.EditorMode());
    EXPECT_EQ(f.EditAllCmd.caption(), "Редактор"_cp1251);
    for (const forms::Control* c : std::initializer_list<const forms::Control*>{
             &f.CBLists, &f.STLog, &f.ButtonReadFile, f.macroButtons[0]}) {
        EXPECT_TRUE(c->visible()) << c->name();
    }
    for (const forms::Control* c : std::initializer_list<const forms::Control*>{
             &f.ListNameEDT, &f.DelList, &f.SaveF, &f.ListInc, &f.ListDec, &f.StaticText1,
             &f.STListName, f.macroEdits[0]}) {
        EXPECT_FALSE(c->visible()) << c->name();
    }
}

// Each type() adds characters to the box, and each change goes straight to the store through the
// box's change handler. So "pi" then "ng" gives "ping" in macro 3, which becomes the edited macro,
// while the file's name field stays empty until the editor is left.
TEST(MacroEditorTest, TypingChangesTheStoreAtOnceAndTheFileOnlyOnLeaving)
{
    PortBench b;
    MacroBench w(b);
    auto& f = b.form;
    const MacroStore& store = w.MacroStore;
    f.EditAllCmd.user().click();

    f.macroEdits[2]->user().type("pi");
    EXPECT_EQ(store.GetMacroName(1, 3), "pi");
    f.macroEdits[2]->user().type("ng");
    EXPECT_EQ(store.GetMacroName(1, 3), "ping");
    EXPECT_EQ(w.macroEditor.EditedMacroIndex(), 3);
    EXPECT_EQ(fileField(nameField(1, 3)), "");

    // With the command facet chosen, the same box edits the command and leaves the name as it was.
    f.RbData.user().click();
    f.macroEdits[2]->user().type("AT");
    EXPECT_EQ(store.GetMacroCommand(1, 3), "AT");
    EXPECT_EQ(store.GetMacroName(1, 3), "ping");

    // Leaving writes the file, so both facets of macro 3 reach it.
    f.EditAllCmd.user().click();
    EXPECT_EQ(fileField(nameField(1, 3)), "ping");
    EXPECT_EQ(fileField(commandField(1, 3)), "AT");
    EXPECT_EQ(f.macroButtons[2]->caption(), "AT"); // the command facet is still chosen
}

// The limits follow the facet: of 60 typed characters, 50 are kept as the name, and of 300, 250
// are kept as the command. The list name box already holds "List 1", six characters, so only 144
// of the 200 typed fit its 150.
TEST(MacroEditorTest, TheBoxesTakeFiftyOrTwoHundredFiftyCharacters)
{
    PortBench b;
    MacroBench w(b);
    auto& f = b.form;
    f.EditAllCmd.user().click();
    f.macroEdits[0]->user().type(std::string(60, 'n'));
    EXPECT_EQ(w.MacroStore.GetMacroName(1, 1), std::string(50, 'n'));

    f.RbData.user().click();
    f.macroEdits[0]->user().type(std::string(300, 'c'));
    EXPECT_EQ(w.MacroStore.GetMacroCommand(1, 1), std::string(250, 'c'));

    f.ListNameEDT.user().type(std::string(200, 'l'));
    f.EditAllCmd.user().click();
    EXPECT_EQ(w.MacroStore.ListName(1), "List 1" + std::string(144, 'l'));
}

// Selector entry 2 is list 3, since entries count from zero. Deleting empties the list in the
// store and shows its number in brackets as its name. The file keeps the old name until leaving
// writes it, together with the emptied name field and help.
TEST(MacroEditorTest, ClearingAListAndLeavingWritesItEmptyUnderItsNumber)
{
    PortBench b;
    MacroBench w(b);
    auto& f = b.form;
    MacroStore& store = w.MacroStore;
    store.SetMacroName(3, 5, "gone");
    store.SetMacroHelp(3, 5, 1, "gone too");
    f.CBLists.user().select(2);
    f.EditAllCmd.user().click();

    f.DelList.user().click();
    EXPECT_EQ(f.ListNameEDT.text(), "[3]");
    EXPECT_EQ(f.macroEdits[4]->text(), "");
    EXPECT_EQ(fileField(listOffset(3)), "List 3"); // memory only, until the next save

    f.EditAllCmd.user().click();
    EXPECT_EQ(fileField(listOffset(3)), "[3]");
    EXPECT_EQ(fileField(nameField(3, 5)), "");
    EXPECT_EQ(store.MacroHelp(3, 5, 1), "");
    EXPECT_EQ(f.CBLists.text(), "[3]");
}

// On leaving, an empty name is replaced by the bracketed list number, in the file, in the
// selector's first entry and in the list caption alike.
TEST(MacroEditorTest, AnEmptiedListNameBecomesTheListsNumber)
{
    PortBench b;
    MacroBench w(b);
    auto& f = b.form;
    f.EditAllCmd.user().click();
    f.ListNameEDT.user().editText("");
    f.EditAllCmd.user().click();
    EXPECT_EQ(fileField(listOffset(1)), "[1]");
    EXPECT_EQ(f.CBLists.items()[0], "[1]");
    EXPECT_EQ(f.STListName.caption(), "[1]");
}

// Stepping to list 2 keeps list 1's edits in the store only. SaveF then writes both lists at once
// and, unlike leaving, keeps the editor open with SaveF still usable.
TEST(MacroEditorTest, SteppingKeepsTheEditsInMemoryUntilTheNextSave)
{
    PortBench b;
    MacroBench w(b);
    auto& f = b.form;
    f.EditAllCmd.user().click();
    f.ListNameEDT.user().editText("Modem");
    f.macroEdits[0]->user().type("first");
    f.ListInc.user().click();
    f.macroEdits[0]->user().type("second");
    EXPECT_EQ(w.MacroStore.ListName(1), "Modem");
    EXPECT_EQ(fileField(nameField(1, 1)), "");

    f.SaveF.user().click();
    EXPECT_EQ(fileField(listOffset(1)), "Modem");
    EXPECT_EQ(fileField(nameField(1, 1)), "first");
    EXPECT_EQ(fileField(nameField(2, 1)), "second");
    EXPECT_TRUE(w.macroEditor.EditorMode());
    EXPECT_TRUE(f.SaveF.enabled());
}

// whileOpen runs while the modal dialog is up, so it records the box's colour at that moment.
// Afterwards the box gets back the window colour, and macro 10, at index 9, stays the edited
// macro.
TEST(MacroEditorTest, TheBoxBeingEditedInTheDialogIsLimeGreen)
{
    PortBench b;
    MacroBench w(b);
    auto& f = b.form;
    forms::Color whileOpen = 0;
    b.dialogs.whileOpen = [&] { whileOpen = f.macroEdits[9]->color(); };
    f.EditAllCmd.user().click();
    f.macroEdits[9]->user().dblClick();

    EXPECT_EQ(b.dialogs.modalWindows, std::vector<std::string>{"FormEditHelpCmd"});
    EXPECT_EQ(whileOpen, forms::rgb(0, 255, 0));
    EXPECT_EQ(f.macroEdits[9]->color(), forms::colors::kWindow);
    EXPECT_EQ(w.macroEditor.EditedMacroIndex(), 10);
}

} // namespace
} // namespace velmora::macros
