// "CmdConfig" in the start-up sequence: a first start is told once and leaves the default
// lists and the other state files; a "CmdConfig" that cannot be read is told, and the steps
// after it still run.
#include "tests/support/program.h"
#include "tests/support/temporary_folder.h"

#include "forms/user_input.h"
#include "macros/macro_store.h"
#include "macros/texts.h"
#include "text/windows1251.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

namespace velmora::macros {
namespace {

namespace fs = std::filesystem;
using test::Program;
using test::readWholeFile;
using text::literals::operator""_cp1251;
using Lines = std::vector<std::string>;

std::string defaultFile()
{
    auto store = std::make_unique<MacroStore>();
    store->setDefaults();
    return std::string(store->bytes());
}

Program::Options firstStart(bool start = true)
{
    Program::Options options;
    options.macroFile = false;
    options.start = start;
    return options;
}

TEST(CmdConfigTest, FirstStartTellsOnceAndCreatesTheDefaultLists)
{
    Program p(firstStart());
    auto& f = p.window();

    EXPECT_EQ(p.dialogs().messages, Lines{configProblem()});
    EXPECT_TRUE(readWholeFile("CmdConfig") == defaultFile());
    EXPECT_FALSE(fs::exists("CmdConfig.bak"));
    // The three state files, and no temporary file left behind.
    EXPECT_EQ(std::distance(fs::directory_iterator("."), fs::directory_iterator()), 3);

    ASSERT_EQ(f.CBLists.items().size(), 100u);
    EXPECT_EQ(f.CBLists.items().front(), "List 1");
    EXPECT_EQ(f.CBLists.items().back(), "List 100");
    EXPECT_EQ(f.CBLists.itemIndex(), 0);
    EXPECT_EQ(f.CBLists.text(), "List 1");
    for (const forms::Button* button : f.macroButtons)
        EXPECT_EQ(button->caption(), "");
    EXPECT_EQ(p.main().macroPanel.CurrentListIndex(), 1);
}

TEST(CmdConfigTest, AnUnreadableFileIsToldAndStartUpGoesOn)
{
    Program p(firstStart(false));
    fs::create_directory("CmdConfig"); // not a file the program can read
    p.start();

    EXPECT_EQ(p.dialogs().messages,
              Lines{"File access denied\n\"CmdConfig\" не является файлом (это канал, устройство "
                    "или папка). "
                    "Уберите его, и программа будет хранить своё состояние в новом файле."_cp1251});
    // The later steps still ran: list 1 on the panel, the help panel's introduction.
    EXPECT_EQ(p.window().CBLists.text(), "[1]");
    EXPECT_EQ(p.window().helpLines[0]->caption(), "Краткая справка по каждой команде"_cp1251);

    // Saving cannot put a file in its place; the error is told and nothing is lost.
    p.window().EditAllCmd.user().click();
    p.window().SaveF.user().click();
    EXPECT_EQ(p.dialogs().messages.size(), 2u);
    EXPECT_TRUE(fs::is_directory("CmdConfig"));
    EXPECT_TRUE(p.window().SaveF.enabled());

    // Once the way is clear, what is saved is a file the next start accepts.
    fs::remove("CmdConfig");
    p.window().macroEdits[0]->user().type("kept");
    p.window().SaveF.user().click();
    Program next(firstStart(false));
    fs::copy_file(p.directory() / "CmdConfig", "CmdConfig");
    next.start();
    EXPECT_TRUE(next.dialogs().messages.empty());
    EXPECT_EQ(next.main().MacroStore.GetMacroName(1, 1), "kept");
    EXPECT_EQ(next.main().MacroStore.Marker(100), 12345);
}

} // namespace
} // namespace velmora::macros
