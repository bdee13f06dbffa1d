#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>

namespace velmora::forms {

class Control;

// What a person does to one control. Every action runs inside the form's event boundary,
// does nothing on a control the user cannot reach (hidden or disabled), and moves the focus
// the way a click or a key does.
class UserInput
{
public:
    explicit UserInput(Control& control) : control_(control) {}

    void click();
    void dblClick();
    void mouseMove();
    void focus();
    // Types the characters one by one: each goes through the key-press handler, which may
    // swallow it, and then into the control ('\b' erases, '\r' is Enter).
    void type(std::string_view characters);
    // A key press alone, for a front end whose widget inserts the character itself: runs the
    // key-press handler and returns the character to insert, 0 when the handler swallowed it.
    char pressKey(char key);
    // The key-up event with its virtual key code (arrow down = 40).
    void keyUp(int virtualKey);
    // Picks entry index of a list or drop-down.
    void select(int index);
    // The user's editing left this text in the field (deleting a selection, undoing): the
    // front end reports edits this way after the key-press handler has had its say.
    void editText(std::string_view text);
    // Pastes or drops text into a one-line field, in place of characters from..to (the caret
    // where both are the same; the end of the text by default). Each character goes through
    // the key-press handler as if typed, and what the handler lets through goes in, as much of
    // it as the typing limit leaves room for. Returns how many characters went in.
    // The text is first made one line: the line breaks before and after it go, each run of
    // them between lines becomes one space (a hex dump copied over several lines stays one
    // command), a tab becomes a space, and other control characters are left out. None of
    // them reaches the handler: a pasted line end must not act as Enter (sending the command
    // line, closing the help editor), nor a pasted Escape empty the line.
    std::size_t paste(std::string_view text, std::size_t from = std::string::npos,
                      std::size_t to = std::string::npos);
    // Opens the control's context menu and chooses its entry at this index. The menu is there
    // while the control is shown, even disabled (Control::contextMenu).
    void chooseFromContextMenu(std::size_t entry);
    // Presses a window's shortcut keys ("Ctrl+Shift+P") while the window is the active one;
    // keys the window has no shortcut for do nothing.
    void pressShortcut(std::string_view keys);
    // Clicks one of the arrows of an up-down pair.
    void clickArrow(bool up);
    // Gives a window a new outer size, as dragging its frame or maximising it does.
    void resize(int width, int height);

private:
    bool reachable() const;
    void run(const std::function<void()>& action);

    Control& control_;
};

} // namespace velmora::forms
