#pragma once

#include "tx/drop_down_picker.h"

namespace velmora::forms {
class Edit;
class ListBox;
} // namespace velmora::forms

namespace velmora::tx {

// The keys of the tail line and the checksum template picker that drops down under it.
// Nothing here sends anything.
class TailPicker
{
public:
    struct Controls
    {
        forms::Edit& AddStrCmd; // the tail line
        forms::ListBox& LBTail; // the templates
    };

    explicit TailPicker(Controls controls)
        : controls_(controls), picker_(controls.AddStrCmd, controls.LBTail)
    {
    }

    // Enter is swallowed; Escape empties the tail line.
    void AddStrCmdKeyPress(char& key);
    // Arrow down released opens the picker.
    void AddStrCmdKeyUp(int virtualKey);
    // Enter replaces the whole tail with the selected template; Escape closes the picker.
    void LBTailKeyPress(char& key);
    void LBTailExit();
    // The arrow at the tail line's end opens or closes the picker.
    void Str2Click();

private:
    Controls controls_;
    DropDownPicker picker_;
};

} // namespace velmora::tx
