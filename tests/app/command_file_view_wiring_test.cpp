// The command-file view as the main window puts it together: the loaded file's list placed
// over the help lines in the window's layout, and a line picked from it becoming the macro
// panel's last picked command.
#include "tests/support/connected.h"

#include "forms/user_input.h"
#include "sending/texts.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace velmora::sending {
namespace {

using Lines = std::vector<std::string>;

// A program connected to a device, with command files written into its directory.
struct FileSending : test::Connected
{
    window::MainForm& w() { return p.window(); }

    std::string write(std::string_view name, std::string_view bytes)
    {
        const std::filesystem::path path = p.directory() / name;
        std::ofstream(path, std::ios::binary) << bytes;
        return path.string();
    }

    // Picks the file in the open-file dialog.
    void load(std::string_view bytes, std::string_view name = "commands.txt")
    {
        p.dialogs().openFileReplies.push_back(write(name, bytes));
        w().ButtonReadFile.user().click();
    }

    // What the device received since the last call.
    std::string sent()
    {
        std::string fresh = device.written.substr(seen_);
        seen_ = device.written.size();
        return fresh;
    }

    const Lines& messages() { return p.dialogs().messages; }

private:
    std::size_t seen_ = 0;
};

constexpr std::string_view kThreeLines = "A1\r\nA2\r\nA3\r\n";

TEST(CommandFileViewTest, LoadingAFileListsItsLinesInPlaceOfTheMacroPanel)
{
    FileSending f;
    auto& w = f.w();
    w.STListName.setCaption("List one");
    f.load(kThreeLines);

    EXPECT_EQ(w.OldCmdList.items(), (Lines{"A1", "A2", "A3"}));
    EXPECT_EQ(w.ButtonReadFile.caption(), kBackCaption);
    EXPECT_TRUE(f.p.main().sendingModes.CommandFileMode());
    EXPECT_TRUE(f.w().STListName.showing());
    EXPECT_EQ(w.STListName.caption(), (f.p.directory() / "commands.txt").string());
    EXPECT_FALSE(w.STListName.showHint());
    EXPECT_EQ(w.STListName.width(), 8 + 564 - 20);
    // From the log's left edge to the tail's right edge, over the help lines.
    EXPECT_EQ(w.OldCmdList.bounds(), (forms::Bounds{4, 72, 929, 193}));
    for (const forms::Control* shown :
         std::initializer_list<const forms::Control*>{&w.OldCmdList, &w.SendStart, &w.CiklSend})
        EXPECT_TRUE(shown->showing()) << shown->name();
    for (const forms::Control* hidden : std::initializer_list<const forms::Control*>{
             &w.CBLists, &w.EditAllCmd, &w.RBName, &w.RbData})
        EXPECT_FALSE(hidden->visible()) << hidden->name();
    EXPECT_FALSE(w.CiklSend.enabled()); // the Manual mode has no cyclic sending
    EXPECT_TRUE(f.p.main().sendingModes.CommandFileMode());
    EXPECT_FALSE(f.p.main().sendingModes.ListShowsHistory());
    EXPECT_TRUE(f.messages().empty());
    EXPECT_EQ(f.sent(), "");
}

TEST(CommandFileViewTest, ClickingALineSendsItOnSelectAndOtherwiseFillsTheCommandLine)
{
    FileSending f;
    auto& w = f.w();
    f.load(kThreeLines);
    w.MainStrCmd.setText("typed");

    w.RBSel.user().click();
    w.OldCmdList.user().select(1);
    EXPECT_EQ(f.sent(), "A2\r");
    EXPECT_EQ(w.MainStrCmd.text(), "typed");
    EXPECT_FALSE(w.SendStart.enabled());

    w.RBManual.user().click();
    w.OldCmdList.user().select(2);
    EXPECT_EQ(f.sent(), "");
    EXPECT_EQ(w.MainStrCmd.text(), "A3");
    EXPECT_TRUE(w.MainStrCmd.focused());
    EXPECT_TRUE(w.OldCmdList.enabled());
    EXPECT_EQ(f.p.main().sendingModes.CommandIndex(), 0); // a click never moves the sequence
    EXPECT_EQ(f.p.main().macroPanel.CurrentMacroCommand(), "A3"); // the last picked command
}

} // namespace
} // namespace velmora::sending
