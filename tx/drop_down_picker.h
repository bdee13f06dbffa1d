#pragma once

namespace velmora::forms {
class Edit;
class ListBox;
} // namespace velmora::forms

namespace velmora::tx {

// A list that drops down under an edit box and puts the chosen item into it: the history under
// the command line, the checksum templates under the tail. Enter takes the selected item (an
// item is taken only with Enter), Escape closes, and losing the focus hides it. Nothing here
// sends anything.
class DropDownPicker
{
public:
    DropDownPicker(forms::Edit& field, forms::ListBox& list) : field_(field), list_(list) {}

    // Shows the list and gives it the focus.
    void open();
    // Hides the list and gives the focus back to the edit box.
    void close();
    // Opens a closed list, closes an open one.
    void toggle();

    // The list's typed keys: Enter with an item selected replaces the edit box's whole text
    // with it and closes the list; Enter without one does nothing; Escape closes the list.
    void keyPress(char& key);
    // The list lost the focus.
    void exit();

private:
    forms::Edit& field_;
    forms::ListBox& list_;
};

} // namespace velmora::tx
