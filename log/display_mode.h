#pragma once

namespace velmora::forms {
class RadioButton;
}

namespace velmora::log {

// How commands are written and received bytes are shown: as text, or as hexadecimal pairs
// ("01 02 03"). Stored as 1 and 2.
enum class DisplayMode
{
    Ascii = 1,
    Hex = 2,
};

// The choice of the ASCII / HEX buttons at the moment of asking: both directions read it at
// the moment of use, never a copy.
DisplayMode currentDisplayMode(const forms::RadioButton& RBHEX);

} // namespace velmora::log
