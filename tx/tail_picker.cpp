#include "tx/tail_picker.h"

#include "forms/edit.h"
#include "forms/list_box.h"
#include "tx/texts.h"

namespace velmora::tx {

void TailPicker::openPicker()
{
    controls_.LBTail.setVisible(true);
    controls_.LBTail.setFocus();
}

void TailPicker::closePicker()
{
    controls_.LBTail.setVisible(false);
    controls_.AddStrCmd.setFocus();
}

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
    if (virtualKey == kArrowDown) openPicker();
}

void TailPicker::LBTailKeyPress(char& key)
{
    auto& picker = controls_.LBTail;
    if (key == kEnter) {
        key = 0;
        const int index = picker.itemIndex();
        if (index < 0) return;
        controls_.AddStrCmd.setText(picker.items().at(static_cast<std::size_t>(index)));
        closePicker();
    } else if (key == kEscape) {
        key = 0;
        closePicker();
    }
}

void TailPicker::LBTailExit()
{
    controls_.LBTail.setVisible(false);
}

void TailPicker::Str2Click()
{
    if (controls_.LBTail.visible()) {
        closePicker();
    } else {
        openPicker();
    }
}

} // namespace velmora::tx
