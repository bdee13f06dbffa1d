// "CfgTerminal" through the whole program: written at shutdown from what the user left, read
// and applied at the next start, and files that are missing, short or damaged.
#include "tests/support/program.h"

#include "forms/combo_box.h"
#include "forms/user_input.h"
#include "platform/runtime_error.h"
#include "serial/texts.h"
#include "settings/settings_record.h"
#include "text/windows1251.h"

#include <filesystem>
#include <fstream>
#include <functional>
#include <gtest/gtest.h>
#include <optional>
#include <sstream>
#include <sys/stat.h>

namespace velmora::settings {
namespace {

using test::Program;
using text::literals::operator""_cp1251;
namespace fs = std::filesystem;

// Reads the whole file in binary mode, so the zero bytes and raw colour bytes of a settings record
// come back unchanged for byte-by-byte comparison.
std::string readBytes(const fs::path& path)
{
    std::ifstream file(path, std::ios::binary);
    std::ostringstream content;
    content << file.rdbuf();
    return content.str();
}

void writeBytes(const fs::path& path, const std::string& bytes)
{
    // The default open mode truncates, so the file holds exactly these bytes. The temporary stream
    // closes at the end of the statement, so the bytes are on disk before the next line starts the
    // program.
    std::ofstream(path, std::ios::binary) << bytes;
}

// A program not started yet, offered these system ports.
Program::Options notStarted(std::vector<PortInfo> systemPorts = {})
{
    Program::Options options;
    options.systemPorts = std::move(systemPorts);
    // Left unstarted so a test can put a "CfgTerminal" or hook handlers in place before start-up
    // reads the file and applies it.
    options.start = false;
    return options;
}

// A program started in a fresh directory that holds this "CfgTerminal".
void startWith(std::optional<Program>& p, const std::string& settings)
{
    // The order matters: the program's directory exists only once the Program is built, and the
    // file must be written before start() reads it.
    p.emplace(notStarted());
    writeBytes(p->directory() / "CfgTerminal", settings);
    p->start();
}

// Closes the program, and starts it again with the settings file it left.
void restart(std::optional<Program>& p)
{
    // Only a successful close writes the file. Without this check, the bytes read next could be
    // the file as it was at start-up.
    ASSERT_TRUE(p->application().close());
    // The bytes are copied out before reset() destroys the old Program, because startWith builds
    // the next one in a fresh directory and writes them there.
    const std::string settings = readBytes(p->directory() / "CfgTerminal");
    p.reset();
    startWith(p, settings);
}

// Builds the encoded record a default run leaves: the same values the ADefaultRun test spells out
// byte by byte. Only what the test's change alters differs, so each test states just the fields it
// cares about.
std::string recordWith(const std::function<void(SettingsRecord&)>& change)
{
    SettingsRecord r;
    r.baudRateIndex = 0;
    r.dataBitsIndex = 3;
    r.logFontSize = 8;
    r.background = forms::colors::kBtnFace;
    r.textColor = forms::colors::kWindowText;
    r.displayMode = 1;
    r.sendMode = 1;
    r.periodMs = 1000;
    r.tail = "$0D";
    r.macroButtonsShowNames = true;
    change(r);
    return encodeSettings(r);
}

TEST(SettingsFileTest, FirstStartCreatesTheBlankFileAndLeavesTheDesignAlone)
{
    Program p;
    // No file existed, so start-up creates one of 788 zero bytes and applies nothing from it. The
    // design's values, such as 1200 baud and the "$0D" tail, stay on screen.
    EXPECT_EQ(readBytes(p.directory() / "CfgTerminal"), std::string(788, '\0'));
    EXPECT_EQ(p.window().SriftText.caption(), "8");
    EXPECT_EQ(p.window().BaudRate.text(), "1200");
    EXPECT_EQ(p.window().AddStrCmd.text(), "$0D");
    EXPECT_TRUE(p.window().RBName.checked());
    EXPECT_TRUE(p.dialogs().messages.empty());
}

TEST(SettingsFileTest, TheBlankFileOfAFirstRunThatNeverClosedChangesNothing)
{
    std::optional<Program> p;
    // Read as stored values, zeros would mean entry 0 of each list and colour 0 for both text and
    // background. The checks below show start-up treats this all-zero file as "nothing saved"
    // instead.
    startWith(p, std::string(788, '\0')); // the first run was killed before its shutdown
    const window::MainForm& w = p->window();
    EXPECT_EQ(w.ComBits.text(), "8");                      // not the 5 data bits of entry 0
    EXPECT_EQ(w.MainStrCmd.color(), w.MainWindow.color()); // not black on black
    EXPECT_NE(w.MainStrCmd.font().color, w.MainStrCmd.color());
    EXPECT_EQ(w.MainWindow.font().size, 8);
    EXPECT_EQ(w.PeriodTX.text(), "1000");
    EXPECT_TRUE(w.RBName.checked());
    EXPECT_EQ(w.SriftText.caption(), "8");
    EXPECT_TRUE(p->dialogs().messages.empty());
}

TEST(SettingsFileTest, ADefaultRunLeavesTheDesignValuesByteForByte)
{
    Program p;
    ASSERT_TRUE(p.application().close());

    std::string expected(788, '\0');
    // Each index is stored as one byte. Entry 3 of the data-bits list is "8", as the window shows
    // after a first start.
    expected[5] = 3;                             // data bits: the fourth entry, "8"
    expected[264] = 8;                           // font size
    // The count 4 is needed because the literal holds zero bytes. Without it, replace would stop
    // at the first '\0' and copy only one byte.
    expected.replace(268, 4, "\x0F\0\0\xFF", 4); // background: the button face
    expected.replace(272, 4, "\x08\0\0\xFF", 4); // text: the window text
    expected[277] = 1;                           // ASCII
    expected[278] = 1;                           // manual sending
    // The period is a 32-bit little-endian integer: 0xE8 + 0x03 × 256 = 232 + 768 = 1000.
    expected.replace(280, 4, "\xE8\x03\0\0", 4); // period 1000
    // The tail is stored as a length byte followed by its characters: 3, then "$0D". It fills
    // exactly the four bytes at 536..539.
    expected.replace(536, 4, "\x03$0D");         // the tail
    expected[787] = 1;                           // macro buttons show names
    EXPECT_EQ(readBytes(p.directory() / "CfgTerminal"), expected);
}

TEST(SettingsFileTest, WhatTheUserSetComesBackAfterARestart)
{
    std::optional<Program> p;
    p.emplace();
    auto* w = &p->window();
    p->devices().addDevice("/dev/ttyS0");

    // Entry 5 of the rate list is the 38400 that is checked after the restart.
    w->BaudRate.user().select(5);
    w->ComStopBits.user().select(2);
    w->AutoConnect.user().click();
    for (int i = 0; i < 11; ++i)
        w->TimeOutRx.user().clickArrow(true); // 1 .. 10, 15
    w->FiltrLog.user().type("OK");
    for (int i = 0; i < 3; ++i)
        w->Srift.user().clickArrow(true);
    for (int i = 0; i < 4; ++i)
        w->BTPalitra.user().click(); // the fourth scheme: lime on black
    w->VisTime.user().click();
    w->RBPeriod.user().click();
    w->RBHEX.user().click();
    w->RbData.user().click();
    w->PeriodTX.user().editText("250");
    w->SendAsReconn.user().click();
    w->MainStrCmd.user().type("01 02");
    w->AddStrCmd.user().type("AA");
    // Connecting makes "/dev/ttyS0" the last opened port, which the file keeps and the port box
    // shows again.
    p->connectTo("/dev/ttyS0");
    ASSERT_TRUE(p->main().portLink.isOpen());

    restart(p);
    // restart() destroyed the old Program, so the pointer must be taken again from the new one
    // before any check.
    w = &p->window();
    EXPECT_TRUE(p->dialogs().messages.empty());
    EXPECT_EQ(w->ComPort.text(), "/dev/ttyS0");
    EXPECT_EQ(w->BaudRate.text(), "38400");
    EXPECT_EQ(w->ComBits.text(), "8");
    EXPECT_EQ(w->ComStopBits.text(), "2");
    EXPECT_TRUE(w->AutoConnect.checked());
    EXPECT_EQ(p->main().receive.RxTimeoutMs(), 15);
    EXPECT_EQ(w->TimeOutAns.caption(), "TimeRX: 15");
    EXPECT_EQ(w->TimeOutAns.color(), forms::colors::kYellow);
    EXPECT_EQ(w->FiltrLog.text(), "OK");
    EXPECT_EQ(w->FiltrLog.color(), forms::colors::kWindow);
    EXPECT_EQ(p->main().logAppearance.LogFontSize(), 11);
    EXPECT_EQ(w->SriftText.caption(), "11");
    EXPECT_EQ(w->MainWindow.font().size, 11);
    EXPECT_EQ(w->SecondWindow.font().size, 11);
    // Each of these six fields takes the chosen scheme's black background and lime text.
    // SecondWindow is checked apart because it keeps its own kInfoBk colour.
    for (const forms::Control* field :
         std::initializer_list<const forms::Control*>{&w->MainWindow, &w->MainStrCmd, &w->AddStrCmd,
                                                      &w->FastOldCmd, &w->OldCmdList, &w->LBTail}) {
        SCOPED_TRACE(field->name());
        EXPECT_EQ(field->color(), forms::colors::kBlack);
        EXPECT_EQ(field->font().color, forms::colors::kLime);
    }
    EXPECT_EQ(w->SecondWindow.color(), forms::colors::kInfoBk);
    EXPECT_TRUE(w->VisTime.checked());
    EXPECT_TRUE(w->RBPeriod.checked());
    EXPECT_TRUE(w->RBHEX.checked());
    EXPECT_TRUE(w->RbData.checked());
    EXPECT_FALSE(w->RBName.checked());
    EXPECT_EQ(w->PeriodTX.text(), "250");
    EXPECT_TRUE(w->SendAsReconn.checked());
    EXPECT_EQ(w->MainStrCmd.text(), "01 02");
    EXPECT_EQ(w->AddStrCmd.text(), "AA");      // the stored tail wins over HEX's emptying
    EXPECT_FALSE(p->main().portLink.isOpen()); // no port is opened at start-up
}

// A rate of the list comes back by its entry; one typed into the box comes back as typed, from
// the trailer, while the record's index says "no entry" as it always has.
TEST(SettingsFileTest, AFastOrATypedRateComesBackAfterARestart)
{
    struct Case
    {
        // How the rate is chosen, the index byte the file must hold at offset 4, and the text the
        // box must show after the restart.
        std::function<void(forms::ComboBox&)> choose;
        std::uint8_t storedIndex;
        std::string shown;
    };
    // A listed entry is stored by its index (10). A typed rate not in the list is stored as 255,
    // meaning no entry. A typed "4000000" is stored as 15, the list entry it matches.
    const Case cases[] = {
        {[](forms::ComboBox& box) { box.user().select(10); }, 10, "921600"},
        {[](forms::ComboBox& box) { box.user().editText("250000"); }, 255, "250000"},
        {[](forms::ComboBox& box) { box.user().editText("4000000"); }, 15, "4000000"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.shown);
        std::optional<Program> p;
        p.emplace();
        c.choose(p->window().BaudRate);

        restart(p);

        const std::string bytes = readBytes(p->directory() / "CfgTerminal");
        EXPECT_EQ(static_cast<std::uint8_t>(bytes[4]), c.storedIndex);
        EXPECT_EQ(p->window().BaudRate.text(), c.shown);
        // After loading, a stored 255 leaves the box with no selected entry (-1), while the text
        // still comes from the trailer.
        EXPECT_EQ(p->window().BaudRate.itemIndex(), c.storedIndex == 255 ? -1 : c.storedIndex);
        EXPECT_TRUE(p->dialogs().messages.empty());
    }
}

TEST(SettingsFileTest, TheLineSettingsWindowsChoicesComeBackAfterARestart)
{
    std::optional<Program> p;
    p.emplace();
    const serial::LineOptions chosen{.parity = Parity::Mark,
                                     .flowControl = FlowControl::XonXoff,
                                     .dtr = serial::LineHold::Active,
                                     .rts = serial::LineHold::Pulse};
    window::TLineSettings& d = p->main().LineSettings;
    // whileOpen runs while the modal line-settings window is open, standing in for the user's
    // choices. It is cleared after the shortcut so later dialogs do not repeat them.
    p->dialogs().whileOpen = [&] {
        d.ParityBox.user().select(3);
        d.FlowBox.user().select(2);
        d.DtrBox.user().select(1);
        d.RtsBox.user().select(2);
        d.CloseButton.user().click();
    };
    p->window().user().pressShortcut("Ctrl+Shift+P");
    p->dialogs().whileOpen = nullptr;
    ASSERT_EQ(p->main().portLink.lineOptions(), chosen);

    restart(p);

    EXPECT_EQ(p->main().portLink.lineOptions(), chosen);
    // The port box hint spells out the restored options: mark parity, XON/XOFF flow control, DTR
    // held on, and RTS pulsed.
    EXPECT_EQ(p->window().ComPort.hint(),
              "Port: 8M1, XON/XOFF, DTR on, RTS pulse" + serial::kPortHintHowToChange);
    // The window shows them when it opens.
    std::vector<int> shown;
    // The line-settings window must be taken again from the new Program, since the reference from
    // before the restart belonged to the destroyed one.
    window::TLineSettings& again = p->main().LineSettings;
    p->dialogs().whileOpen = [&] {
        for (const forms::ComboBox* box :
             {&again.ParityBox, &again.FlowBox, &again.DtrBox, &again.RtsBox})
            shown.push_back(box->itemIndex());
    };
    // Context-menu item 0 of the port box opens the line-settings window. whileOpen reads the
    // boxes while it is showing.
    p->window().ComPort.user().chooseFromContextMenu(0);
    // These are the same indexes selected before the restart, in the order parity, flow, DTR, RTS.
    EXPECT_EQ(shown, (std::vector<int>{3, 2, 1, 2}));
}

TEST(SettingsFileTest, ThePortOfTheLastOpenAttemptComesBackInThePortBox)
{
    // The list mixes full device paths, a path outside /dev and bare names. Each is kept exactly
    // as typed, even though none of them opens.
    for (const std::string port :
         {"/dev/ttyUSB3", "/dev/ttyACM0", "/dev/ttyS0", "COM5", "/tmp/ttyA", "ttyUSB0"}) {
        SCOPED_TRACE(port);
        std::optional<Program> p;
        p.emplace();
        p->connectTo(port); // no such device here: the attempt fails, and still counts
        EXPECT_FALSE(p->main().portLink.isOpen());
        restart(p);
        EXPECT_EQ(p->window().ComPort.text(), port);
    }
}

TEST(SettingsFileTest, AStoredPortTheListOffersIsSelectedInIt)
{
    std::optional<Program> p;
    // Both starts offer the same two ports, so the stored name can be matched to an entry of the
    // list on the second start.
    p.emplace(notStarted({{"ttyUSB0", "", "", {}}, {"ttyUSB1", "", "", {}}}));
    p->start();
    p->window().ComPort.user().select(1);
    p->window().BTConnect.user().click();
    ASSERT_TRUE(p->application().close());
    const std::string settings = readBytes(p->directory() / "CfgTerminal");
    p.reset();

    // The settings file is rewritten by hand here instead of through restart(), which would start
    // with no system ports offered.
    p.emplace(notStarted({{"ttyUSB0", "", "", {}}, {"ttyUSB1", "", "", {}}}));
    writeBytes(p->directory() / "CfgTerminal", settings);
    p->start();
    EXPECT_EQ(p->window().ComPort.itemIndex(), 1);
    EXPECT_EQ(p->window().ComPort.text(), "ttyUSB1");
}

// The system's ports open by their full paths, and the file keeps the path; the box shows the
// entry by its short name again, selected.
TEST(SettingsFileTest, AListedPortOpenedByItsPathIsSelectedByItsNameAfterARestart)
{
    // Each entry has a short name and a separate path. Opening uses the path, so the file stores
    // "/dev/ttyUSB1" and not the name shown in the box.
    const std::vector<PortInfo> ports = {{"ttyUSB0", "", "/dev/ttyUSB0", {}},
                                         {"ttyUSB1", "", "/dev/ttyUSB1", {}}};
    std::optional<Program> p;
    p.emplace(notStarted(ports));
    p->start();
    p->window().ComPort.user().select(1);
    p->window().BTConnect.user().click();
    ASSERT_TRUE(p->application().close());
    const std::string settings = readBytes(p->directory() / "CfgTerminal");
    EXPECT_EQ(decodeSettings(settings).lastPort, "/dev/ttyUSB1");
    p.reset();

    p.emplace(notStarted(ports));
    writeBytes(p->directory() / "CfgTerminal", settings);
    p->start();
    EXPECT_EQ(p->window().ComPort.itemIndex(), 1);
    EXPECT_EQ(p->window().ComPort.text(), "ttyUSB1");
}

TEST(SettingsFileTest, ARunWithoutAnOpenAttemptKeepsThePortItStartedWith)
{
    std::optional<Program> p;
    p.emplace();
    p->connectTo("/dev/ttyACM0");
    restart(p);
    // The second run opens nothing, so its shutdown writes back the port it loaded instead of
    // clearing it.
    restart(p);
    EXPECT_EQ(p->window().ComPort.text(), "/dev/ttyACM0");
}

TEST(SettingsFileTest, StoredModesCheckTheirButtonsAndRunTheirClickActionsInOrder)
{
    struct Case
    {
        std::uint8_t sendMode, displayMode;
        bool showNames;
        std::vector<std::string> clicks;
    };
    const Case cases[] = {
        {1, 1, true, {}}, // the design's own choices: nothing to click
        {2, 1, true, {"RBSel"}},
        {3, 2, true, {"RBAfterAns", "RBHEX"}},
        {4, 2, false, {"RBPeriod", "RBHEX", "RbData"}},
        {4, 1, false, {"RBPeriod", "RbData"}},
        {0, 0, true, {}}, // codes out of range change nothing
        {9, 3, true, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << int{c.sendMode} << "/" << int{c.displayMode});
        // Unstarted, so the wrapping handlers are in place before start-up applies the stored
        // modes.
        Program p{notStarted()};
        auto& w = p.window();
        std::vector<std::string> clicks;
        for (forms::RadioButton* button : {&w.RBManual, &w.RBSel, &w.RBAfterAns, &w.RBPeriod,
                                           &w.RBASCII, &w.RBHEX, &w.RBName, &w.RbData}) {
            // Each handler records its button's name, then calls the handler it replaced, captured
            // by value. This keeps the program's own reaction to the click.
            button->onClick = [&clicks, button, previous = button->onClick] {
                clicks.push_back(button->name());
                if (previous) previous();
            };
        }
        writeBytes(p.directory() / "CfgTerminal", recordWith([&](SettingsRecord& r) {
                       r.sendMode = c.sendMode;
                       r.displayMode = c.displayMode;
                       r.macroButtonsShowNames = c.showNames;
                   }));
        p.start();
        EXPECT_EQ(clicks, c.clicks);
        // An out-of-range send mode leaves the design's manual mode: for case 9/3 the expected
        // button is entry 1 - 1 = 0, RBManual.
        const std::uint8_t sendMode = c.sendMode >= 1 && c.sendMode <= 4 ? c.sendMode : 1;
        EXPECT_TRUE((std::array{&w.RBManual, &w.RBSel, &w.RBAfterAns, &w.RBPeriod}[sendMode - 1]
                         ->checked()));
        EXPECT_EQ(w.RBHEX.checked(), c.displayMode == 2);
        EXPECT_EQ(w.RBName.checked(), c.showNames);
        EXPECT_EQ(w.RbData.checked(), !c.showNames);
    }
}

TEST(SettingsFileTest, ALongCommandLineIsRestoredAsItsFirst250Characters)
{
    std::optional<Program> p;
    p.emplace();
    // The line is 300 characters: 250 'a's, then 50 'b's that do not survive the restart.
    const std::string command = std::string(250, 'a') + std::string(50, 'b');
    p->window().MainStrCmd.user().editText(command);
    restart(p);
    EXPECT_EQ(p->window().MainStrCmd.text(), std::string(250, 'a'));
}

TEST(SettingsFileTest, AnEmptiedPeriodIsSavedAs1000)
{
    std::optional<Program> p;
    p.emplace();
    // An emptied period is written as 1000, so after the restart the field shows 1000 again.
    p->window().PeriodTX.user().editText("");
    restart(p);
    EXPECT_EQ(p->window().PeriodTX.text(), "1000");
}

TEST(SettingsFileTest, APeriodThatIsNoNumberKeepsTheWindowOpenWithTheFileUnwritten)
{
    Program p;
    const std::string before = readBytes(p.directory() / "CfgTerminal");
    // setText goes around the user-input path that editText takes, so the field can hold text that
    // is not a number.
    p.window().PeriodTX.setText("12a"); // as a paste could once put it there

    // The period cannot be converted, so the file is not written and the close fails, leaving the
    // window open.
    EXPECT_FALSE(p.application().close());
    ASSERT_EQ(p.dialogs().messages.size(), 1u);
    // What was lost, in which file, and why.
    EXPECT_TRUE(p.dialogs().messages[0].starts_with(
        "Настройки не сохранены в CfgTerminal: '12a' is not a valid integer value\n"_cp1251));
    EXPECT_EQ(readBytes(p.directory() / "CfgTerminal"), before);
    EXPECT_TRUE(p.window().visible());

    // Once the field holds a number, the next close writes the file and the period 12 is stored.
    p.window().PeriodTX.user().editText("12");
    EXPECT_TRUE(p.application().close());
    EXPECT_EQ(decodeSettings(readBytes(p.directory() / "CfgTerminal")).periodMs, 12);
}

TEST(SettingsFileTest, AShortFileIsReportedKeptAsBackupAndReplacedWhole)
{
    std::optional<Program> p;
    const std::string damaged(100, '\x07');
    startWith(p, damaged);
    auto& w = p->window();

    // The only message is the one for reading past the end of the 100-byte file. Nothing from the
    // file is applied, so the design's values remain.
    EXPECT_EQ(p->dialogs().messages, std::vector<std::string>{"Read beyond end of file"});
    EXPECT_TRUE(w.visible());
    EXPECT_EQ(w.BaudRate.text(), "1200");
    EXPECT_EQ(w.AddStrCmd.text(), "$0D");
    EXPECT_EQ(w.SriftText.caption(), "8"); // the display is set all the same
    EXPECT_EQ(readBytes(p->directory() / "CfgTerminal"), damaged); // untouched while running

    ASSERT_TRUE(p->application().close());
    // At shutdown the damaged file is first kept as "CfgTerminal.bak", then replaced by a full
    // 788-byte record.
    EXPECT_EQ(readBytes(p->directory() / "CfgTerminal.bak"), damaged);
    const std::string rewritten = readBytes(p->directory() / "CfgTerminal");
    ASSERT_EQ(rewritten.size(), 788u);
    EXPECT_EQ(decodeSettings(rewritten).tail, "$0D");
}

// A file far longer than a settings file can be (a truncate, a disk error) is damaged: it is
// read no further than the record and its trailer's room, reported, and kept as
// "CfgTerminal.bak" (the same file under a second name) before the shutdown replaces it. Up to
// that bound a file loads as ever.
TEST(SettingsFileTest, AFarTooLongFileIsReportedAndKeptWithoutBeingRead)
{
    const std::string record = recordWith([](SettingsRecord& r) {
        r.baudRateIndex = 3;
        // A record with a last port carries a trailer after its fixed part. The non-damaged case
        // checks that the trailer is still read.
        r.lastPort = "/tmp/ttyA"; // with its trailer
    });
    struct Case
    {
        std::uintmax_t size;
        bool damaged;
    };
    const Case cases[] = {
        {kSettingsRecordSize + 64 * 1024, false},
        {kSettingsRecordSize + 64 * 1024 + 1, true},
        {test::kTebibyte, true}, // truncate -s 1T CfgTerminal
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.size);
        Program p(notStarted());
        writeBytes("CfgTerminal", record);
        test::lengthenSparsely("CfgTerminal", c.size);
        // A second name for the same file lets fs::equivalent later prove that the backup is this
        // very file under a new name, not a copy of it.
        fs::create_hard_link("CfgTerminal", "the damaged file");
        p.start();

        if (c.damaged) {
            EXPECT_EQ(p.dialogs().messages,
                      std::vector<std::string>{
                          "File too long\n\"CfgTerminal\" занимает "_cp1251 +
                          std::to_string(c.size) +
                          " байт, больше, чем программа туда когда-либо записывает, и считается "
                          "повреждённым. Он сохраняется как \"CfgTerminal.bak\", прежде чем его "
                          "место займёт новый файл."_cp1251});
            EXPECT_EQ(p.window().BaudRate.text(), "1200"); // nothing applied, as for a short one
        } else {
            EXPECT_TRUE(p.dialogs().messages.empty());
            EXPECT_EQ(p.window().BaudRate.text(), "9600");
            EXPECT_EQ(p.window().ComPort.text(), "/tmp/ttyA");
        }
        ASSERT_TRUE(p.application().close());
        EXPECT_EQ(fs::exists("CfgTerminal.bak"), c.damaged);
        if (c.damaged) {
            EXPECT_TRUE(fs::equivalent("CfgTerminal.bak", "the damaged file"));
        }
        // Whatever the old size, the file written at shutdown is a small record again.
        EXPECT_LT(fs::file_size("CfgTerminal"), 2000u);
    }
}

TEST(SettingsFileTest, APipeByTheFilesNameIsReportedAndLeftForTheUserToClear)
{
    Program p(notStarted());
    // A named pipe stands where the settings file should be. Start-up must report it without
    // blocking on it.
    ASSERT_EQ(::mkfifo("CfgTerminal", 0600), 0);
    p.start(); // would wait for the pipe's writer if the file were opened blocking

    // The runtime's message, and a line that names the file and says what to do.
    ASSERT_EQ(p.dialogs().messages.size(), 1u);
    EXPECT_EQ(
        p.dialogs().messages[0],
        "File access denied\n\"CfgTerminal\" не является файлом (это канал, устройство или папка). "
        "Уберите его, и программа будет хранить своё состояние в новом файле."_cp1251);
    EXPECT_TRUE(p.window().visible());
    // Shutdown cannot keep the pipe as a backup: it says so and leaves the pipe alone.
    EXPECT_FALSE(p.application().close());
    EXPECT_EQ(p.dialogs().messages.size(), 2u);
    EXPECT_TRUE(fs::is_fifo(p.directory() / "CfgTerminal"));

    // With the pipe removed, the next close writes a full 788-byte record in its place.
    fs::remove(p.directory() / "CfgTerminal");
    ASSERT_TRUE(p.application().close());
    EXPECT_EQ(readBytes(p.directory() / "CfgTerminal").size(), 788u);
}

TEST(SettingsFileTest, AFileThatLoadedLeavesNoBackup)
{
    std::optional<Program> p;
    p.emplace();
    restart(p);
    ASSERT_TRUE(p->application().close());
    // Only a file that failed to load is kept as "CfgTerminal.bak". A file that loaded is replaced
    // without a backup.
    EXPECT_FALSE(fs::exists(p->directory() / "CfgTerminal.bak"));
}

TEST(SettingsFileTest, AFileFromElsewhereWithAnythingInItsSpareBytesLoads)
{
    std::string bytes = recordWith([](SettingsRecord& r) {
        r.baudRateIndex = 3;
        r.tail = std::string(250, 't');
    });
    // The file's first four bytes are overwritten with other values. The test expects the port box
    // to come up empty and no message to be shown.
    bytes.replace(0, 4, "\x3C\xF2\xA3\x01", 4); // no port name
    // Bytes 263 and 279 lie between fields. Whatever they hold, the file loads without a message.
    bytes[263] = '\x55';                        // padding
    bytes[279] = '\x66';
    // The length byte claims 255 characters but the field holds 250. Only the 250 't's are shown,
    // so reading stops at the field's end.
    bytes[536] = '\xFF'; // a tail that claims more than its field
    std::optional<Program> p;
    startWith(p, bytes);

    EXPECT_TRUE(p->dialogs().messages.empty());
    EXPECT_EQ(p->window().BaudRate.text(), "9600");
    EXPECT_EQ(p->window().ComPort.text(), "");
    EXPECT_EQ(p->window().AddStrCmd.text(), std::string(250, 't'));
}

TEST(SettingsFileTest, StoredValuesAreAppliedAsTheyStand)
{
    std::optional<Program> p;
    startWith(p, recordWith([](SettingsRecord& r) {
                  // Index 16 is past the end of the list, so the box shows no entry and empty
                  // text. At shutdown the index is saved as 255.
                  r.baudRateIndex = 16; // one beyond the list
                  r.dataBitsIndex = 255;
                  // A negative timeout is applied and saved as it stands; it only keeps the label
                  // from turning yellow.
                  r.rxTimeoutMs = -20;
                  // Font size 0 is applied too: the log window and its size label both show 0.
                  r.logFontSize = 0;
                  r.background = forms::colors::kRed;
                  r.textColor = forms::colors::kBlue;
              }));
    auto& w = p->window();

    EXPECT_EQ(w.BaudRate.itemIndex(), -1);
    EXPECT_EQ(w.BaudRate.text(), "");
    EXPECT_EQ(w.ComBits.itemIndex(), -1);
    EXPECT_EQ(p->main().receive.RxTimeoutMs(), -20);
    EXPECT_EQ(w.TimeOutAns.caption(), "TimeRX: -20");
    EXPECT_NE(w.TimeOutAns.color(), forms::colors::kYellow); // yellow only above 0
    EXPECT_EQ(p->main().logAppearance.LogFontSize(), 0);
    EXPECT_EQ(w.MainWindow.font().size, 0);
    EXPECT_EQ(w.SriftText.caption(), "0"); // the log window's size, as just applied
    EXPECT_EQ(w.LBTail.color(), forms::colors::kRed);
    EXPECT_EQ(w.MainWindow.font().color, forms::colors::kBlue);
    EXPECT_EQ(w.FiltrLog.color(), forms::colors::kBtnFace); // no filter: the window's grey

    ASSERT_TRUE(p->application().close());
    const SettingsRecord saved = decodeSettings(readBytes(p->directory() / "CfgTerminal"));
    EXPECT_EQ(saved.baudRateIndex, 255);
    EXPECT_EQ(saved.rxTimeoutMs, -20);
    EXPECT_EQ(saved.logFontSize, 0);
    EXPECT_EQ(saved.background, forms::colors::kRed);
}

TEST(SettingsFileTest, ASettingsFileThatCannotBeReplacedKeepsTheWindowOpen)
{
    Program p;
    fs::remove(p.directory() / "CfgTerminal");
    // A directory now holds the file's name, so the settings cannot be written. The close fails
    // with one message and the window stays visible.
    fs::create_directory(p.directory() / "CfgTerminal");
    EXPECT_FALSE(p.application().close());
    ASSERT_EQ(p.dialogs().messages.size(), 1u);
    EXPECT_TRUE(p.window().visible());
}

} // namespace
} // namespace velmora::settings
