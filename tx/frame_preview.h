#pragma once

#include "log/display_mode.h"

#include <string>
#include <string_view>

namespace velmora::forms {
class Edit;
class RadioButton;
} // namespace velmora::forms

namespace velmora::tx {

using log::DisplayMode;

// What the next send of this command would put on the wire, for the user to check before it
// goes out: the bytes in hexadecimal, after the tail's escapes and checksum templates, encoded
// by the same code as the send. A long frame shows its first bytes and its length.
std::string wirePreview(std::string_view command, std::string_view tail, DisplayMode mode);

// Keeps the tool-tips of the command line and the tail line showing wirePreview() under their
// own hints, as either line or the display mode changes.
class FramePreview
{
public:
    struct Controls
    {
        forms::Edit& MainStrCmd;
        forms::Edit& AddStrCmd;
    };

    FramePreview(Controls controls, const log::DisplayModeChoice& displayMode);

    void update();

private:
    Controls controls_;
    const log::DisplayModeChoice& displayMode_;
    std::string commandHint_;
    std::string tailHint_;
};

} // namespace velmora::tx
