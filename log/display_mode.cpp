#include "log/display_mode.h"

#include "forms/toggles.h"

namespace velmora::log {

DisplayMode currentDisplayMode(const forms::RadioButton& RBHEX)
{
    return RBHEX.checked() ? DisplayMode::Hex : DisplayMode::Ascii;
}

} // namespace velmora::log
