#pragma once

#include <functional>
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
    // The user's editing left this text in the field (pasting, deleting a selection): the
    // front end reports edits this way after the key-press handler has had its say.
    void editText(std::string_view text);
    // Clicks one of the arrows of an up-down pair.
    void clickArrow(bool up);
    // Drags a window's frame to this outer size.
    void resize(int width, int height);

private:
    bool reachable() const;
    void run(const std::function<void()>& action);

    Control& control_;
};

} // namespace velmora::forms
