// Where the program keeps its files, as the window names it: the log's folder in the status line
// when it is not the one the user started the program from.
#include "tests/support/program.h"

#include "app/files_folder.h"
#include "forms/user_input.h"
#include "text/windows1251.h"

#include <gtest/gtest.h>

namespace velmora::app {
namespace {

using text::literals::operator""_cp1251;

TEST(FilesFolderTest, AFolderIsNamedAsATerminalWouldWithHomeAsTilde)
{
    struct Case
    {
        const char* folder;
        const char* home;
        std::string shown;
    };
    const Case cases[] = {
        {"/home/anna/.local/share/velmora", "/home/anna", "~/.local/share/velmora"},
        {"/home/anna/.local/share/velmora/", "/home/anna/", "~/.local/share/velmora"},
        {"/home/anna", "/home/anna", "~"},
        {"/home/annabel/velmora", "/home/anna", "/home/annabel/velmora"},
        {"/data/velmora", "/home/anna", "/data/velmora"},
        {"/data/velmora", "", "/data/velmora"},
        {"/velmora", "/", "/velmora"},
        {"/home/анна/velmora", "/home/анна", "~/velmora"},
        {"/данные/velmora", "/home/anna", "/данные/velmora"_cp1251},
        {"/data/\xFF/velmora", "/home/anna", "/data/\xFF/velmora"}, // not UTF-8: its bytes
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.folder);
        EXPECT_EQ(folderAsShown(c.folder, c.home), c.shown);
    }
}

// Started from the desktop menu, the program keeps its files in a folder of its own: the status
// line says where the log is being written.
TEST(FilesFolderTest, TheStatusLineNamesTheLogsFolderWhenItIsNotTheStartingOne)
{
    test::Program p;
    auto& w = p.window();
    w.StartLog.user().click();
    const std::string name = p.main().logRecording.LogFileName();
    EXPECT_EQ(w.STLog.caption(), "Лог записывается в файл "_cp1251 + name);

    test::Program fromMenu;
    fromMenu.application().filesKeptIn("/home/anna/.local/share/velmora", "/home/anna");
    auto& m = fromMenu.window();
    m.StartLog.user().click();
    const std::string file = fromMenu.main().logRecording.LogFileName();
    EXPECT_EQ(m.STLog.caption(), "Лог записывается в файл ~/.local/share/velmora/"_cp1251 + file);
    m.StartLog.user().click();
    EXPECT_EQ(m.STLog.caption(),
              "Запись в файл лога приостановлена (~/.local/share/velmora/"_cp1251 + file + ")");
}

} // namespace
} // namespace velmora::app
