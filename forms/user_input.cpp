/*
 * Turns a person's actions on one control into calls made inside the form's event boundary. Most
 * actions pass through run(), which drops them unless the control is usable and its form visible.
 * Clicks, typing, selecting and pasting then move the focus as the user would, before handing the
 * event to a handler or to the control's user hook. paste first flattens its text with asOneLine,
 * then puts each character through the key-press handler before the control takes what passed.
 */
#include "forms/user_input.h"

#include "forms/control.h"
#include "forms/form.h"
#include "forms/simple_controls.h"
#include "text/windows1251.h"

namespace velmora::forms {

namespace {
bool isControlCharacter(char c)
{
    // The cast keeps bytes from 0x80 up, which a signed char makes negative, from counting as
    // control characters.
    return static_cast<unsigned char>(c) < 0x20 || c == '\x7f';
}

bool isLineBreak(char c)
{
    return c == '\r' || c == '\n';
}

// Pasted text as a one-line field takes it (UserInput::paste).
std::string asOneLine(std::string_view text)
{
    std::string line;
    line.reserve(text.size());
    // Set only when a break follows kept text, so leading breaks vanish, trailing ones add
    // nothing, and a run of them in the middle becomes one space: "\r\nab\r\n\r\ncd\n" gives "ab
    // cd".
    bool betweenLines = false;
    for (char c : text) {
        if (isLineBreak(c)) {
            betweenLines = !line.empty();
            continue;
        }
        // Done before the control-character test, which would otherwise drop the tab.
        if (c == '\t') c = ' ';
        if (isControlCharacter(c)) continue;
        if (betweenLines) line += ' ';
        betweenLines = false;
        line += c;
    }
    return line;
}
} // namespace

bool UserInput::reachable() const
{
    // A hidden form takes no input, even for a usable control.
    return control_.usable() && control_.form().visible();
}

void UserInput::run(const std::function<void()>& action)
{
    if (!reachable()) return;
    control_.form().boundary().run(action);
}

void UserInput::click()
{
    run([this] {
        if (control_.focusable()) control_.form().moveFocus(&control_);
        // The exit handler of the control that had the focus may have hidden or disabled this one.
        if (control_.usable()) control_.userClick();
    });
}

void UserInput::dblClick()
{
    run([this] {
        if (control_.onDblClick) control_.onDblClick();
    });
}

void UserInput::mouseMove()
{
    run([this] {
        if (control_.onMouseMove) control_.onMouseMove();
    });
}

void UserInput::focus()
{
    run([this] {
        if (control_.focusable()) control_.form().moveFocus(&control_);
    });
}

void UserInput::type(std::string_view characters)
{
    run([this, characters] {
        if (control_.focusable()) control_.form().moveFocus(&control_);
        for (char key : characters) {
            // Checked before each character because a handler may hide or disable the control or
            // move the focus away; the remaining characters are then dropped.
            if (!control_.usable() || !control_.focused()) return;
            if (control_.onKeyPress) control_.onKeyPress(key);
            // A handler that sets the key to 0 swallows it; any other value, changed or not, goes
            // into the control.
            if (key != 0) control_.userCharacter(key);
        }
    });
}

char UserInput::pressKey(char key)
{
    // Stays 0 when run() drops the action, so an unreachable control reports the key as swallowed;
    // no focus moves here.
    char result = 0;
    run([this, key, &result] {
        char typed = key;
        if (control_.onKeyPress) control_.onKeyPress(typed);
        result = typed;
    });
    return result;
}

void UserInput::keyUp(int virtualKey)
{
    run([this, virtualKey] {
        if (control_.onKeyUp) control_.onKeyUp(virtualKey);
    });
}

void UserInput::select(int index)
{
    run([this, index] {
        if (control_.focusable()) control_.form().moveFocus(&control_);
        control_.userSelect(index);
    });
}

void UserInput::editText(std::string_view text)
{
    // Unlike the other edits, this moves no focus and runs no key handler.
    run([this, text] { control_.userEditedText(text); });
}

std::size_t UserInput::paste(std::string_view text, std::size_t from, std::size_t to)
{
    std::size_t pasted = 0;
    run([&] {
        if (control_.focusable()) control_.form().moveFocus(&control_);
        std::string accepted;
        const std::string line = asOneLine(text);
        for (std::size_t at = 0; at < line.size();) {
            if (!control_.usable() || !control_.focused()) break;
            // A character beyond Windows-1251 reaches the handler as '?', as a front end's key
            // press does, and goes in whole when the handler lets it through unchanged.
            const std::size_t extended = text::extendedLength(line, at);
            // Any answer of 0 or 1 advances one byte, so the loop always moves forward.
            const std::size_t length = extended > 1 ? extended : 1;
            char key = length > 1 ? '?' : line[at];
            // The handler may change the key. A multi-byte character goes in whole only if '?'
            // comes back untouched; any other returned key goes in as one byte, and a control
            // character (0 included) is left out.
            if (control_.onKeyPress) control_.onKeyPress(key);
            // Swallowed (0), or turned into a key such as Enter, which a paste does not press.
            if (length > 1 && key == '?')
                accepted.append(line, at, length);
            else if (!isControlCharacter(key))
                accepted += key;
            at += length;
        }
        // The control takes the accepted text in one call and returns its count. If the focus left
        // mid-loop, what was accepted so far still goes in while the control stays usable.
        if (control_.usable()) pasted = control_.userPasted(accepted, from, to);
    });
    return pasted;
}

void UserInput::chooseFromContextMenu(std::size_t entry)
{
    // Tests showing() rather than run()'s usable(), so the menu of a shown but disabled control
    // still works; an index past the menu does nothing.
    if (!control_.showing() || !control_.form().visible()) return;
    if (entry >= control_.contextMenu.size()) return;
    control_.form().boundary().run([this, entry] {
        const MenuItem& item = control_.contextMenu[entry];
        if (item.onChoose) item.onChoose();
    });
}

void UserInput::pressShortcut(std::string_view keys)
{
    // Only a form holds shortcuts; only the first one with exactly these keys and a handler runs.
    if (control_.kind() != ControlKind::Form) return;
    auto& window = static_cast<Form&>(control_);
    for (const Form::Shortcut& shortcut : window.shortcuts) {
        if (shortcut.keys != keys || !shortcut.onPress) continue;
        run(shortcut.onPress);
        return;
    }
}

void UserInput::clickArrow(bool up)
{
    // The kind check is what the cast to UpDown below relies on.
    if (control_.kind() != ControlKind::UpDown) return;
    run([this, up] {
        auto& arrows = static_cast<UpDown&>(control_);
        if (arrows.onArrowClick) arrows.onArrowClick(up);
    });
}

void UserInput::resize(int width, int height)
{
    // Ignored unless this is a visible, resizable form; resizeTo then runs inside the boundary.
    if (control_.kind() != ControlKind::Form || !control_.visible()) return;
    auto& window = static_cast<Form&>(control_);
    if (!window.resizable()) return;
    run([&window, width, height] { window.resizeTo(width, height); });
}

} // namespace velmora::forms
