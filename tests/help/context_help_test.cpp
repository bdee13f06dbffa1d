// The help panel: the topic of the control under the mouse, and the controls that empty it or
// leave it alone.
#include "tests/help/context_help_bench.h"
#include "tests/support/port_bench.h"

#include "forms/user_input.h"
#include "help/topics.h"
#include "text/windows1251.h"

#include <gtest/gtest.h>

namespace velmora::help {
namespace {

using test::ContextHelpBench;
using test::PortBench;
using test::shownLines;
using text::literals::operator""_cp1251;

// Reads the topic table directly, with no window, to check that escaped quotes and backslashes
// arrive as literal characters.
TEST(ContextHelpTest, TheTailsTopicKeepsItsQuotesAndBackslashes)
{
    const TopicLines& tail = topicLines(Topic::AddConsol);
    EXPECT_EQ(tail[5], "   например: $0D$0A - добавлять \\r\\n."_cp1251);
    EXPECT_EQ(tail[7], "   символа \"$\",но между числами должен быть"_cp1251);
    EXPECT_EQ(tail[11], "   например: \"*[XOR_8(1..n)]$0D$0A\""_cp1251);
    // The cyclic-sending topic is indented by two blanks, its blank lines too.
    EXPECT_EQ(topicLines(Topic::CiklSend)[2],
              "  Команды из файла отправляются  циклически,"_cp1251);
    // The cyclic-sending topic's blank lines are two spaces, where the other topics end with
    // three, as the cases below expect.
    EXPECT_EQ(topicLines(Topic::CiklSend)[11], "  ");
}

TEST(ContextHelpTest, TheMouseOverAControlShowsItsTopic)
{
    PortBench b;
    ContextHelpBench helpPanel(b);
    auto& f = b.form;
    struct Case
    {
        forms::Control* control;
        std::string title;
        std::string lastLine;
    };
    const Case cases[] = {
        {&f.BTConnect, "Создание соединения"_cp1251, "   "},
        {&f.BTRescan, "Сканирование доступных COM-портов"_cp1251,
         "   переназначить имя в настройках COM-порта."_cp1251},
        {&f.AutoConnect, "Автосоединение с COM-портом"_cp1251, "   "},
        {&f.TimeOutAns, "Время накопления принимаемых данных"_cp1251, "   "},
        {&f.FiltrLog, "Фильрация сообщений лога"_cp1251, "   "},
        {&f.RBManual, "Отправка команд вручную"_cp1251, "   "},
        {&f.RBSel, "Отправка команд при выборе"_cp1251, "   "},
        {&f.RBAfterAns, "Отправка команды после ответа"_cp1251, "   "},
        {&f.RBPeriod, "Периодическая отправка команд"_cp1251, "   "},
        {&f.SendAsReconn, "Отправка команд после соединения"_cp1251, "   "},
        {&f.CiklSend, "Циклическая отправка"_cp1251, "  "},
        {&f.MainStrCmd, "Консольная строка"_cp1251,
         "   во всех режимах, кроме \"При выборе\""_cp1251},
        {&f.AddStrCmd, "Хвост пакета"_cp1251, "   например: \"*[XOR_8(1..n)]$0D$0A\""_cp1251},
    };
    f.CiklSend.setVisible(true); // shown while a command file is listed
    for (const Case& c : cases) {
        SCOPED_TRACE(c.control->name());
        // Emptying the lines first stops a title left over from the previous case from passing by
        // accident.
        f.MainWindow.user().mouseMove(); // the log empties all twelve lines
        c.control->user().mouseMove();
        // The first line holds the title; for most topics the twelfth is the topic's blank
        // padding.
        EXPECT_EQ(f.helpLines[0]->caption(), c.title);
        EXPECT_EQ(f.helpLines[11]->caption(), c.lastLine);
    }
}

TEST(ContextHelpTest, LogsPanelsAndSomeButtonsEmptyTheLines)
{
    PortBench b;
    ContextHelpBench helpPanel(b);
    auto& f = b.form;
    // Each clearing control is made visible and enabled before its mouse move.
    f.SecondWindow.setVisible(true);
    for (forms::Control* c : std::initializer_list<forms::Control*>{
             &f.MainWindow, &f.SecondWindow, &f.Panel1, &f.MainPanel, &f.LogPanel, &f.EditAllCmd,
             &f.DelList, &f.OldCommandsBT, &f.ListInc, &f.ListDec, &f.ButtonReadFile, &f.SendStart,
             &f.ButtonSend}) {
        SCOPED_TRACE(c->name());
        c->setVisible(true);
        c->setEnabled(true);
        // Fills the lines with the rescan topic first; without it, already empty lines would pass
        // without anything being cleared.
        f.BTRescan.user().mouseMove();
        c->user().mouseMove();
        // Twelve empty strings: every line is blanked, not just the title.
        EXPECT_EQ(shownLines(f), std::vector<std::string>(12));
    }
}

TEST(ContextHelpTest, ControlsWithoutATopicLeaveItInPlace)
{
    PortBench b;
    ContextHelpBench helpPanel(b);
    auto& f = b.form;
    f.BTRescan.user().mouseMove();
    // Snapshot of the rescan topic. Each control below has no help handler and must leave it
    // exactly as it was.
    const std::vector<std::string> rescan = shownLines(f);
    for (forms::Control* c :
         std::initializer_list<forms::Control*>{&f.StartLog, &f.SriftText, &f.BTPalitra, &f.LSend,
                                                &f.MinTimeWait, &f.ComPort, &f.CBLists, &f.RBHEX}) {
        SCOPED_TRACE(c->name());
        c->user().mouseMove();
        EXPECT_EQ(shownLines(f), rescan);
    }
}

TEST(ContextHelpTest, LinesAreCreamAndTheFirstIsABoldCentredTitle)
{
    PortBench b;
    ContextHelpBench helpPanel(b);
    auto& f = b.form;
    // All twelve lines share one background colour.
    for (const forms::Label* line : f.helpLines)
        EXPECT_EQ(line->color(), forms::rgb(255, 251, 240));
    // Only the first line is bold and centred; the lines after it are left-aligned and regular.
    EXPECT_TRUE(f.helpLines[0]->font().bold);
    EXPECT_EQ(f.helpLines[0]->alignment(), forms::Label::Align::Center);
    EXPECT_FALSE(f.helpLines[1]->font().bold);
    EXPECT_EQ(f.helpLines[1]->alignment(), forms::Label::Align::Left);
}

} // namespace
} // namespace velmora::help
