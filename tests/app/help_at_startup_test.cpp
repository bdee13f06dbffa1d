// The help panel introduces itself when the program starts.
#include "tests/help/context_help_bench.h"
#include "tests/support/program.h"

#include "text/windows1251.h"

#include <gtest/gtest.h>

namespace velmora::help {
namespace {

using test::Program;
using test::shownLines;
using text::literals::operator""_cp1251;

// Every line shown at start-up is compared exactly, including the three-space lines, the doubled
// spaces inside lines and the trailing space after "редактирования.", so any change in spacing
// fails the test.
TEST(ContextHelpTest, StartUpShowsTheIntroductionWordForWord)
{
    Program p;
    const std::vector<std::string> introduction{
        "Краткая справка по каждой команде"_cp1251,
        "   ",
        "   Здесь будет отображаться описание команд."_cp1251,
        "   Редактируемая  справка  отображается при"_cp1251,
        "   наведении  указателя  мышки  на кнопку с"_cp1251,
        "   соответствующей командой."_cp1251,
        "   ",
        "   Для редактирования справки нужно открыть"_cp1251,
        "   редактор  и  дважды  кликнуть  мышкой по"_cp1251,
        "   соответствующей   команде    в    режиме"_cp1251,
        "   редактирования. "_cp1251,
        "   ",
    };
    EXPECT_EQ(shownLines(p.window()), introduction);
}

} // namespace
} // namespace velmora::help
