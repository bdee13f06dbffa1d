// Pasting into a one-line field: the text goes through the key-press handler as typed
// characters do, as one line, and as much of it as the typing limit leaves room for.
#include "forms/edit.h"
#include "forms/form.h"
#include "forms/simple_controls.h"
#include "forms/user_input.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace velmora::forms {
namespace {

// As from or to, npos means the end of the text: 0 to kEnd selects all of it, and kEnd to kEnd
// puts the caret at the end.
constexpr std::size_t kEnd = std::string::npos;

// The kinds of key-press handler the program's fields have.
enum class Handler
{
    None,
    DigitsAndBackspace, // the period field
    EnterAndEscape,     // the command line: Enter sends, Escape empties
    Upper,              // one that replaces the typed character
};

class PasteTest : public ::testing::Test
{
protected:
    PasteTest() { window.setVisible(true); }

    // Installs the chosen handler on the edit. Each handler records every character it is handed
    // in seen, so the test can check that no control key reached it; None leaves the handler as
    // the loop reset it.
    void use(Handler handler)
    {
        switch (handler) {
        case Handler::None:
            break;
        case Handler::DigitsAndBackspace:
            edit.onKeyPress = [this](char& key) {
                seen += key;
                // Swallows anything but digits and Backspace, so "12a" pastes as "12".
                if ((key < '0' || key > '9') && key != '\b') key = 0;
            };
            break;
        case Handler::EnterAndEscape:
            edit.onKeyPress = [this](char& key) {
                seen += key;
                // Enter records a send and is swallowed; Escape empties the field and is swallowed
                // too.
                if (key == '\r') {
                    events.push_back("sent " + edit.text());
                    key = 0;
                } else if (key == 27) {
                    edit.setText("");
                    key = 0;
                }
            };
            break;
        case Handler::Upper:
            edit.onKeyPress = [this](char& key) {
                seen += key;
                // Replaces a lowercase ASCII letter with its capital, so "at+i" arrives as "AT+I".
                if (key >= 'a' && key <= 'z') key = static_cast<char>(key - 'a' + 'A');
            };
            break;
        }
    }

