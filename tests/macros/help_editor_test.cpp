// The macro help editor: opened by a double click in the editor mode, it edits one macro's
// name and command in the store as they are typed, and its help lines through the help panel.
#include "tests/macros/macro_bench.h"
#include "tests/support/port_bench.h"

#include "forms/user_input.h"
#include "macros/macro_store.h"
#include "text/windows1251.h"

#include <gtest/gtest.h>

namespace velmora::macros {
namespace {

using test::MacroBench;
using test::PortBench;
using text::literals::operator""_cp1251;

// The macros on a bench, for the editor mode; editMacro(k, script) double-clicks Edit k (after the
// mouse has moved over it, as a person's would) and runs the script while the dialog is open.
struct Editing
{
    void enterEditor() { b.form.EditAllCmd.user().click(); }

    void editMacro(int k, std::function<void(window::TFormEditHelpCmd&)> script)
    {
        forms::Edit& edit = *b.form.macroEdits[static_cast<std::size_t>(k - 1)];
        b.dialogs.whileOpen = [this, script] { script(dialog()); };
        edit.user().mouseMove();
        edit.user().dblClick();
        b.dialogs.whileOpen = nullptr;
    }

    window::TFormEditHelpCmd& dialog() { return w.FormEditHelpCmd; }
    MacroStore& store() { return w.MacroStore; }
    PortBench b;
    MacroBench w{b};
};

TEST(HelpEditorTest, OpensWithTheMacrosTextsAndTheFocusOnItsName)
{
    Editing e;
    e.store().SetMacroName(1, 4, "ping");
    e.store().SetMacroCommand(1, 4, "AT");
    e.store().SetMacroHelp(1, 4, 1, "Ping");
    e.store().SetMacroHelp(1, 4, 12, "the end");
    e.enterEditor();

    std::vector<std::string> seen;
    e.editMacro(4, [&](window::TFormEditHelpCmd& d) {
        seen = {d.caption(),
                d.CmdName.text(),
                d.CmdData.text(),
                d.helpBoxes[0]->text(),
                d.helpBoxes[11]->text(),
                d.helpBoxes[5]->text()};
        EXPECT_TRUE(d.CmdName.focused());
    });
    EXPECT_EQ(seen, (std::vector<std::string>{"Редактор макроса"_cp1251, "ping", "AT", "Ping",
                                              "the end", ""}));
}

TEST(HelpEditorTest, NameCommandAndHelpLinesTakeEffectAsTheyAreTyped)
{
    Editing e;
    auto& f = e.b.form;
    e.store().SetMacroHelp(1, 2, 3, "to be cleared");
    e.enterEditor();
    e.editMacro(2, [&](window::TFormEditHelpCmd& d) {
        d.CmdName.user().type("ping");
        EXPECT_EQ(e.store().GetMacroName(1, 2), "ping");
        d.CmdData.user().type("AT");
        EXPECT_EQ(e.store().GetMacroCommand(1, 2), "AT");
        d.helpBoxes[0]->user().type("Ping");
        EXPECT_EQ(f.helpLines[0]->caption(), "Ping"); // the help panel follows the typing
        d.helpBoxes[1]->user().type("answers OK");
        d.helpBoxes[2]->user().editText("");
        // Closed by its close box: nothing is undone.
    });
    EXPECT_EQ(e.store().MacroHelp(1, 2, 1), "Ping");
    EXPECT_EQ(e.store().MacroHelp(1, 2, 2), "answers OK");
    EXPECT_EQ(e.store().MacroHelp(1, 2, 3), "");
    EXPECT_EQ(f.macroEdits[1]->text(), "ping"); // the panel shows what the dialog left
    EXPECT_EQ(e.b.dialogs.modalWindows.size(), 1u);
}

TEST(HelpEditorTest, EnterMovesOnAndClosesFromTheLastLine)
{
    Editing e;
    e.enterEditor();
    e.editMacro(1, [](window::TFormEditHelpCmd& d) {
        struct Step
        {
            forms::Edit* from;
            forms::Edit* to;
        };
        std::vector<Step> steps{{&d.CmdName, &d.CmdData}, {&d.CmdData, d.helpBoxes[0]}};
        for (std::size_t j = 0; j + 1 < 12; ++j)
            steps.push_back({d.helpBoxes[j], d.helpBoxes[j + 1]});
        for (const Step& s : steps) {
            SCOPED_TRACE(s.from->name());
            s.from->user().type("\r");
            EXPECT_TRUE(s.to->focused());
            EXPECT_EQ(s.from->text().find('\r'), std::string::npos); // Enter adds nothing
            EXPECT_TRUE(d.visible());
        }
        d.helpBoxes[11]->user().type("\r");
        EXPECT_FALSE(d.visible());
    });
}

TEST(HelpEditorTest, BackspaceInAnEmptyBoxMovesBack)
{
    Editing e;
    e.enterEditor();
    e.editMacro(1, [](window::TFormEditHelpCmd& d) {
        struct Step
        {
            forms::Edit* from;
            forms::Edit* to;
        };
        std::vector<Step> steps{
            {&d.CmdName, &d.CmdName}, {&d.CmdData, &d.CmdName}, {d.helpBoxes[0], &d.CmdData}};
        for (std::size_t j = 1; j < 12; ++j)
            steps.push_back({d.helpBoxes[j], d.helpBoxes[j - 1]});
        for (const Step& s : steps) {
            SCOPED_TRACE(s.from->name());
            s.from->user().type("\b");
            EXPECT_TRUE(s.to->focused());
        }
        // The Backspace that empties a box leaves the focus there; the next one moves it.
        d.helpBoxes[4]->user().type("x\b");
        EXPECT_TRUE(d.helpBoxes[4]->focused());
        d.helpBoxes[4]->user().type("\b");
        EXPECT_TRUE(d.helpBoxes[3]->focused());
    });
}

TEST(HelpEditorTest, ALongStoredHelpLineIsShownAndKeptWhole)
{
    Editing e;
    const std::string line150(150, 'h');
    e.store().SetMacroHelp(1, 6, 7, line150);
    e.enterEditor();
    std::string shown;
    e.editMacro(6, [&](window::TFormEditHelpCmd& d) {
        shown = d.helpBoxes[6]->text();
        d.helpBoxes[6]->user().type("more"); // the box takes no more than 50 from the user
    });
    EXPECT_EQ(shown, line150);
    EXPECT_EQ(e.store().MacroHelp(1, 6, 7), line150);
}

TEST(HelpEditorTest, TheBoxesFollowTheWindowsWidth)
{
    Editing e;
    e.enterEditor();
    e.editMacro(1, [](window::TFormEditHelpCmd& d) {
        d.user().resize(384 + 40, 397);
        EXPECT_EQ(d.CmdName.width(), 401);
        EXPECT_EQ(d.CmdData.width(), 401);
        EXPECT_EQ(d.helpBoxes[11]->width(), 401);
        d.user().resize(384 - 100, 300);
        EXPECT_EQ(d.helpBoxes[0]->width(), 261);
    });
}

TEST(HelpEditorTest, ShrunkFarTheWindowKeepsEveryBoxInSight)
{
    constexpr int kTitleBarAndBorders = 27; // the outer height less the client area
    Editing e;
    e.enterEditor();
    e.editMacro(1, [](window::TFormEditHelpCmd& d) {
        d.user().resize(120, 150);
        const forms::Edit& last = *d.helpBoxes[11];
        EXPECT_LE(last.top() + last.height(), d.height() - kTitleBarAndBorders);
        EXPECT_GE(d.CmdName.width(), d.Label2.width());
        EXPECT_GE(last.width(), d.Label2.width());
    });
}

TEST(HelpEditorTest, TabRunsThroughTheHelpLinesThenNameAndCommand)
{
    PortBench b;
    MacroBench w(b);
    std::vector<std::string> order;
    for (const auto& control : w.FormEditHelpCmd.controls())
        if (control->focusable()) order.push_back(control->name());
    EXPECT_EQ(order, (std::vector<std::string>{"Edit1", "Edit2", "Edit3", "Edit4", "Edit5", "Edit6",
                                               "Edit7", "Edit8", "Edit9", "Edit10", "Edit11",
                                               "Edit12", "CmdName", "CmdData"}));
}

} // namespace
} // namespace velmora::macros
