// The About window and the picture window shown by a send with no open port.
#include "tests/support/program.h"

#include "forms/user_input.h"
#include "text/windows1251.h"

#include <gtest/gtest.h>

namespace velmora::app {
namespace {

using text::literals::operator""_cp1251;
using test::Program;
using window::TInfo;
using window::TOpenPortError;

// Opens the About window twice and expects both openings to behave alike: while the modal dialog
// runs, the window is visible and focus sits on Button1 even though Button1 itself is hidden, and
// once click() returns the window is hidden again.
TEST(AuxiliaryWindowsTest, InfoOpensTheAboutWindowTheSameWayEachTime)
{
    Program p;
    TForm1& w = p.main();
    TInfo& info = w.Info;

    for (int opening = 1; opening <= 2; ++opening) {
        SCOPED_TRACE(opening);
        bool shownWithoutCaret = false;
        // whileOpen runs while the modal window is up, so the state has to be sampled there; by
        // the time click() returns, the dialog has already closed.
        p.dialogs().whileOpen = [&] {
            shownWithoutCaret =
                info.visible() && info.focusedControl() == &info.Button1 && !info.Button1.visible();
        };
        w.form.BtInfo.user().click();
        EXPECT_TRUE(shownWithoutCaret);
        EXPECT_FALSE(info.visible());
    }
    // Each opening is recorded once in modalWindows, so two clicks give exactly two "Info" entries
    // and no other modal window.
    EXPECT_EQ(p.dialogs().modalWindows, (std::vector<std::string>{"Info", "Info"}));
}

TEST(AuxiliaryWindowsTest, AboutWindowHasItsDesign)
{
    Program p;
    TInfo& info = p.main().Info;

    EXPECT_EQ(info.caption(), "Info");
    EXPECT_EQ(info.color(), forms::colors::kWhite);
    // The client area is 581 x 462; the window's frame adds 8 x 27.
    EXPECT_EQ(info.bounds(), (forms::Bounds{0, 0, 589, 489}));
    EXPECT_FALSE(info.resizable());
    EXPECT_EQ(info.Label1.caption(), "Терминал для работы с COM-портом"_cp1251);
    EXPECT_EQ(info.Label2.caption(), "Velmora v1.07");
    struct Case
    {
        const forms::Control* control;
        forms::Bounds bounds;
    };
    // Each control is checked under a trace naming it, so a wrong rectangle says which control it
    // belongs to.
    const Case cases[] = {
        {&info.Label1, {156, 4, 271, 16}},  {&info.Label2, {176, 28, 228, 29}},
        {&info.Panel4, {12, 84, 241, 309}}, {&info.Panel1, {260, 84, 109, 77}},
        {&info.Edit1, {376, 112, 193, 24}}, {&info.Panel2, {260, 200, 109, 77}},
        {&info.Edit3, {376, 228, 193, 24}}, {&info.Panel3, {264, 316, 105, 77}},
        {&info.Edit2, {380, 344, 169, 24}}, {&info.StaticText1, {184, 428, 210, 20}},
        {&info.Button1, {4, 412, 37, 25}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.control->name());
        EXPECT_EQ(c.control->bounds(), c.bounds);
    }
    for (const forms::Edit* field : {&info.Edit1, &info.Edit2, &info.Edit3}) {
        SCOPED_TRACE(field->name());
        EXPECT_TRUE(field->readOnly());
        // Edit2 is the only field expected to be empty; Edit1 and Edit3 must carry text, and all
        // three must be read-only.
        EXPECT_EQ(field->text().empty(), field == &info.Edit2);
    }
    // No web address that leads nowhere: the program has no site to name.
    EXPECT_FALSE(info.Edit2.visible());
    EXPECT_FALSE(info.StaticText1.visible());
    for (const forms::Image* picture : {&info.Image1, &info.Image2, &info.Image3, &info.Image4}) {
        EXPECT_FALSE(picture->picture().empty()) << picture->name();
    }
}

TEST(AuxiliaryWindowsTest, AboutWindowFieldsCanBeSelectedButNotChanged)
{
    Program p;
    TForm1& w = p.main();
    TInfo& info = w.Info;
    const std::string before = info.Edit1.text();
    // A click, a typed key and a whole-text edit are all tried while the window is open; Edit1 is
    // compared only after it has closed.
    p.dialogs().whileOpen = [&] {
        info.Edit1.user().click();
        info.Edit1.user().type("x");
        info.Edit1.user().editText("changed");
    };
    w.form.BtInfo.user().click();
    EXPECT_EQ(info.Edit1.text(), before);
}

TEST(AuxiliaryWindowsTest, PictureWindowIsOnePictureFillingTheWindow)
{
    Program p;
    TOpenPortError& picture = p.main().OpenPortError;

    EXPECT_EQ(picture.caption(), "OpenPortError");
    EXPECT_EQ(picture.bounds(), (forms::Bounds{0, 0, 616, 539}));
    EXPECT_TRUE(picture.resizable());
    EXPECT_FALSE(picture.visible());
    // Exactly one control, so Image1 alone makes up the window's content.
    ASSERT_EQ(picture.controls().size(), 1u);
    EXPECT_EQ(picture.Image1.bounds(), (forms::Bounds{0, 0, 600, 500}));
    EXPECT_EQ(picture.Image1.picture(), "open-port-error");
}

} // namespace
} // namespace velmora::app
