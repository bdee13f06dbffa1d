// Runtime errors, and running out of memory, end the handler that raised them and are shown in
// a message box.
#include "forms/edit.h"
#include "forms/event_boundary.h"
#include "forms/form.h"
#include "forms/simple_controls.h"
#include "forms/texts.h"
#include "forms/user_input.h"
#include "platform/runtime_error.h"
#include "text/integer.h"
#include "text/windows1251.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <functional>
#include <new>
#include <optional>

namespace velmora::forms {
namespace {

using text::literals::operator""_cp1251;

TEST(EventBoundaryTest, EachRuntimeErrorIsShownWithItsTextAndEndsTheHandler)
{
    struct Case
    {
        std::function<void()> raise;
        std::string shown;
    };
    const Case cases[] = {
        {[] { throwFileError(ENOENT); }, "File not found"},
        {[] { throwFileError(EACCES); }, "File access denied"},
        {[] { throw ReadBeyondEndOfFile(); }, "Read beyond end of file"},
        {[] { throwFileError(ENOSPC); }, "Disk full"},
        {[] { throwFileError(EIO); }, "I/O error 5"},
        {[] { text::toInteger("12a"); }, "'12a' is not a valid integer value"},
        {[] { text::toInteger(""); }, "'' is not a valid integer value"},
        // Memory ran out: without this the program would end past its shutdown, unsaved.
        {[] { throw std::bad_alloc(); },
         "Недостаточно памяти: действие прервано. Закройте другие программы и повторите его."_cp1251},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.shown);
        std::vector<std::string> shown;
        EventBoundary boundary([&](const std::string& text) { shown.push_back(text); });
        Form window(boundary, "Window");
        window.setVisible(true);
        Button& button = window.add<Button>(window, "Button");
        bool after = false;
        button.onClick = [&] {
            c.raise();
            after = true;
        };
        button.user().click();
        EXPECT_FALSE(after);
        EXPECT_EQ(shown, std::vector<std::string>{c.shown});
    }
}

TEST(EventBoundaryTest, AnErrorInAChangeHandlerRunByCodeEndsTheOuterHandlerToo)
{
    std::vector<std::string> shown;
    EventBoundary boundary([&](const std::string& text) { shown.push_back(text); });
    Form window(boundary, "Window");
    window.setVisible(true);
    Button& button = window.add<Button>(window, "Button");
    Edit& edit = window.add<Edit>(window, "Edit");
    edit.onChange = [&] { text::toInteger(edit.text()); };
    std::vector<std::string> steps;
    button.onClick = [&] {
        steps.push_back("before");
        edit.setText("x");
        steps.push_back("after");
    };

    button.user().click();

    EXPECT_EQ(steps, std::vector<std::string>{"before"});
    EXPECT_EQ(shown, std::vector<std::string>{"'x' is not a valid integer value"});
    EXPECT_EQ(edit.text(), "x"); // what was done so far stays done
}

TEST(EventBoundaryTest, ListenersRunOnceAfterEachOutermostEvent)
{
    EventBoundary boundary([](const std::string&) {});
    int heard = 0;
    const int listener = boundary.addAfterEvent([&] { ++heard; });

    boundary.run([&] { boundary.run([] {}); }); // a nested event is part of the outer one
    EXPECT_EQ(heard, 1);
    boundary.run([] { throw ReadBeyondEndOfFile(); });
    EXPECT_EQ(heard, 2);
    // An error nobody foresaw passes through, and the boundary keeps counting right.
    EXPECT_THROW(boundary.run([] { throw std::logic_error("bug"); }), std::logic_error);
    boundary.run([] {});
    EXPECT_EQ(heard, 3);

    boundary.removeAfterEvent(listener);
    boundary.run([] {});
    EXPECT_EQ(heard, 3);
}

// A sequence whose steps must all run (the shutdown) is handed each step's failure, running out
// of memory included, so that it neither counts that step as done nor stops at it.
TEST(EventBoundaryTest, AnAttemptHandsItsFailureBackInsteadOfShowingIt)
{
    struct Case
    {
        std::function<void()> step;
        std::optional<std::string> failure;
    };
    const Case cases[] = {
        {[] {}, std::nullopt},
        {[] { throw ReadBeyondEndOfFile(); }, "Read beyond end of file"},
        {[] { throw std::bad_alloc(); }, outOfMemory()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.failure.value_or("none"));
        std::vector<std::string> shown;
        EventBoundary boundary([&](const std::string& text) { shown.push_back(text); });
        EXPECT_EQ(boundary.attempt(c.step), c.failure);
        EXPECT_TRUE(shown.empty());
    }
}

TEST(EventBoundaryTest, IntegerConversionReadsDecimalAndHexadecimalText)
{
    EXPECT_EQ(text::toInteger("115200"), 115200);
    EXPECT_EQ(text::toInteger(" -7"), -7);
    EXPECT_EQ(text::toInteger("$FF"), 255);
    EXPECT_EQ(text::toInteger("0x10"), 16);
    EXPECT_EQ(text::toInteger("2147483647"), 2147483647);
    EXPECT_EQ(text::toInteger("-2147483648"), -2147483647 - 1);
    EXPECT_THROW(text::toInteger("2147483648"), ConvertError);
    EXPECT_THROW(text::toInteger("1,5"), ConvertError);
    EXPECT_THROW(text::toInteger("-"), ConvertError);
}

} // namespace
} // namespace velmora::forms
