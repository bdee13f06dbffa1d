// The keys of the command line and the tail line, the history drop-down and the template
// picker, and the tool-tips that show the bytes of the next send.
#include "tests/support/port_bench.h"
#include "tests/tx/editing_bench.h"

#include "forms/user_input.h"
#include "text/windows1251.h"
#include "tx/checksum.h"
#include "tx/frame_preview.h"

#include <gtest/gtest.h>

#include <cstdio>

namespace velmora::tx {
namespace {

using namespace text::literals;
using Lines = std::vector<std::string>;
using test::ConnectedBench;
using test::EditingBench;
using test::PortBench;

// Virtual key code of the down arrow, the key that opens both drop-downs from their lines.
constexpr int kArrowDown = 40;

TEST(EditingKeysTest, TheHistoryDropDownPutsThePickedCommandIntoTheCommandLine)
{
    ConnectedBench c;
    EditingBench e(c.b);
    auto& w = c.b.form;
    for (std::string_view command : {"AT", "ATI", "AT"})
        c.b.enter(command);
    c.b.enter(std::string(300, 'L'));
    // Snapshot of the written bytes, so the last check proves that picking from the history sends
    // nothing.
    const std::string written = c.device.written;

    w.MainStrCmd.user().keyUp(kArrowDown);
    EXPECT_TRUE(w.FastOldCmd.visible());
    EXPECT_TRUE(w.FastOldCmd.focused());
    // One "AT" although it was sent twice, and no entry for the 300-character command.
    EXPECT_EQ(w.FastOldCmd.items(), (Lines{"AT", "ATI"}));
    // No row is selected on opening, which is why the Enter below leaves the list open.
    EXPECT_EQ(w.FastOldCmd.itemIndex(), -1);

    w.FastOldCmd.user().type("\r"); // no selection: nothing happens
    EXPECT_TRUE(w.FastOldCmd.visible());

    // Row 1 is "ATI"; Enter then copies it into the command line, closes the list and returns the
    // focus.
    w.FastOldCmd.user().select(1);
    w.FastOldCmd.user().type("\r");
    EXPECT_EQ(w.MainStrCmd.text(), "ATI");
    EXPECT_FALSE(w.FastOldCmd.visible());
    EXPECT_TRUE(w.MainStrCmd.focused());
    EXPECT_EQ(c.device.written, written); // nothing was sent
}

TEST(EditingKeysTest, EscapeOrLosingTheFocusClosesTheDropDown)
{
    PortBench b;
    EditingBench e(b);
    auto& w = b.form;
    // This text must survive: Escape on the drop-down only closes it, unlike Escape on the command
    // line itself.
    w.MainStrCmd.setText("kept");
    w.MainStrCmd.user().keyUp(kArrowDown);
    w.FastOldCmd.user().type("\x1b");
    EXPECT_FALSE(w.FastOldCmd.visible());
    EXPECT_TRUE(w.MainStrCmd.focused());
    EXPECT_EQ(w.MainStrCmd.text(), "kept");

    w.MainStrCmd.user().keyUp(kArrowDown);
    // Moving the focus to the tail line runs the drop-down's exit handler, which hides it.
    w.AddStrCmd.user().focus();
    EXPECT_FALSE(w.FastOldCmd.visible());
}

TEST(EditingKeysTest, TheCommandLineArrowOpensAndClosesTheDropDown)
{
    ConnectedBench c;
    EditingBench e(c.b);
    auto& w = c.b.form;
    c.b.enter("AT");
    // Str1 toggles: the first click opens and focuses the list, the second hides it.
    w.Str1.user().click();
    EXPECT_TRUE(w.FastOldCmd.visible());
    EXPECT_TRUE(w.FastOldCmd.focused());
    EXPECT_EQ(w.FastOldCmd.items(), Lines{"AT"});
    w.Str1.user().click();
    EXPECT_FALSE(w.FastOldCmd.visible());
}

TEST(EditingKeysTest, EscapeEmptiesTheCommandLineAndOtherKeysOnlyOpenTheDropDown)
{
    PortBench b;
    EditingBench e(b);
    auto& w = b.form;
    w.MainStrCmd.user().type("AT");
    // 38 is the up arrow; unlike kArrowDown it leaves the drop-down shut.
    w.MainStrCmd.user().keyUp(38); // arrow up does nothing
    EXPECT_FALSE(w.FastOldCmd.visible());
    w.MainStrCmd.user().type("\x1b");
    EXPECT_EQ(w.MainStrCmd.text(), "");
}

TEST(EditingKeysTest, TheTailLineSwallowsEnterAndEmptiesOnEscape)
{
    ConnectedBench c;
    EditingBench e(c.b);
    auto& w = c.b.form;
    // Enter is swallowed: the tail still reads "$0D" and nothing reaches the connected device.
    w.AddStrCmd.user().type("\r");
    EXPECT_EQ(w.AddStrCmd.text(), "$0D");
    EXPECT_EQ(c.device.written, "");
    w.AddStrCmd.user().type("\x1b");
    EXPECT_EQ(w.AddStrCmd.text(), "");
}

TEST(EditingKeysTest, ThePickedTemplateReplacesTheWholeTail)
{
    PortBench b;
    EditingBench e(b);
    auto& w = b.form;
    w.AddStrCmd.user().keyUp(kArrowDown);
    EXPECT_TRUE(w.LBTail.visible());
    EXPECT_TRUE(w.LBTail.focused());
    // One row per checksum template, as the bench filled the picker from kChecksumTemplates.
    EXPECT_EQ(w.LBTail.items().size(), kChecksumTemplates.size());

    w.LBTail.user().type("\r"); // no selection: nothing happens
    EXPECT_TRUE(w.LBTail.visible());
    // Row 0 is "[SUM_8(0..n)]", which then replaces the tail's whole text.
    w.LBTail.user().select(0);
    w.LBTail.user().type("\r");
    EXPECT_EQ(w.AddStrCmd.text(), "[SUM_8(0..n)]");
    EXPECT_FALSE(w.LBTail.visible());
    EXPECT_TRUE(w.AddStrCmd.focused());
}

TEST(EditingKeysTest, TheTailArrowOpensAndClosesThePickerAndEscapeOrAClickElsewhereCloses)
{
    PortBench b;
    EditingBench e(b);
    auto& w = b.form;
    w.Str2.user().click();
    EXPECT_TRUE(w.LBTail.visible());
    w.Str2.user().click();
    EXPECT_FALSE(w.LBTail.visible());

    w.Str2.user().click();
    // Escape closes the picker and leaves the tail as it was.
    w.LBTail.user().type("\x1b");
    EXPECT_FALSE(w.LBTail.visible());
    EXPECT_EQ(w.AddStrCmd.text(), "$0D");

    w.Str2.user().click();
    // A click on another control takes the focus and closes the picker through its exit handler.
    w.MainStrCmd.user().click();
    EXPECT_FALSE(w.LBTail.visible());
}

TEST(EditingKeysTest, ThePreviewShowsTheBytesTheSendWouldWrite)
{
    struct Case
    {
        std::string_view command, tail;
        DisplayMode mode;
        std::string preview;
    };
    // Worked cases: 01+02+03 gives the sum 06 after the three command bytes; in "0G 1" the bad
    // pair "0G" goes out as 00 and the lone trailing 1 as 10.
    const Case cases[] = {
        {"AT", "$0D$0A", DisplayMode::Ascii, "41 54 0D 0A (байт: 4)"},
        {"01 02 03", " [SUM_8(0..n)]", DisplayMode::Hex, "01 02 03 06 (байт: 4)"},
        // Written without its blank the XOR template is no template: its characters go out.
        {"A", "[XOR_8(0..n)]", DisplayMode::Ascii,
         "41 5B 58 4F 52 5F 38 28 30 2E 2E 6E 29 5D (байт: 14)"},
        {"0G 1", "", DisplayMode::Hex, "00 10 (байт: 2)"}, // a wrong digit reads as 0
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.command);
        // The preview is Windows-1251 text, so the expected UTF-8 parts are converted before
        // comparing.
        EXPECT_EQ(wirePreview(c.command, c.tail, c.mode, TextEncoding::Windows1251),
                  "На линию: "_cp1251 + text::fromUtf8(c.preview));
    }
    // An empty command gives only a notice, even though the tail alone would make bytes.
    EXPECT_EQ(wirePreview("", "$0D", DisplayMode::Ascii, TextEncoding::Windows1251),
              "Пустая команда не отправляется"_cp1251);
    const std::string longPreview =
        wirePreview(std::string(100, 'a'), "", DisplayMode::Ascii, TextEncoding::Windows1251);
    // A long command's pairs are cut with "..." while the count still gives all 100 bytes.
    EXPECT_NE(longPreview.find("61 ... (байт: 100)"_cp1251), std::string::npos);
}

TEST(EditingKeysTest, BothLinesShowUnderTheirOwnHintsTheBytesThatThenGoOut)
{
    ConnectedBench c;
    EditingBench e(c.b);
    auto& w = c.b.form;
    // "AT" plus the tail "$0D" makes three bytes, 41 54 0D, shown below the line's own hint text.
    w.MainStrCmd.user().editText("AT");
    EXPECT_EQ(w.MainStrCmd.hint(), "Командная строка\nНа линию: 41 54 0D (байт: 3)"_cp1251);
    EXPECT_TRUE(w.MainStrCmd.showHint());

    w.RBHEX.user().click();
    w.AddStrCmd.user().editText(" [XOR_8 (0..n)]");
    // In HEX the tail's XOR over 01 and 03 gives 02, so the send writes 01 03 02, three bytes.
    w.MainStrCmd.user().editText("01 03 ");
    const std::string& tailHint = w.AddStrCmd.hint();
    // The tail's hint starts with its own examples text; the preview follows after the first line
    // break.
    EXPECT_EQ(tailHint.substr(0, 9), "Примеры: "_cp1251);
    w.MainStrCmd.user().type("\r");

    // The preview is what went out.
    std::string wire;
    // Formats the written bytes as the preview does: upper-case hex pairs separated by single
    // blanks.
    for (unsigned char byte : c.device.written) {
        char pair[4];
        std::snprintf(pair, sizeof pair, wire.empty() ? "%02X" : " %02X", byte);
        wire += pair;
    }
    EXPECT_EQ(c.device.written.size(), 3u);
    // Comparing from the first line break on skips the hint's help text and checks only the
    // preview line against what went out.
    EXPECT_EQ(tailHint.substr(tailHint.find('\n')),
              "\nНа линию: "_cp1251 + wire + " (байт: 3)"_cp1251);
}

} // namespace
} // namespace velmora::tx
