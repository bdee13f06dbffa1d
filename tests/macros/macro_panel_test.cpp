// The macro panel: its buttons in both facets, what a click does in each sending mode, the
// macro help under the mouse, and choosing and stepping through the lists.
#include "tests/macros/macro_bench.h"
#include "tests/support/port_bench.h"
#include "tests/support/temporary_folder.h"

#include "forms/user_input.h"
#include "macros/macro_store.h"
#include "text/windows1251.h"

#include <gtest/gtest.h>

#include <fstream>
#include <functional>

namespace velmora::macros {
namespace {

using test::ConnectedBench;
using test::MacroBench;
using test::PortBench;
using test::readWholeFile;
using text::literals::operator""_cp1251;

// Puts a "CmdConfig" of the default lists, changed by fill, into the current directory.
void writeMacroFile(const std::function<void(MacroStore&)>& fill)
{
    // Starts from the defaults so every list record is intact, applies fill, and writes the whole
    // block to "CmdConfig". The temporary stream closes at the end of the statement, before
    // anything reads the file.
    auto store = std::make_unique<MacroStore>();
    store->setDefaults();
    fill(*store);
    std::ofstream("CmdConfig", std::ios::binary) << store->bytes();
}

void somePingMacros(MacroStore& store)
{
    store.SetMacroName(1, 1, "ping");
    store.SetMacroCommand(1, 1, "AT");
    store.SetMacroHelp(1, 1, 1, "Ping");
    store.SetMacroHelp(1, 1, 2, "answers OK");
    store.SetMacroName(1, 48, "reset");
    store.SetMacroCommand(1, 48, "ATZ");
    store.SetMacroName(2, 1, "list two");
}

// The macros on a bench whose "CmdConfig" has a few macros in lists 1 and 2, loaded as the
// start-up loads it.
struct WithMacros
{
    // b is declared before w, so it exists when w binds to it. The bench writes nothing, and the
    // file is put down before the start-up load reads it.
    WithMacros() : w(b, MacroBench::MacroFile::NotLoaded)
    {
        writeMacroFile(somePingMacros);
        w.loadAtStartUp();
    }
    window::MainForm& f() { return b.form; }
    PortBench b;
    MacroBench w;
};

// In the name facet a button shows the name in bold with the command as its tool-tip, and the box
// shows the same pair.
TEST(MacroPanelTest, NameFacetShowsBoldNamesWithTheCommandsAsHints)
{
    WithMacros m;
    const forms::Button& first = *m.f().macroButtons[0];
    EXPECT_EQ(first.caption(), "ping");
    EXPECT_EQ(first.hint(), "AT");
    EXPECT_TRUE(first.font().bold);
    EXPECT_TRUE(first.showHint());
    EXPECT_EQ(m.f().macroButtons[47]->caption(), "reset");
    EXPECT_EQ(m.f().macroButtons[1]->caption(), ""); // a macro without a name is a blank button
    EXPECT_EQ(m.f().macroEdits[0]->text(), "ping");
    EXPECT_EQ(m.f().macroEdits[0]->hint(), "AT");
}

// The file's bytes are taken before the facet switches and compared after switching back, so the
// switch neither writes the file nor changes the store. The box limit swaps between 250 and 50
// with the facet.
TEST(MacroPanelTest, CommandFacetShowsTheCommandsAndSwitchingWritesNothing)
{
    WithMacros m;
    const std::string file = readWholeFile("CmdConfig");
    m.f().RbData.user().click();

    const forms::Button& first = *m.f().macroButtons[0];
    EXPECT_EQ(first.caption(), "AT");
    EXPECT_EQ(first.hint(), "ping");
    EXPECT_FALSE(first.font().bold);
    EXPECT_FALSE(m.f().macroEdits[0]->font().bold);
    EXPECT_EQ(m.f().macroEdits[47]->text(), "ATZ");
    EXPECT_EQ(m.f().macroEdits[0]->typingLimit(), 250u);

    m.f().RBName.user().click();
    EXPECT_EQ(first.caption(), "ping");
    EXPECT_EQ(m.f().macroEdits[47]->typingLimit(), 50u);
    EXPECT_EQ(readWholeFile("CmdConfig"), file);
    EXPECT_EQ(m.w.MacroStore.GetMacroName(1, 1), "ping");
    EXPECT_EQ(m.w.MacroStore.GetMacroCommand(1, 1), "AT");
}

TEST(MacroPanelTest, AClickStagesTheCommandOrSendsItInTheOnSelectMode)
{
    struct Case
    {
        const char* mode;
        bool facetShowsCommands;
        bool sends;
    };
    // Of these modes only RBSel sends, in either facet; the others put the command into the
    // command line.
    const Case cases[] = {
        {"RBManual", false, false}, {"RBAfterAns", false, false}, {"RBPeriod", true, false},
        {"RBSel", false, true},     {"RBSel", true, true},
    };
    // Each case gets its own connected bench and macro bench, so no mode, facet or sent bytes
    // carry over. The radio button is found by its control name.
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.mode) + (c.facetShowsCommands ? ", command facet" : ""));
        ConnectedBench session;
        MacroBench w(session.b);
        auto& f = session.b.form;
        w.MacroStore.SetMacroCommand(1, 1, "AT");
        if (c.facetShowsCommands) f.RbData.user().click();
        static_cast<forms::RadioButton*>(f.find(c.mode))->user().click();
        f.MainStrCmd.setText("typed before");

        f.macroButtons[0]->user().click();

