/*
 * Handles the tail line's keys and passes the template list's keys, focus loss and arrow click to
 * a DropDownPicker. That picker fills the tail line; Enter in the tail itself is consumed and
 * never sends.
 */
#include "tx/tail_picker.h"

#include "forms/edit.h"
#include "tx/texts.h"

namespace velmora::tx {

void TailPicker::AddStrCmdKeyPress(char& key)
{
    if (key == kEnter) {
        key = 0;
    } else if (key == kEscape) {
        key = 0;
        controls_.AddStrCmd.setText("");
    }
}

void TailPicker::AddStrCmdKeyUp(int virtualKey)
{
    if (virtualKey == kArrowDown) picker_.open();
}

void TailPicker::LBTailKeyPress(char& key)
{
    picker_.keyPress(key);
}

void TailPicker::LBTailExit()
{
    picker_.exit();
}

void TailPicker::Str2Click()
{
    picker_.toggle();
}

} // namespace velmora::tx