    // Error messages are discarded, since no case here expects one.
    EventBoundary boundary{[](const std::string&) {}};
    Form window{boundary, "Window"};
    // The edit sits directly on the window, which the constructor shows; a hidden window takes no
    // paste.
    Edit& edit = window.add<Edit>(window, "Edit");
    std::string seen;
    std::vector<std::string> events;
};

TEST_F(PasteTest, WhatGoesInIsWhatTheHandlerLetsThroughCutToTheLimitAtTheCaret)
{
    // One paste per row: the handler and limit to set, the starting text, the from..to range the
    // paste replaces, the pasted text, the expected result and how many characters went in.
    struct Case
    {
        const char* what;
        Handler handler;
        std::size_t limit;
        std::string before;
        std::size_t from, to;
        std::string pasted;
        std::string after;
        std::size_t wentIn;
    };
    // Worked rows: "cut to the room left" has 5 - 3 = 2 places left, so only "23" of "2345" goes
    // in. "a hex dump over lines" turns the inner line break into one space and drops the last,
    // giving the 11 characters "01 02 03 04". "text the program set stays" is already past its
    // limit, so nothing goes in. A limit of 0 means no limit.
    const Case cases[] = {
        {"a minus swallowed", Handler::DigitsAndBackspace, 5, "", 0, kEnd, "-5", "5", 1},
        {"a letter swallowed", Handler::DigitsAndBackspace, 5, "", 0, kEnd, "12a", "12", 2},
        {"letters among digits", Handler::DigitsAndBackspace, 5, "", 0, kEnd, "1x0y0", "100", 3},
        {"nothing let through", Handler::DigitsAndBackspace, 5, "250", 0, kEnd, "abc", "250", 0},
        {"at the caret", Handler::DigitsAndBackspace, 5, "10", 1, 1, "5", "150", 1},
        {"over a selection", Handler::DigitsAndBackspace, 5, "1000", 1, 4, "2a5", "125", 2},
        {"cut to the room left", Handler::DigitsAndBackspace, 5, "100", kEnd, kEnd, "2345", "10023",
         2},
        {"cut to the limit", Handler::None, 5, "", 0, kEnd, "123456789", "12345", 5},
        {"into the middle, cut", Handler::None, 5, "ab", 1, 1, "XYZW", "aXYZb", 3},
        {"over a selection, cut", Handler::None, 5, "abcde", 0, 5, "123456789", "12345", 5},
        {"a full field takes nothing", Handler::None, 5, "abcde", kEnd, kEnd, "x", "abcde", 0},
        {"text the program set stays", Handler::None, 5, "longer than five", 0, 0, "x",
         "longer than five", 0},
        {"no limit", Handler::None, 0, "AT+X", 3, 4, "GMR", "AT+GMR", 3},
        {"the handler's replacement", Handler::Upper, 0, "", 0, 0, "at+i", "AT+I", 4},
        {"a whole line copied", Handler::EnterAndEscape, 0, "", 0, 0, "AT\r\n", "AT", 2},
        {"empty lines around", Handler::EnterAndEscape, 0, "", 0, 0, "\r\n\nAT+GMR\n\n", "AT+GMR",
         6},
        {"a hex dump over lines", Handler::EnterAndEscape, 0, "", 0, 0, "01 02\r\n03 04\n",
         "01 02 03 04", 11},
        {"a tab", Handler::EnterAndEscape, 0, "", 0, 0, "a\tb", "a b", 3},
        {"Escape and Backspace", Handler::EnterAndEscape, 0, "keep", kEnd, kEnd, "\x1b\b!", "keep!",
         1},
        {"only a line end", Handler::EnterAndEscape, 0, "AT", kEnd, kEnd, "\r\n", "AT", 0},
        {"line ends in the period", Handler::DigitsAndBackspace, 5, "", 0, kEnd, "1\n0\n0\n", "100",
         3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The handler is reset so that a None row does not inherit the previous row's handler. The
        // limit is set before the text because setText ignores it, which "text the program set
        // stays" relies on.
        edit.onKeyPress = nullptr;
        seen.clear();
        events.clear();
        edit.setTypingLimit(c.limit);
        edit.setText(c.before);
        // Installed after setText, so seen holds only what the paste handed the handler.
        use(c.handler);

        // paste returns how many characters went into the text, counted after the handler and the
        // limit.
        const std::size_t pasted = edit.user().paste(c.pasted, c.from, c.to);

        EXPECT_EQ(edit.text(), c.after);
        EXPECT_EQ(pasted, c.wentIn);
        // Line breaks never reach the handler as Enter, so even the EnterAndEscape rows send
        // nothing.
        EXPECT_EQ(events, std::vector<std::string>{}); // no Enter: nothing was sent
        for (const char key : seen)
            EXPECT_GE(static_cast<unsigned char>(key), 0x20) << "a control key reached the handler";
    }
}

TEST_F(PasteTest, APasteTakesTheFocusAndChangesTheTextOnce)
{
    Edit& other = window.add<Edit>(window, "Other");
    other.setFocus();
    std::vector<std::string> changes;
    // onChange runs once for the whole paste, with the final text, rather than once per character.
    edit.onChange = [&] { changes.push_back(edit.text()); };

    // The paste moves the focus from other to edit.
    edit.user().paste("AT+GMR");

    EXPECT_TRUE(edit.focused());
    EXPECT_EQ(changes, std::vector<std::string>{"AT+GMR"});
}

TEST_F(PasteTest, AFieldTheUserCannotChangeTakesNothing)
{
    // Read-only, disabled and a hidden window each make paste return 0 and leave "kept" in place.
    // Each state is undone before the next, so only one applies at a time.
    edit.setText("kept");
    edit.setReadOnly(true);
    EXPECT_EQ(edit.user().paste("x"), 0u);
    edit.setReadOnly(false);
    edit.setEnabled(false);
    EXPECT_EQ(edit.user().paste("x"), 0u);
    edit.setEnabled(true);
    window.setVisible(false);
    EXPECT_EQ(edit.user().paste("x"), 0u);
    EXPECT_EQ(edit.text(), "kept");
}

} // namespace
} // namespace velmora::forms
