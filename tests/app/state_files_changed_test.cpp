// State files that another program changes while the window runs (a second Velmora in the same
// folder saves, a backup is copied over one), and edits the user can see when the program is
// ended from outside: nothing is written over in silence, mixed, or lost.
#include "tests/macros/cmd_config_fields.h"
#include "tests/support/program.h"
#include "tests/support/temporary_folder.h"

#include "forms/user_input.h"
#include "macros/macro_store.h"
#include "platform/state_file.h"
#include "text/windows1251.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace velmora::app {
namespace {

namespace fs = std::filesystem;
using test::nameField;
using test::Program;
using test::readWholeFile;
using text::literals::operator""_cp1251;

void writeFile(const fs::path& path, std::string_view bytes)
{
    std::ofstream(path, std::ios::binary) << bytes;
}

// The two ways another program puts its file where the loaded one was.
enum class Change
{
    Renamed, // a save: a new file renamed over it
    InPlace, // `cp backup/CmdConfig CmdConfig`, an editor, `rsync --inplace`
};

void changeOnDisk(const fs::path& path, std::string_view bytes, Change change)
{
    if (change == Change::Renamed) {
        writeFile(path.string() + ".new", bytes);
        fs::rename(path.string() + ".new", path);
    } else {
        std::ofstream(path, std::ios::binary | std::ios::in | std::ios::out | std::ios::trunc)
            << bytes;
    }
}

// The name a message gives to a kept file: what stands between "сохранён как " and the next
// blank or comma.
std::string keptNameIn(const std::string& message)
{
    const std::string as = "сохранён как "_cp1251;
    const std::size_t at = message.find(as);
    if (at == std::string::npos) return {};
    const std::size_t from = at + as.size();
    const std::size_t end = message.find_first_of(" ,", from);
    return message.substr(from, end - from);
}

// Another copy of the macro file, with a name in macro 1 of every list.
std::string otherMacroFile()
{
    std::string other = readWholeFile("CmdConfig");
    for (int n = 1; n <= macros::kListCount; ++n)
        other.replace(nameField(n, 1), 7, "\x06theirs");
    return other;
}

TEST(StateFilesChangedTest, AMacroFileChangedOnDiskIsKeptAndTheUsersEditIsSavedUnmixed)
{
    for (const Change change : {Change::Renamed, Change::InPlace}) {
        SCOPED_TRACE(change == Change::Renamed ? "renamed over" : "rewritten in place");
        Program p;
        auto& f = p.window();
        const std::string other = otherMacroFile();
        changeOnDisk(p.directory() / "CmdConfig", other, change);

        f.EditAllCmd.user().click();
        f.macroEdits[0]->user().type("mine");
        f.EditAllCmd.user().click(); // leaving the editor saves

        ASSERT_EQ(p.dialogs().messages.size(), 1u);
        const std::string& told = p.dialogs().messages[0];
        const std::string kept = keptNameIn(told);
        EXPECT_TRUE(kept.starts_with("CmdConfig.changed-")) << told;
        EXPECT_TRUE(readWholeFile(p.directory() / kept) == other);
        const std::string saved = readWholeFile(p.directory() / "CmdConfig");
        EXPECT_EQ(saved.substr(nameField(1, 1), 5), "\x04mine");
        EXPECT_EQ(saved.find("theirs"), std::string::npos); // no list of the other file
        EXPECT_FALSE(fs::exists(p.directory() / "CmdConfig.bak"));
        // Rewritten in place, the lists not opened could not be read any more: the user is told
        // they were saved empty, and where the other file's versions are.
        EXPECT_EQ(told.find("2-100") != std::string::npos, change == Change::InPlace) << told;
    }
}

TEST(StateFilesChangedTest, AListThatCanNoLongerBeReadIsToldWhenItIsShown)
{
    Program p;
    changeOnDisk(p.directory() / "CmdConfig", otherMacroFile(), Change::InPlace);

    p.window().CBLists.user().select(6);

    EXPECT_EQ(p.window().macroButtons[0]->caption(), "");
    ASSERT_EQ(p.dialogs().messages.size(), 1u);
    EXPECT_TRUE(p.dialogs().messages[0].starts_with(
        "Список макросов «List 7» не прочитан: файл CmdConfig изменила другая программа"_cp1251))
        << p.dialogs().messages[0];
    p.window().CBLists.user().select(6);
    EXPECT_EQ(p.dialogs().messages.size(), 1u); // told once
}

TEST(StateFilesChangedTest, SettingsAndHistoryAnotherProgramSavedAreKeptAtClose)
{
    struct Case
    {
        const char* file;
        bool fromOutside;
    };
    const Case cases[] = {
        {"CfgTerminal", false},
        {"OldCmd", false},
        {"CfgTerminal", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.file) + (c.fromOutside ? ", ended from outside" : ""));
        Program p;
        const fs::path path = p.directory() / c.file;
        const std::string mine = readWholeFile(path);
        // A second window in the same folder closed first, with its own choices.
        std::string theirs = mine;
        theirs[0] = 'T';
        changeOnDisk(path, theirs, Change::Renamed);

        ASSERT_TRUE(c.fromOutside ? p.application().endOnRequest() : p.application().close());

        const auto& told = c.fromOutside ? p.dialogs().reports : p.dialogs().messages;
        ASSERT_EQ(told.size(), 1u);
        EXPECT_TRUE(told[0].starts_with("Файл "_cp1251 + c.file + " изменила"_cp1251)) << told[0];
        const std::string kept = keptNameIn(told[0]);
        EXPECT_TRUE(kept.starts_with(std::string(c.file) + ".changed-")) << told[0];
        EXPECT_EQ(readWholeFile(p.directory() / kept), theirs);
        EXPECT_NE(readWholeFile(path), theirs);
    }
}

