#pragma once

#include <optional>
#include <string>

namespace velmora::forms {
class Form;
}

namespace velmora {

// Modal dialogs. Each one runs a nested event loop in which timers keep firing, so a handler
// may start while another waits here. Texts are Windows-1251.
class Dialogs
{
public:
    enum class Answer
    {
        Yes,
        No,
        Cancel,
    };

    virtual ~Dialogs() = default;

    // A message box with an OK button.
    virtual void message(const std::string& text) = 0;

    // A question with the buttons "Да", "Нет" and "Отмена", "Да" focused when it opens.
    virtual Answer askYesNoCancel(const std::string& text) = 0;

    // The open-file dialog; the chosen path as the file system names it (the bytes to open it
    // by, not a text of the program), or nothing when the user cancelled.
    virtual std::optional<std::string> openFile() = 0;

    // The save-file dialog, offering `suggestedName` in the folder last used; the path chosen (the
    // dialog asks before an existing file is written over), or nothing when the user cancelled.
    // A front end without a file window answers as a cancelled one.
    virtual std::optional<std::string> saveFile(const std::string& suggestedName)
    {
        (void)suggestedName;
        return std::nullopt;
    }

    // Shows the form modally until the user closes it.
    virtual void showModal(forms::Form& form) = 0;

    // Tells something when no one may be there to read a box: the program is ending on a
    // request from outside. Written where the system keeps a program's messages (standard
    // error); never waits.
    virtual void report(const std::string& text) = 0;
};

} // namespace velmora