        EXPECT_EQ(w.macroPanel.CurrentMacroCommand(), "AT");
        // A send writes the command followed by a carriage return, leaves the typed command line
        // untouched and moves focus to the send button. Staging replaces the line's text and
        // focuses the line.
        if (c.sends) {
            EXPECT_EQ(session.device.written, "AT\r");
            EXPECT_EQ(f.MainStrCmd.text(), "typed before");
            EXPECT_TRUE(f.ButtonSend.focused());
        } else {
            EXPECT_EQ(session.device.written, "");
            EXPECT_EQ(f.MainStrCmd.text(), "AT");
            EXPECT_TRUE(f.MainStrCmd.focused());
        }
    }
}

// Macro 6 keeps the default empty command. In the mode the bench starts in, clicking it empties
// the command line; in the on-select mode nothing is written and the send counter stays at 0.
TEST(MacroPanelTest, AnEmptyCommandEmptiesTheCommandLineOrSendsNothing)
{
    ConnectedBench session;
    MacroBench w(session.b);
    auto& f = session.b.form;
    f.MainStrCmd.setText("AT+GMR");
    f.macroButtons[5]->user().click();
    EXPECT_EQ(f.MainStrCmd.text(), "");

    f.RBSel.user().click();
    f.macroButtons[5]->user().click();
    EXPECT_EQ(session.device.written, "");
    EXPECT_EQ(f.LSend.caption(), "Send: 0");
}

// All twelve lines are filled first, so the check shows that lines the macro has no help for are
// emptied rather than left as they were. Macro 48 has no help, so every line ends empty.
TEST(MacroPanelTest, TheMouseOverAMacroShowsItsTwelveHelpLines)
{
    WithMacros m;
    auto& f = m.f();
    for (forms::Label* line : f.helpLines) // as a help topic leaves them: all twelve filled
        line->setCaption("a topic's line");

    f.macroButtons[0]->user().mouseMove();
    EXPECT_EQ(f.helpLines[0]->caption(), "Ping");
    EXPECT_EQ(f.helpLines[1]->caption(), "answers OK");
    for (std::size_t j = 2; j < 12; ++j)
        EXPECT_EQ(f.helpLines[j]->caption(), "") << j;

    f.macroButtons[47]->user().mouseMove(); // no help at all
    for (const forms::Label* line : f.helpLines)
        EXPECT_EQ(line->caption(), "");
}

// entry is the selector's zero-based index and the list is entry + 1. Entry 99, list 100, has no
// next list, and entry 0, list 1, has no previous one.
TEST(MacroPanelTest, PickingAListShowsItAndSetsTheStepButtons)
{
    WithMacros m;
    auto& f = m.f();
    struct Case
    {
        int entry;
        bool decEnabled;
        bool incEnabled;
    };
    for (const Case& c :
         {Case{1, true, true}, Case{99, true, false}, Case{49, true, true}, Case{0, false, true}}) {
        SCOPED_TRACE(c.entry);
        f.CBLists.user().select(c.entry);
        EXPECT_EQ(m.w.macroPanel.CurrentListIndex(), c.entry + 1);
        EXPECT_EQ(f.ListDec.enabled(), c.decEnabled);
        EXPECT_EQ(f.ListInc.enabled(), c.incEnabled);
        EXPECT_EQ(f.CBLists.itemIndex(), c.entry);
    }
    // Selecting list 2 puts its macros on the buttons and its name in the selector.
    f.CBLists.user().select(1);
    EXPECT_EQ(f.macroButtons[0]->caption(), "list two");
    EXPECT_EQ(f.CBLists.text(), "List 2");
}

// Text typed into the selector's edit part renames nothing and keeps the current list. The next
// redisplay, here the facet switch, restores the list's name.
TEST(MacroPanelTest, TextTypedIntoTheSelectorChangesNoList)
{
    WithMacros m;
    auto& f = m.f();
    f.CBLists.user().editText("my own words");
    EXPECT_EQ(m.w.MacroStore.ListName(1), "List 1");
    EXPECT_EQ(m.w.macroPanel.CurrentListIndex(), 1);
    f.RbData.user().click(); // shows the list again
    EXPECT_EQ(f.CBLists.text(), "List 1");
}

TEST(MacroPanelTest, StepsStopAtTheFirstAndTheLastList)
{
    WithMacros m;
    auto& f = m.f();
    f.EditAllCmd.user().click(); // the step buttons show in the editor mode
    EXPECT_FALSE(f.ListDec.enabled());
    EXPECT_TRUE(f.ListInc.enabled());

    // 120 steps are more than the 99 between list 1 and list 100, so the steps must stop at each
    // end. The name box and the selector follow every step.
    for (int i = 0; i < 120; ++i)
        f.ListInc.user().click();
    EXPECT_EQ(m.w.macroPanel.CurrentListIndex(), 100);
    EXPECT_FALSE(f.ListInc.enabled());
    EXPECT_TRUE(f.ListDec.enabled());
    EXPECT_EQ(f.ListNameEDT.text(), "List 100");
    EXPECT_EQ(f.CBLists.itemIndex(), 99);

    for (int i = 0; i < 120; ++i)
        f.ListDec.user().click();
    EXPECT_EQ(m.w.macroPanel.CurrentListIndex(), 1);
    EXPECT_FALSE(f.ListDec.enabled());
    EXPECT_TRUE(f.ListInc.enabled());
    // Back at list 1, the editor boxes again show the loaded names of list 1.
    EXPECT_EQ(f.macroEdits[0]->text(), "ping");
}

} // namespace
} // namespace velmora::macros
