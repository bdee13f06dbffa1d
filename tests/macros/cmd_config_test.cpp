// "CmdConfig" as the start-up loads it and as saves write it: a damaged file is told and
// rebuilt (and kept as "CmdConfig.bak"), an intact one loads unchanged, and a save writes the
// whole store byte for byte through a temporary file.
#include "tests/macros/cmd_config_fields.h"
#include "tests/macros/macro_bench.h"
#include "tests/support/file_size_limit.h"
#include "tests/support/port_bench.h"
#include "tests/support/temporary_folder.h"

#include "forms/user_input.h"
#include "macros/macro_store.h"
#include "macros/texts.h"
#include "text/windows1251.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>

namespace velmora::macros {
namespace {

using test::listOffset;
using test::lovedFile;
namespace fs = std::filesystem;
using test::MacroBench;
using test::PortBench;
using test::readWholeFile;
using text::literals::operator""_cp1251;
using Lines = std::vector<std::string>;

constexpr std::size_t kFileSize = 10258000;

void writeFile(const std::string& name, std::string_view bytes)
{
    std::ofstream(name, std::ios::binary) << bytes;
}

std::string defaultFile()
{
    auto store = std::make_unique<MacroStore>();
    store->setDefaults();
    return std::string(store->bytes());
}

// The macros on a bench whose directory holds no "CmdConfig" until the test puts one there;
// start() then loads it as the start-up does.
struct Starting
{
    Starting() : w(b, MacroBench::MacroFile::NotLoaded) {}
    void start() { w.loadAtStartUp(); }
    PortBench b;
    MacroBench w;
};

// The names of the files in the current directory, sorted.
Lines filesHere()
{
    Lines names;
    for (const fs::directory_entry& entry : fs::directory_iterator("."))
        names.push_back(entry.path().filename().string());
    std::ranges::sort(names);
    return names;
}

TEST(CmdConfigTest, ProblemMessageTextIsTheProgramsOwn)
{
    EXPECT_EQ(configProblem(), "Проблема с файлом конфигурации, он будет перезаписан"_cp1251);
}

TEST(CmdConfigTest, AnIntactFileLoadsUnchangedAndIsSavedBackByteForByte)
{
    const std::string loved = lovedFile();
    Starting s;
    writeFile("CmdConfig", loved);
    s.start();
    EXPECT_TRUE(s.b.dialogs.messages.empty());

    // Entering and leaving the editor mode writes the store without a change.
    s.b.form.EditAllCmd.user().click();
    s.b.form.EditAllCmd.user().click();
    const std::string saved = readWholeFile("CmdConfig");
    ASSERT_EQ(saved.size(), kFileSize);
    EXPECT_TRUE(saved == loved);
}

TEST(CmdConfigTest, TrailingBytesLoadWithoutAWordAndTheNextSaveCutsThem)
{
    Starting s;
    writeFile("CmdConfig", defaultFile() + defaultFile().substr(0, record::kSize) + "stray");
    s.start();
    EXPECT_TRUE(s.b.dialogs.messages.empty());

    s.b.form.EditAllCmd.user().click();
    s.b.form.SaveF.user().click();
    EXPECT_TRUE(readWholeFile("CmdConfig") == defaultFile());
}

// Past its 100 records a file may hold as much again (further records, stray bytes) and loads
// without a word; one far longer (a truncate, a disk error) is damaged: it is read no further
// than the records, told, kept as "CmdConfig.bak" (the same file under a second name) and
// rebuilt.
TEST(CmdConfigTest, AFarTooLongFileIsRebuiltAndKeptWithoutBeingRead)
{
    std::string named = defaultFile();
    named.replace(listOffset(1), 6, "\x05Tools");
    struct Case
    {
        std::uintmax_t size;
        bool damaged;
    };
    const Case cases[] = {
        {2 * kFileSize, false},
        {2 * kFileSize + 1, true},
        {test::kTebibyte, true}, // truncate -s 1T CmdConfig
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.size);
        Starting s;
        writeFile("CmdConfig", named);
        test::lengthenSparsely("CmdConfig", c.size);
        fs::create_hard_link("CmdConfig", "the long file");
        s.start();

        EXPECT_EQ(s.b.dialogs.messages, c.damaged ? Lines{configProblem()} : Lines{});
        EXPECT_EQ(s.w.MacroStore.ListName(1), c.damaged ? "List 1" : "Tools");
        EXPECT_EQ(fs::exists("CmdConfig.bak"), c.damaged);
        if (c.damaged) {
            EXPECT_TRUE(fs::equivalent("CmdConfig.bak", "the long file"));
            EXPECT_EQ(fs::file_size("CmdConfig"), kFileSize);
        }
    }
}

TEST(CmdConfigTest, ADamagedFileIsKeptAsBackupThenEveryListIsRebuilt)
{
    std::string withNames = defaultFile();
    withNames.replace(listOffset(1) + 0, 6, "\x05Tools");
    withNames.replace(listOffset(49) + record::kMacroNames, 5, "\x04ping");

    std::string badMarker = withNames;
    badMarker[listOffset(50) + record::kMarker] = '\x3A'; // 12346

    struct Case
    {
        const char* what;
        std::string file;
    };
    const Case cases[] = {
        {"99 whole records", withNames.substr(0, listOffset(100))},
        {"the 50th record's marker 12346", badMarker},
        {"a partial 100th record", withNames.substr(0, kFileSize - 1)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Starting s;
        writeFile("CmdConfig.bak", "an older backup");
        writeFile("CmdConfig", c.file);
        s.start();

        EXPECT_EQ(s.b.dialogs.messages, Lines{configProblem()});
        EXPECT_TRUE(readWholeFile("CmdConfig.bak") == c.file);
        const MacroStore& store = s.w.MacroStore;
        EXPECT_TRUE(readWholeFile("CmdConfig") == store.bytes());
        EXPECT_EQ(store.ListName(1), "List 1");
        EXPECT_EQ(store.GetMacroName(49, 1), "");
        EXPECT_EQ(s.b.form.CBLists.text(), "List 1");
    }
}

TEST(CmdConfigTest, AFailedSaveKeepsTheOldFileWholeAndTellsWhy)
{
    PortBench b;
    MacroBench w(b);
    const std::string before = readWholeFile("CmdConfig");

    b.form.EditAllCmd.user().click();
    b.form.macroEdits[0]->user().type("ping");
    {
        test::FileSizeLimit diskAlmostFull(1 << 20); // room for a tenth of the new file
        b.form.SaveF.user().click();
    }

    EXPECT_EQ(b.dialogs.messages, Lines{"Disk full"});
    EXPECT_TRUE(readWholeFile("CmdConfig") == before);
    // The bench keeps no other state file, and no temporary file is left behind.
    EXPECT_EQ(filesHere(), Lines{"CmdConfig"});
    EXPECT_TRUE(b.form.SaveF.enabled());
    // The edit is still in memory and reaches the file with the next save that works.
    b.form.SaveF.user().click();
    EXPECT_EQ(readWholeFile("CmdConfig").substr(record::kMacroNames, 5), "\x04ping");
}

TEST(CmdConfigTest, ShowingAListNamesItWithoutWritingTheFile)
{
    std::string file = defaultFile();
    file[listOffset(7)] = 0; // list 7 has no name
    Starting s;
    writeFile("CmdConfig", file);
    s.start();
    auto& f = s.b.form;

    EXPECT_EQ(f.CBLists.items()[6], "");
    f.CBLists.user().select(6);
    EXPECT_EQ(f.CBLists.items()[6], "[7]");
    EXPECT_EQ(f.CBLists.text(), "[7]");
    EXPECT_EQ(s.w.MacroStore.ListName(7), "[7]");
    EXPECT_TRUE(readWholeFile("CmdConfig") == file);
}

} // namespace
} // namespace velmora::macros
