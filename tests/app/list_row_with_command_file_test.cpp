// The row above the macro panel holds the list selector or the current list's name, and while a
// command file is listed it names the file: the panel and the sending modes meet there, as the
// main window wires them.
#include "tests/support/program.h"

#include "forms/user_input.h"

#include <gtest/gtest.h>

namespace velmora::macros {
namespace {

using test::Program;

TEST(MacroPanelTest, ADoubleClickSwapsTheSelectorForTheListsName)
{
    Program p;
    auto& f = p.window();
    f.CBLists.user().select(1);
    f.CBLists.user().dblClick();
    EXPECT_FALSE(f.CBLists.visible());
    EXPECT_TRUE(f.STListName.visible());
    EXPECT_EQ(f.STListName.caption(), "List 2");

    // While a command file is listed there, the name stays.
    p.loadCommandFile("A1\r\n");
    f.STListName.user().dblClick();
    EXPECT_TRUE(f.STListName.visible());

    p.leaveCommandFile();
    f.CBLists.user().dblClick();
    f.STListName.user().dblClick();
    EXPECT_TRUE(f.CBLists.visible());
    EXPECT_FALSE(f.STListName.visible());
}

} // namespace
} // namespace velmora::macros
