// What a user does on a first day with the macros: one named in the editor, given a command and
// help lines in the macro help editor, kept over closing the window and starting again, then
// hovered and clicked on a connected port.
#include "tests/support/program.h"
#include "tests/support/temporary_folder.h"

#include "forms/user_input.h"

#include <gtest/gtest.h>

#include <fstream>

namespace velmora::macros {
namespace {

test::Program::Options notStarted()
{
    test::Program::Options options;
    options.start = false;
    return options;
}

using test::Program;

// What a user does on a first day: a macro named, given a command and two help lines, kept
// over a restart, hovered, clicked.
TEST(HelpEditorTest, AMacroMadeInTheEditorSurvivesARestart)
{
    std::string savedFile;
    {
        Program p;
        auto& f = p.window();
        f.EditAllCmd.user().click();
        f.macroEdits[0]->user().type("ping");
        p.dialogs().whileOpen = [&] {
            auto& d = p.main().FormEditHelpCmd;
            d.CmdData.user().type("AT");
            d.helpBoxes[0]->user().type("Ping\r");
            d.helpBoxes[1]->user().type("The modem answers OK");
        };
        f.macroEdits[0]->user().mouseMove();
        f.macroEdits[0]->user().dblClick();
        f.EditAllCmd.user().click();
        EXPECT_TRUE(p.application().close());
        EXPECT_TRUE(p.dialogs().questions.empty()); // all saved
        savedFile = test::readWholeFile("CmdConfig");
    }
    Program p(notStarted());
    std::ofstream("CmdConfig", std::ios::binary) << savedFile;
    p.start();
    auto& f = p.window();
    p.devices().addDevice("COM1");
    p.connectTo("COM1");

    EXPECT_EQ(f.macroButtons[0]->caption(), "ping");
    f.macroButtons[0]->user().mouseMove();
    EXPECT_EQ(f.helpLines[0]->caption(), "Ping");
    EXPECT_EQ(f.helpLines[1]->caption(), "The modem answers OK");

    f.macroButtons[0]->user().click();
    EXPECT_EQ(f.MainStrCmd.text(), "AT");
    EXPECT_EQ(p.devices().device("COM1").written, "");

    f.RBSel.user().click();
    f.macroButtons[0]->user().click();
    EXPECT_EQ(p.devices().device("COM1").written, "AT\r");
}

} // namespace
} // namespace velmora::macros