// The list's name typed into its box and help lines typed into a help editor still open are
// edits the user sees: a close asks about them, and an end from outside keeps them aside.
TEST(StateFilesChangedTest, EditsStillInTheirBoxesCountAsUnsaved)
{
    {
        Program p;
        p.window().EditAllCmd.user().click();
        p.window().ListNameEDT.user().type(" renamed");
        p.dialogs().answers = {Dialogs::Answer::Yes};
        EXPECT_TRUE(p.application().close());
        EXPECT_EQ(p.dialogs().questions.size(), 1u);
        EXPECT_EQ(test::fileField(test::listOffset(1)), "List 1 renamed");
    }
    {
        Program p;
        p.window().EditAllCmd.user().click();
        p.window().ListNameEDT.user().type(" renamed");
        ASSERT_TRUE(p.application().endOnRequest());
        macros::MacroStore kept;
        ASSERT_TRUE(macros::readListRecords(kept, readWholeFile("CmdConfig.unsaved")));
        EXPECT_EQ(kept.ListName(1), "List 1 renamed");
    }
    {
        // Ended while the help editor is open: the lines typed so far are kept, and the code
        // that runs on once the editor's window has gone opens no box of its own.
        Program p;
        auto& f = p.window();
        f.EditAllCmd.user().click();
        p.dialogs().whileOpen = [&] {
            p.main().FormEditHelpCmd.helpBoxes[0]->user().editText("typed, not yet closed");
            ASSERT_TRUE(p.application().endOnRequest());
            p.main().platform.dialogs.message("after the end");
        };
        f.macroEdits[0]->user().dblClick();
        macros::MacroStore kept;
        ASSERT_TRUE(macros::readListRecords(kept, readWholeFile("CmdConfig.unsaved")));
        EXPECT_EQ(kept.MacroHelp(1, 1, 1), "typed, not yet closed");
        EXPECT_TRUE(p.dialogs().messages.empty());
        EXPECT_EQ(p.dialogs().reports.back(), "after the end");
    }
}

// The files of a folder carried from one run's folder to another, their times kept: the same
// folder as a user's from run to run.
void carryOver(const fs::path& from, const fs::path& to)
{
    for (const fs::directory_entry& entry : fs::directory_iterator(from)) {
        const fs::path into = to / entry.path().filename();
        fs::copy_file(entry.path(), into, fs::copy_options::overwrite_existing);
        fs::last_write_time(into, fs::last_write_time(entry.path()));
    }
}

TEST(StateFilesChangedTest, UnsavedListsOfAnEarlierEndAreNeverOverwrittenAndToldOnceAtStartUp)
{
    test::TemporaryFolder usersFolder;
    const auto run = [&](const char* edit) {
        Program p(Program::Options{.systemPorts = {},
                                   .serial = Program::Serial::InMemory,
                                   .start = false,
                                   .time = Program::Time::Virtual,
                                   .dialogs = nullptr,
                                   .macroFile = false});
        carryOver(usersFolder.path(), p.directory());
        if (!fs::exists("CmdConfig")) test::writeDefaultMacroFile();
        p.start();
        std::vector<std::string> told = p.dialogs().messages;
        if (edit != nullptr) {
            p.window().EditAllCmd.user().click();
            p.window().macroEdits[0]->user().type(edit);
            EXPECT_TRUE(p.application().endOnRequest());
        } else {
            EXPECT_TRUE(p.application().close());
        }
        carryOver(p.directory(), usersFolder.path());
        return told;
    };
    const auto tellsOf = [](const std::string& file) {
        return std::vector<std::string>{
            "Несохранённые изменения макросов из прошлого запуска лежат в файле "_cp1251 + file +
            ". Чтобы вернуть их, закройте программу и переименуйте этот файл в CmdConfig."_cp1251};
    };

    EXPECT_TRUE(run("first end").empty());
    EXPECT_EQ(run("second end"), tellsOf("CmdConfig.unsaved"));
    EXPECT_EQ(run(nullptr), tellsOf("CmdConfig.unsaved-2"));
    EXPECT_TRUE(run(nullptr).empty());

    // The first end's lists stay as they were; the second's went beside them.
    macros::MacroStore first;
    macros::MacroStore second;
    ASSERT_TRUE(
        macros::readListRecords(first, readWholeFile(usersFolder.path() / "CmdConfig.unsaved")));
    ASSERT_TRUE(
        macros::readListRecords(second, readWholeFile(usersFolder.path() / "CmdConfig.unsaved-2")));
    EXPECT_EQ(first.GetMacroName(1, 1), "first end");
    EXPECT_EQ(second.GetMacroName(1, 1), "second end");
}

} // namespace
} // namespace velmora::app
