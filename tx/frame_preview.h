#pragma once

#include "log/display_mode.h"
#include "platform/serial_port.h"

#include <string>
#include <string_view>

namespace velmora::forms {
class Edit;
class RadioButton;
} // namespace velmora::forms

namespace velmora::serial {
class PortLink;
}

namespace velmora::tx {

using log::DisplayMode;

// What the next send of this command would put on the wire, for the user to check before it
// goes out: the bytes in hexadecimal, after the tail's escapes and checksum templates, encoded
// by the same code as the send, in the line's encoding. A long frame shows its first bytes and
// its length; a character the encoding cannot carry is named instead.
std::string wirePreview(std::string_view command, std::string_view tail, DisplayMode mode,
                        TextEncoding encoding);

// Keeps the tool-tips of the command line and the tail line showing wirePreview() under their
// own hints, as either line, the display mode or the line's encoding changes.
class FramePreview
{
public:
    struct Controls
    {
        forms::Edit& MainStrCmd;
        forms::Edit& AddStrCmd;
    };

    FramePreview(Controls controls, const log::DisplayModeChoice& displayMode,
                 const serial::PortLink& link);

    void update();

private:
    Controls controls_;
    const log::DisplayModeChoice& displayMode_;
    const serial::PortLink& link_; // holds the line's encoding
    std::string commandHint_;
    std::string tailHint_;
};

} // namespace velmora::tx
