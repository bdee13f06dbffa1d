// "CmdConfig" at start-up and on saving: a missing or damaged file is told and rebuilt (and a
// damaged one kept as "CmdConfig.bak"), an intact one loads unchanged, and a save writes the
// whole store byte for byte through a temporary file.
#include "tests/support/file_size_limit.h"
#include "tests/support/program.h"
#include "tests/support/temporary_folder.h"

#include "forms/user_input.h"
#include "macros/macro_store.h"
#include "macros/texts.h"
#include "text/windows1251.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <random>

namespace velmora::macros {
namespace {

namespace fs = std::filesystem;
using test::Program;
using test::readWholeFile;
using text::literals::operator""_cp1251;
using Lines = std::vector<std::string>;

constexpr std::size_t kFileSize = 10258000;

std::size_t listOffset(int n)
{
    return record::kSize * static_cast<std::size_t>(n - 1);
}

void writeFile(const std::string& name, std::string_view bytes)
{
    std::ofstream(name, std::ios::binary) << bytes;
}

// A file as a user of the program on Windows may have it: every list valid, with texts, bytes
// beyond their lengths and reserved areas full of leftovers.
std::string lovedFile()
{
    std::mt19937 random(7);
    std::string file(kFileSize, '\0');
    for (char& byte : file)
        byte = static_cast<char>(random());
    for (int n = 1; n <= kListCount; ++n) {
        const std::size_t at = listOffset(n);
        // Length bytes within their capacities.
        file[at] = static_cast<char>(static_cast<unsigned char>(file[at]) % 152);
        for (int k = 0; k < kMacroCount; ++k) {
            char& command = file[at + record::kMacroCommands + 252 * static_cast<std::size_t>(k)];
            command = static_cast<char>(static_cast<unsigned char>(command) % 252);
            char& name = file[at + record::kMacroNames + 52 * static_cast<std::size_t>(k)];
            name = static_cast<char>(static_cast<unsigned char>(name) % 52);
            for (int j = 0; j < kHelpLineCount; ++j) {
                char& help = file[at + record::kMacroHelp + 1824 * static_cast<std::size_t>(k) +
                                  152 * static_cast<std::size_t>(j)];
                help = static_cast<char>(static_cast<unsigned char>(help) % 152);
            }
        }
        file.replace(at + record::kMarker, 4, std::string_view("\x39\x30\0\0", 4));
    }
    file[0] = 10; // list 1, the one on the panel, has a name
    return file;
}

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

TEST(CmdConfigTest, ProblemMessageTextIsTheProgramsOwn)
{
    EXPECT_EQ(configProblem(), "Проблема с файлом конфигурации, он будет перезаписан"_cp1251);
}

TEST(CmdConfigTest, AnIntactFileLoadsUnchangedAndIsSavedBackByteForByte)
{
    const std::string loved = lovedFile();
    Program p(firstStart(false));
    writeFile("CmdConfig", loved);
    p.start();
    EXPECT_TRUE(p.dialogs().messages.empty());

    // Entering and leaving the editor mode writes the store without a change.
    p.window().EditAllCmd.user().click();
    p.window().EditAllCmd.user().click();
    const std::string saved = readWholeFile("CmdConfig");
    ASSERT_EQ(saved.size(), kFileSize);
    EXPECT_TRUE(saved == loved);
}

TEST(CmdConfigTest, TrailingBytesLoadWithoutAWordAndTheNextSaveCutsThem)
{
    Program p(firstStart(false));
    writeFile("CmdConfig", defaultFile() + defaultFile().substr(0, record::kSize) + "stray");
    p.start();
    EXPECT_TRUE(p.dialogs().messages.empty());

    p.window().EditAllCmd.user().click();
    p.window().SaveF.user().click();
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
        Program p(firstStart(false));
        writeFile("CmdConfig", named);
        test::lengthenSparsely("CmdConfig", c.size);
        fs::create_hard_link("CmdConfig", "the long file");
        p.start();

        EXPECT_EQ(p.dialogs().messages, c.damaged ? Lines{configProblem()} : Lines{});
        EXPECT_EQ(p.main().MacroStore.ListName(1), c.damaged ? "List 1" : "Tools");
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
        Program p(firstStart(false));
        writeFile("CmdConfig.bak", "an older backup");
        writeFile("CmdConfig", c.file);
        p.start();

        EXPECT_EQ(p.dialogs().messages, Lines{configProblem()});
        EXPECT_TRUE(readWholeFile("CmdConfig.bak") == c.file);
        const MacroStore& store = p.main().MacroStore;
        EXPECT_TRUE(readWholeFile("CmdConfig") == store.bytes());
        EXPECT_EQ(store.ListName(1), "List 1");
        EXPECT_EQ(store.GetMacroName(49, 1), "");
        EXPECT_EQ(p.window().CBLists.text(), "List 1");
    }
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

TEST(CmdConfigTest, AFailedSaveKeepsTheOldFileWholeAndTellsWhy)
{
    Program p;
    const std::string before = readWholeFile("CmdConfig");

    p.window().EditAllCmd.user().click();
    p.window().macroEdits[0]->user().type("ping");
    {
        test::FileSizeLimit diskAlmostFull(1 << 20); // room for a tenth of the new file
        p.window().SaveF.user().click();
    }

    EXPECT_EQ(p.dialogs().messages, Lines{"Disk full"});
    EXPECT_TRUE(readWholeFile("CmdConfig") == before);
    EXPECT_EQ(std::distance(fs::directory_iterator("."), fs::directory_iterator()), 3);
    EXPECT_TRUE(p.window().SaveF.enabled());
    // The edit is still in memory and reaches the file with the next save that works.
    p.window().SaveF.user().click();
    EXPECT_EQ(readWholeFile("CmdConfig").substr(record::kMacroNames, 5), "\x04ping");
}

TEST(CmdConfigTest, ShowingAListNamesItWithoutWritingTheFile)
{
    std::string file = defaultFile();
    file[listOffset(7)] = 0; // list 7 has no name
    Program p(firstStart(false));
    writeFile("CmdConfig", file);
    p.start();
    auto& f = p.window();

    EXPECT_EQ(f.CBLists.items()[6], "");
    f.CBLists.user().select(6);
    EXPECT_EQ(f.CBLists.items()[6], "[7]");
    EXPECT_EQ(f.CBLists.text(), "[7]");
    EXPECT_EQ(p.main().MacroStore.ListName(7), "[7]");
    EXPECT_TRUE(readWholeFile("CmdConfig") == file);
}

} // namespace
} // namespace velmora::macros
