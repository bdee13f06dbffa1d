// Text pasted into the window's fields meets the rules typed text meets: the field's key
// filter and typing limit; and the line ends it holds press no Enter.
#include "tests/support/connected.h"
#include "tests/support/program.h"

#include "forms/user_input.h"
#include "macros/macro_store.h"

#include <gtest/gtest.h>

namespace velmora::app {
namespace {

using namespace std::chrono_literals;
using test::Connected;
using test::Program;

TEST(PastedTextTest, ThePeriodFieldTakesOnlyTheDigitsOfAPasteAndTheWindowStillCloses)
{
    Connected c;
    auto& w = c.p.window();
    struct Case
    {
        std::string pasted, period;
    };
    const Case cases[] = {
        {"-5", "5"}, {"12a", "12"}, {"1 000\r\n", "1000"}, {"1234567", "12345"}, {"-50", "50"}};
    for (const Case& k : cases) {
        SCOPED_TRACE(k.pasted);
        w.PeriodTX.user().paste(k.pasted, 0); // over the whole text, as after Ctrl+A
        EXPECT_EQ(w.PeriodTX.text(), k.period);
    }

    // A period of 50 ms keeps the periodic sending going.
    w.MainStrCmd.setText("PING");
    w.RBPeriod.user().click();
    for (int ms = 0; ms < 200; ++ms)
        c.p.clock().advance(1ms);
    EXPECT_GE(c.device.written.size(), std::string("PING\r").size() * 3);

    EXPECT_TRUE(c.p.application().close());
    EXPECT_TRUE(c.p.dialogs().messages.empty());
}

TEST(PastedTextTest, ALineEndPastedIntoTheCommandOrTailLineSendsNothingAndEmptiesNothing)
{
    Connected c;
    auto& w = c.p.window();
    w.MainStrCmd.user().paste("AT+GMR\r\n");
    w.MainStrCmd.user().paste("\x1b");
    w.AddStrCmd.user().paste("\r\n$0A\x1b", 0);
    EXPECT_EQ(w.MainStrCmd.text(), "AT+GMR");
    EXPECT_EQ(w.AddStrCmd.text(), "$0A");
    EXPECT_EQ(c.device.written, "");

    w.MainStrCmd.user().type("\r"); // the user's own Enter sends it
    EXPECT_EQ(c.device.written, "AT+GMR\n");
}

TEST(PastedTextTest, ALongPasteIsCutToTheFieldsTypingLimit)
{
    Program p;
    auto& w = p.window();
    w.EditAllCmd.user().click(); // the editor mode shows the macro and list name boxes
    const std::string longText(400, 'x');
    struct Case
    {
        forms::Edit& field;
        std::size_t limit;
    };
    const Case cases[] = {{*w.macroEdits[0], 50}, {w.ListNameEDT, 150}, {w.FiltrLog, 250}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.field.name());
        c.field.user().paste(longText, 0);
        EXPECT_EQ(c.field.text(), std::string(c.limit, 'x'));
    }
    w.EditAllCmd.user().click(); // back: the boxes' texts are stored
    EXPECT_EQ(p.main().MacroStore.GetMacroName(1, 1), std::string(50, 'x'));
    EXPECT_EQ(p.main().MacroStore.ListName(1), std::string(150, 'x'));
}

TEST(PastedTextTest, ALineEndPastedIntoTheLastHelpLineDoesNotCloseTheHelpEditor)
{
    Program p;
    auto& w = p.window();
    w.EditAllCmd.user().click();
    auto& editor = p.main().FormEditHelpCmd;
    bool stillOpen = false;
    p.dialogs().whileOpen = [&] {
        editor.helpBoxes[11]->user().paste("first line\r\nsecond line\r\n", 0);
        editor.helpBoxes[0]->setText("");
        editor.helpBoxes[0]->user().paste("\b"); // Backspace in an empty box would go back
        stillOpen = editor.visible() && editor.helpBoxes[0]->focused();
    };
    w.macroEdits[0]->user().mouseMove();
    w.macroEdits[0]->user().dblClick();
    p.dialogs().whileOpen = nullptr;

    EXPECT_TRUE(stillOpen);
    EXPECT_EQ(p.main().MacroStore.MacroHelp(1, 1, 12), "first line second line");
}

} // namespace
} // namespace velmora::app
