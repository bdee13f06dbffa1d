// The history file "OldCmd" through the whole program: its load at start-up and its save at
// shutdown, and the damaged files a user may have.
#include "tests/support/connected.h"
#include "tests/support/program.h"
#include "tests/support/temporary_folder.h"

#include "forms/user_input.h"
#include "text/windows1251.h"
#include "tx/history_file.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

namespace velmora::tx {
namespace {

using namespace std::chrono_literals;
using Lines = std::vector<std::string>;
using test::Connected;
using test::Program;
using text::literals::operator""_cp1251;

std::string contentOf(const std::filesystem::path& path)
{
    std::ifstream file(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << file.rdbuf();
    return bytes.str();
}

// Binary mode, so bytes such as '\0' are written unchanged.
void writeFile(const std::filesystem::path& path, std::string_view bytes)
{
    std::ofstream(path, std::ios::binary) << bytes;
}

TEST(HistoryFileTest, FirstStartCreatesFiftyEmptyRecordsAndTheDropDownOpensEmpty)
{
    Program p;
    // Fifty empty records of 256 bytes each: 50 × 256 = 12800 zero bytes.
    EXPECT_EQ(contentOf(p.directory() / "OldCmd"), std::string(12800, '\0'));
    // keyUp(40) on the command field opens the FastOldCmd drop-down, which here must be shown and
    // empty.
    p.window().MainStrCmd.user().keyUp(40);
    EXPECT_TRUE(p.window().FastOldCmd.visible());
    EXPECT_TRUE(p.window().FastOldCmd.items().empty());
    EXPECT_TRUE(p.dialogs().messages.empty());
}

TEST(HistoryFileTest, TheHistoryAndItsOrderSurviveARestart)
{
    std::string saved;
    {
        Connected c;
        // Trace: after AT the list is [AT]; after ATI it is [ATI, AT]; AT again moves to the front
        // instead of being added twice, giving [AT, ATI].
        for (std::string_view command : {"AT", "ATI", "AT"})
            c.enter(command);
        ASSERT_TRUE(c.p.application().close());
        saved = contentOf(c.p.directory() / "OldCmd");
    }
    // start = false, so the saved file can be put in place before start-up reads it.
    Program next({.systemPorts = {}, .serial = Program::Serial::InMemory, .start = false});
    writeFile(next.directory() / "OldCmd", saved);
    next.start();
    EXPECT_EQ(next.main().history.table().usedEntries(), (Lines{"AT", "ATI"}));
    EXPECT_EQ(next.window().OldCmdList.items(), (Lines{"AT", "ATI"}));
    next.window().MainStrCmd.user().keyUp(40);
    EXPECT_EQ(next.window().FastOldCmd.items(), (Lines{"AT", "ATI"}));
}

TEST(HistoryFileTest, AfterFiftyOneCommandsTheFirstHasLeft)
{
    Connected c;
    for (int i = 1; i <= 51; ++i)
        c.enter("CMD" + std::to_string(i));
    // Fifty-one commands go into fifty slots: CMD51 is entry 1, CMD2 is entry 50, and CMD1 is
    // gone. The 300-character command is sent but not stored, so it pushes nothing out.
    c.enter(std::string(300, 'L')); // sent, never remembered
    ASSERT_TRUE(c.p.application().close());
    const HistoryFileContent saved = readHistoryFile(contentOf(c.p.directory() / "OldCmd"));
    EXPECT_EQ(saved.table.entry(1), "CMD51");
    EXPECT_EQ(saved.table.entry(50), "CMD2");
}

TEST(HistoryFileTest, AShortFileIsReportedKeptAsBackupAndTheRestOfStartUpRuns)
{
    Program p({.systemPorts = {{.name = "ttyUSB0", .description = "", .path = "", .identity = {}}},
               .serial = Program::Serial::InMemory,
               .start = false});
    // Two records of 256 bytes instead of fifty: each begins with a length byte followed by the
    // text, \x02 then "OK" and \x03 then "ATI".
    std::string shortFile(256 * 2, '\0');
    shortFile.replace(0, 3, "\x02OK");
    shortFile.replace(256, 4,
                      "\x03"
                      "ATI");
    writeFile(p.directory() / "OldCmd", shortFile);
    p.start();

    // The shortfall is reported, yet start-up goes on, loading the two records read and filling
    // the port list.
    EXPECT_EQ(p.dialogs().messages, Lines{"Read beyond end of file"});
    EXPECT_EQ(p.window().OldCmdList.items(), (Lines{"OK", "ATI"})); // what was read is there
    EXPECT_EQ(p.window().ComPort.text(), "ttyUSB0");                // the port list still ran

    ASSERT_TRUE(p.application().close());
    // The short file survives byte for byte as OldCmd.bak, and its replacement is complete and
    // keeps the same two commands.
    EXPECT_EQ(contentOf(p.directory() / "OldCmd.bak"), shortFile);
    const HistoryFileContent saved = readHistoryFile(contentOf(p.directory() / "OldCmd"));
    EXPECT_TRUE(saved.complete());
    EXPECT_EQ(saved.table.usedEntries(), (Lines{"OK", "ATI"}));
}

TEST(HistoryFileTest, ALongerFileLoadsSilentlyAndIsKeptBeforeItIsReplaced)
{
    Program p({.systemPorts = {}, .serial = Program::Serial::InMemory, .start = false});
    // A full 12800 bytes plus extra: loaded with no message, still kept as OldCmd.bak, and
    // replaced by a file of exactly 12800 bytes.
    std::string longer(12800, '\0');
    longer.replace(0, 3, "\x02OK");
    longer += "trailing bytes";
    writeFile(p.directory() / "OldCmd", longer);
    p.start();
    EXPECT_TRUE(p.dialogs().messages.empty());
    EXPECT_EQ(p.window().OldCmdList.items(), Lines{"OK"});

    ASSERT_TRUE(p.application().close());
    EXPECT_EQ(contentOf(p.directory() / "OldCmd.bak"), longer);
    EXPECT_EQ(contentOf(p.directory() / "OldCmd").size(), 12800u);
}

// A file far longer than a history file can be (a truncate, a disk error) is damaged: its
// records are read and nothing past them, it is reported, and it is kept as "OldCmd.bak" (the
// same file under a second name) before the shutdown replaces it.
TEST(HistoryFileTest, AFarTooLongFileIsReportedAndKeptWithoutBeingRead)
{
    struct Case
    {
        std::uintmax_t size;
        bool damaged;
    };
    // The limit: up to 64 KiB past kHistoryFileSize is accepted silently, and one byte more is
    // reported as damaged.
    const Case cases[] = {
        {kHistoryFileSize + 64 * 1024, false}, // stray bytes: kept all the same, silently
        {kHistoryFileSize + 64 * 1024 + 1, true},
        {test::kTebibyte, true}, // truncate -s 1T OldCmd
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.size);
        Program p(
            {.systemPorts = {{.name = "ttyUSB0", .description = "", .path = "", .identity = {}}},
             .serial = Program::Serial::InMemory,
             .start = false});
        std::string records(kHistoryFileSize, '\0');
        records.replace(0, 3, "\x02OK");
        writeFile("OldCmd", records);
        test::lengthenSparsely("OldCmd", c.size);
        // A second name for the same file lets equivalent() show afterwards that OldCmd.bak is
        // that very file, not a copy of it.
        std::filesystem::create_hard_link("OldCmd", "the long file");
        p.start();

        const Lines told = {"File too long\n\"OldCmd\" занимает "_cp1251 + std::to_string(c.size) +
                            " байт, больше, чем программа туда когда-либо записывает, и считается "
                            "повреждённым. Он сохраняется как \"OldCmd.bak\", прежде чем его "
                            "место займёт новый файл."_cp1251};
        // The message, which states the file's size, appears only in the damaged cases.
        EXPECT_EQ(p.dialogs().messages, c.damaged ? told : Lines{});
        EXPECT_EQ(p.window().OldCmdList.items(), Lines{"OK"}); // what was read is there
        EXPECT_EQ(p.window().ComPort.text(), "ttyUSB0");       // the port list still ran
        ASSERT_TRUE(p.application().close());
        EXPECT_TRUE(std::filesystem::equivalent("OldCmd.bak", "the long file"));
        // Whatever the old size, the new OldCmd is exactly kHistoryFileSize bytes.
        EXPECT_EQ(std::filesystem::file_size("OldCmd"), kHistoryFileSize);
    }
}

TEST(HistoryFileTest, AFileDeletedWhileRunningIsNotWrittenAgain)
{
    Connected c;
    c.enter("AT");
    // The file is removed after a command was entered, so closing would have something to save.
    std::filesystem::remove(c.p.directory() / "OldCmd");
    ASSERT_TRUE(c.p.application().close());
    EXPECT_FALSE(std::filesystem::exists(c.p.directory() / "OldCmd"));
}

TEST(HistoryFileTest, AFolderByTheFilesNameIsToldAtStartAndLeftAloneAtTheEnd)
{
    Program p({.systemPorts = {}, .serial = Program::Serial::InMemory, .start = false});
    std::filesystem::create_directory(p.directory() / "OldCmd");
    p.start();
    // A folder named OldCmd is reported once at start; closing adds no second message and leaves
    // the folder in place.
    EXPECT_EQ(p.dialogs().messages.size(), 1u);

    p.window().PeriodTX.user().editText("250");
    EXPECT_TRUE(p.application().close());
    EXPECT_EQ(p.dialogs().messages.size(), 1u);
    EXPECT_TRUE(std::filesystem::is_directory(p.directory() / "OldCmd"));
    // The other settings are still saved: the four bytes compared are 250 as a little-endian
    // 32-bit value, the period typed into PeriodTX.
    EXPECT_EQ(contentOf(p.directory() / "CfgTerminal").substr(280, 4),
              std::string("\xFA\0\0\0", 4));
}

TEST(HistoryFileTest, AGoodFileIsReplacedWithoutABackup)
{
    Connected c;
    c.enter("AT");
    ASSERT_TRUE(c.p.application().close());
    // A good file gets no OldCmd.bak, and no OldCmd.tmp is left behind.
    EXPECT_FALSE(std::filesystem::exists(c.p.directory() / "OldCmd.bak"));
    EXPECT_FALSE(std::filesystem::exists(c.p.directory() / "OldCmd.tmp"));
    EXPECT_EQ(readHistoryFile(contentOf(c.p.directory() / "OldCmd")).table.entry(1), "AT");
}

} // namespace
} // namespace velmora::tx
