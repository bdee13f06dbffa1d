// Command files: loading one through the open-file dialog, going back, and sending its lines
// in each mode, against a device held in memory that the test answers.
#include "tests/sending/sending_bench.h"

#include "forms/user_input.h"
#include "sending/command_file.h"
#include "sending/texts.h"
#include "text/windows1251.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sys/stat.h>

namespace velmora::sending {
namespace {

using namespace std::chrono_literals;
using namespace text::literals;
using Lines = std::vector<std::string>;

// The sending modes connected to a device, with command files written into the bench's
// directory.
struct FileSending : ConnectedSendingBench
{
    window::MainForm& w() { return s.b.form; }

    std::string write(std::string_view name, std::string_view bytes)
    {
        const std::filesystem::path path = s.b.directory.path() / name;
        std::ofstream(path, std::ios::binary) << bytes;
        return path.string();
    }

    // Picks the file in the open-file dialog.
    void load(std::string_view bytes, std::string_view name = "commands.txt")
    {
        s.b.dialogs.openFileReplies.push_back(write(name, bytes));
        w().ButtonReadFile.user().click();
    }

    void answer()
    {
        device.arrive("OK\r\n");
        s.b.clock.advance(2ms);
    }

    // What the device received since the last call.
    std::string sent()
    {
        std::string fresh = device.written.substr(seen_);
        seen_ = device.written.size();
        return fresh;
    }

