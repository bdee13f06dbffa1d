/*
 * Opens, closes and toggles the drop-down list under its edit box, and turns the list's Enter and
 * Escape keys into taking an item or closing.
 */
#include "tx/drop_down_picker.h"

#include "forms/edit.h"
#include "forms/list_box.h"
#include "tx/texts.h"

namespace velmora::tx {

void DropDownPicker::open()
{
    list_.setVisible(true);
    list_.setFocus();
}

void DropDownPicker::close()
{
    list_.setVisible(false);
    field_.setFocus();
}

void DropDownPicker::toggle()
{
    if (list_.visible()) {
        close();
    } else {
        open();
    }
}

void DropDownPicker::keyPress(char& key)
{
    // Enter and Escape are zeroed so they are consumed here. An Enter with nothing selected (index
    // -1) is still swallowed, and the list stays open.
    if (key == kEnter) {
        key = 0;
        const int index = list_.itemIndex();
        if (index < 0) return;
        field_.setText(list_.items().at(static_cast<std::size_t>(index)));
        close();
    } else if (key == kEscape) {
        key = 0;
        close();
    }
}

void DropDownPicker::exit()
{
    list_.setVisible(false);
}

} // namespace velmora::tx