    const Lines& messages() { return s.b.dialogs.messages; }

private:
    std::size_t seen_ = 0;
};

constexpr std::string_view kThreeLines = "A1\r\nA2\r\nA3\r\n";

TEST(CommandFileViewTest, BackRestoresTheMacroPanel)
{
    FileSending f;
    auto& w = f.w();
    w.STListName.setCaption("List one");
    f.load(kThreeLines);
    w.ButtonReadFile.user().click();

    EXPECT_EQ(w.ButtonReadFile.caption(), kFromFileCaption);
    EXPECT_FALSE(f.s.sendingModes.CommandFileMode());
    EXPECT_EQ(w.STListName.caption(), "List one");
    EXPECT_TRUE(w.STListName.showHint());
    EXPECT_EQ(w.STListName.width(), w.CBLists.width());
    EXPECT_TRUE(w.OldCmdList.items().empty());
    for (const forms::Control* hidden : std::initializer_list<const forms::Control*>{
             &w.OldCmdList, &w.SendStart, &w.CiklSend, &w.STListName})
        EXPECT_FALSE(hidden->visible()) << hidden->name();
    for (const forms::Control* shown : std::initializer_list<const forms::Control*>{
             &w.CBLists, &w.EditAllCmd, &w.RBName, &w.RbData})
        EXPECT_TRUE(shown->visible()) << shown->name();
    EXPECT_FALSE(f.s.sendingModes.CommandFileMode());
    EXPECT_TRUE(f.s.sendingModes.ListShowsHistory());

    // The hidden list follows the history from now on.
    f.s.b.enter("AT");
    EXPECT_EQ(w.OldCmdList.items(), Lines{"AT"});
}

TEST(CommandFileViewTest, CancellingTheDialogChangesNothing)
{
    FileSending f;
    f.w().ButtonReadFile.user().click(); // no reply scripted: the user cancels
    EXPECT_EQ(f.w().ButtonReadFile.caption(), kFromFileCaption);
    EXPECT_FALSE(f.s.sendingModes.CommandFileMode());
    EXPECT_FALSE(f.w().OldCmdList.visible());
    EXPECT_FALSE(f.s.sendingModes.CommandFileMode());
}

TEST(CommandFileViewTest, AFileThatCannotBeReadShowsTheRuntimeMessageAndChangesNothing)
{
    struct Case
    {
        std::string_view name;
        std::string path;
        std::string message;
    };
    FileSending f;
    std::filesystem::create_directory(f.s.b.directory.path() / "folder");
    // A named pipe nobody writes to would wait for a writer for ever; a device node (a path
    // typed into the dialog, /dev/zero) would never end.
    ASSERT_EQ(::mkfifo((f.s.b.directory.path() / "pipe").c_str(), 0600), 0);
    const Case cases[] = {
        {"a folder", (f.s.b.directory.path() / "folder").string(), "File access denied"},
        {"a named pipe", (f.s.b.directory.path() / "pipe").string(), "File access denied"},
        {"a device", "/dev/zero", "File access denied"},
        {"a file gone meanwhile", (f.s.b.directory.path() / "gone.txt").string(), "File not found"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        f.s.b.dialogs.messages.clear();
        f.s.b.dialogs.openFileReplies.push_back(c.path);
        f.w().ButtonReadFile.user().click();
        EXPECT_EQ(f.messages(), Lines{c.message});
        EXPECT_EQ(f.w().ButtonReadFile.caption(), kFromFileCaption);
        EXPECT_FALSE(f.w().OldCmdList.visible());
        EXPECT_FALSE(f.s.sendingModes.CommandFileMode());
    }
}

TEST(CommandFileViewTest, FiveHundredLinesAreABigFileAndFourHundredNinetyNineAreNot)
{
    const auto lines = [](int count) {
        std::string bytes;
        for (int i = 0; i < count; ++i)
            bytes += "C" + std::to_string(i) + "\r\n";
        return bytes;
    };
    FileSending f;
    f.load(lines(499));
    EXPECT_EQ(f.w().OldCmdList.items().size(), 499u);
    EXPECT_TRUE(f.messages().empty());

    f.w().ButtonReadFile.user().click();
    f.load(lines(500));
    EXPECT_EQ(f.w().OldCmdList.items().size(), 500u);
    EXPECT_EQ(f.messages(), Lines{kBigFile});
}

// A huge file picked by mistake (a disk image, a week's capture) is read only as far as a
// command file could reach: what lies beyond is ignored as the lines past the 500th are.
TEST(CommandFileViewTest, AFileBeyondTheByteLimitIsReadOnlyToItAndIsABigFile)
{
    FileSending f;
    f.load("AT\r\nATI\r\n" + std::string(kCommandFileByteLimit, 'x') + "\r\nAFTER\r\n");
    EXPECT_EQ(f.w().OldCmdList.items(), (Lines{"AT", "ATI"}));
    EXPECT_EQ(f.messages(), Lines{kBigFile});

    // Cut inside a line: that line is not listed, half a command being no command.
    f.w().ButtonReadFile.user().click();
    f.s.b.dialogs.messages.clear();
    f.load("AT\r\n" + std::string(kCommandFileByteLimit - 6, 'x') + "\r\nLATE\r\n");
    EXPECT_EQ(f.w().OldCmdList.items(), (Lines{"AT"}));
    EXPECT_EQ(f.messages(), Lines{kBigFile});

    // A file of exactly the limit is read whole.
    f.w().ButtonReadFile.user().click();
    f.s.b.dialogs.messages.clear();
    std::string whole(kCommandFileByteLimit, 'x');
    whole.replace(0, 4, "AT\r\n");
    whole.replace(whole.size() - 6, 6, "\r\nEND");
    f.load(whole);
    EXPECT_EQ(f.w().OldCmdList.items(), (Lines{"AT", "END"}));
    EXPECT_TRUE(f.messages().empty());
}

TEST(CommandFileViewTest, ManualModeSendsOneLinePerClickAndSaysWhenAllAreSent)
{
    FileSending f;
    f.load(kThreeLines);
    for (std::string_view expected : {"A1\r", "A2\r", "A3\r"}) {
        f.w().SendStart.user().click();
        EXPECT_EQ(f.sent(), expected);
    }
    f.w().SendStart.user().click();
    EXPECT_EQ(f.sent(), "");
    EXPECT_EQ(f.messages(), Lines{kAllCommandsSent});
    f.w().SendStart.user().click();
    EXPECT_EQ(f.sent(), "A1\r");
}

TEST(CommandFileViewTest, AnEmptyFileIsAllSentAtTheFirstClick)
{
    FileSending f;
    f.load("");
    EXPECT_TRUE(f.w().OldCmdList.items().empty());
    f.w().SendStart.user().click();
    EXPECT_EQ(f.messages(), Lines{kAllCommandsSent});
    EXPECT_EQ(f.sent(), "");
}

TEST(CommandFileViewTest, ALongLineIsLeftOutOfTheList)
{
    FileSending f;
    f.load("A1\r\n" + std::string(300, 'x') + "\r\nA2\r\n");
    EXPECT_EQ(f.w().OldCmdList.items(), (Lines{"A1", "A2"}));
}

TEST(CommandFileViewTest, AfterAnswerSendsOneLinePerAnswerAndStopsAtTheEnd)
{
    FileSending f;
    f.w().RBAfterAns.user().click();
    f.load(kThreeLines);
    f.w().SendStart.user().click();
    EXPECT_EQ(f.sent(), "A1\r");
    f.answer();
    EXPECT_EQ(f.sent(), "A2\r");
    f.answer();
    EXPECT_EQ(f.sent(), "A3\r");
    f.answer();
    EXPECT_EQ(f.sent(), "");
    EXPECT_EQ(f.messages(), Lines{kAllCommandsSent});
    f.answer(); // a later answer runs the list again
    EXPECT_EQ(f.sent(), "A1\r");
}

// An empty line sends nothing, so no answer would come to move the chain on: the chain goes
// past empty lines, wherever they are, to the next command.
TEST(CommandFileViewTest, AfterAnswerGoesPastEmptyLines)
{
    struct Case
    {
        const char* what;
        std::string_view file;
        bool cyclic;
        std::string sent; // after the start and four answers
        std::size_t allSentNotices;
    };
    const Case cases[] = {
        {"in the middle", "A1\r\n\r\n\r\nA2\r\n", false, "A1\rA2\rA1\rA2\r", 1},
        {"first and last", "\r\nA1\r\nA2\r\n\r\n", false, "A1\rA2\rA1\rA2\r", 1},
        {"cyclic", "\r\nA1\r\n\r\nA2\r\n\r\n", true, "A1\rA2\rA1\rA2\rA1\r", 0},
        {"nothing but empty lines, cyclic", "\r\n\r\n", true, "", 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        FileSending f;
        f.w().RBAfterAns.user().click();
        f.load(c.file);
        if (c.cyclic) f.w().CiklSend.user().click();
        f.w().SendStart.user().click();
        for (int i = 0; i < 4; ++i)
            f.answer();
        EXPECT_EQ(f.sent(), c.sent);
        EXPECT_EQ(f.messages().size(), c.allSentNotices);
    }
}

TEST(CommandFileViewTest, AfterAnswerWithCyclicSendingGoesRoundAndRound)
{
    FileSending f;
    f.w().RBAfterAns.user().click();
    f.load(kThreeLines);
    f.w().CiklSend.user().click();
    f.w().SendStart.user().click();
    for (int i = 0; i < 6; ++i)
        f.answer();
    EXPECT_EQ(f.sent(), "A1\rA2\rA3\rA1\rA2\rA3\rA1\r");
    EXPECT_TRUE(f.messages().empty());
}

TEST(CommandFileViewTest, StartWithCyclicSendingAtTheEndOfTheListBeginsItAgain)
{
    FileSending f;
    f.w().RBAfterAns.user().click();
    f.load(kThreeLines);
    f.w().CiklSend.user().click();
    f.w().SendStart.user().click();
    f.answer();
    f.answer();
    EXPECT_EQ(f.sent(), "A1\rA2\rA3\r");
    // The last line's answer never comes; Start carries the list on at its first line.
    f.w().SendStart.user().click();
    EXPECT_EQ(f.sent(), "A1\r");
    EXPECT_TRUE(f.messages().empty());
    f.answer();
    EXPECT_EQ(f.sent(), "A2\r");
}

TEST(CommandFileViewTest, TheAfterAnswerEndIsToldEvenAfterThePeriodTimerHasTicked)
{
    FileSending f;
    f.w().PeriodTX.setText("50000");
    f.w().RBPeriod.user().click();
    f.s.b.clock.advance(5ms); // the period timer ticks
    f.w().RBAfterAns.user().click();
    f.load("A1\r\n");
    f.w().SendStart.user().click();
    f.answer();
    EXPECT_EQ(f.messages(), Lines{kAllCommandsSent});
}

TEST(CommandFileViewTest, PeriodSendsOneLinePerPeriodFromTheLoadAndStopsAtTheEnd)
{
    FileSending f;
    f.w().PeriodTX.setText("200");
    f.w().RBPeriod.user().click();
    f.load(kThreeLines);
    f.s.b.clock.advance(1ms);
    EXPECT_EQ(f.sent(), "A1\r");
    f.s.b.clock.advance(200ms);
    EXPECT_EQ(f.sent(), ""); // 200 ms is not yet more than the period
    f.s.b.clock.advance(1ms);
    EXPECT_EQ(f.sent(), "A2\r");
    f.s.b.clock.advance(201ms);
    EXPECT_EQ(f.sent(), "A3\r");
    f.s.b.clock.advance(201ms);
    EXPECT_EQ(f.sent(), "");
    EXPECT_EQ(f.messages(), Lines{kAllCommandsSent});
    EXPECT_FALSE(f.w().TimerPeriod.enabled());
    f.s.b.clock.advance(2000ms);
    EXPECT_EQ(f.sent(), "");

    f.w().SendStart.user().click(); // starts the run again from line 0
    f.s.b.clock.advance(1ms);
    EXPECT_EQ(f.sent(), "A1\r");
}

TEST(CommandFileViewTest, PeriodWithCyclicSendingSkipsOnePeriodThenStartsAgain)
{
    FileSending f;
    f.w().PeriodTX.setText("200");
    f.w().RBPeriod.user().click();
    f.load(kThreeLines);
    f.w().CiklSend.user().click();
    f.s.b.clock.advance(1ms + 2 * 201ms);
    EXPECT_EQ(f.sent(), "A1\rA2\rA3\r");
    f.s.b.clock.advance(201ms);
    EXPECT_EQ(f.sent(), ""); // the end: nothing on this period
    f.s.b.clock.advance(201ms);
    EXPECT_EQ(f.sent(), "A1\r");
    EXPECT_TRUE(f.messages().empty());
}

TEST(CommandFileViewTest, BackAndANewLoadStartTheNewFileAtItsFirstLine)
{
    FileSending f;
    f.load(kThreeLines);
    f.w().SendStart.user().click();
    f.w().SendStart.user().click();
    EXPECT_EQ(f.sent(), "A1\rA2\r");

    f.w().ButtonReadFile.user().click();
    f.load("B1\r\nB2\r\n", "second.txt");
    f.w().SendStart.user().click();
    EXPECT_EQ(f.sent(), "B1\r");
}

TEST(CommandFileViewTest, StartingWithThePortClosedShowsTheWindowAndStillMovesOn)
{
    SendingBench s;
    const std::string path = (s.b.directory.path() / "c.txt").string();
    std::ofstream(path) << kThreeLines;
    s.b.dialogs.openFileReplies.push_back(path);
    s.b.form.ButtonReadFile.user().click();
    s.b.form.SendStart.user().click();
    EXPECT_EQ(s.b.dialogs.modalWindows, Lines{"OpenPortError"});
    EXPECT_EQ(s.sendingModes.CommandIndex(), 1);
}

TEST(CommandFileViewTest, OpeningTheHistoryDropDownLeavesTheLoadedFileAlone)
{
    FileSending f;
    f.s.b.enter("HIST");
    f.load(kThreeLines);
    f.w().MainStrCmd.user().keyUp(40);
    EXPECT_EQ(f.w().FastOldCmd.items(), Lines{"HIST"});
    EXPECT_EQ(f.w().OldCmdList.items(), (Lines{"A1", "A2", "A3"}));
}

TEST(CommandFileViewTest, AUtf8FileSendsWhatTheListShows)
{
    FileSending f;
    f.load("\xEF\xBB\xBFПривет\r\n");
    EXPECT_EQ(f.w().OldCmdList.items(), Lines{"Привет"_cp1251});
    f.w().SendStart.user().click();
    EXPECT_EQ(f.sent(), "Привет\r"_cp1251);
}

} // namespace
} // namespace velmora::sending
