/*
 * Reads and sets the ASCII/HEX choice straight from the two radio buttons, so the buttons hold the
 * only state.
 */
#include "log/display_mode.h"

#include "forms/toggles.h"

namespace velmora::log {

DisplayMode DisplayModeChoice::mode() const
{
    // With neither button checked, mode() falls back to ASCII.
    return RBHEX_.checked() ? DisplayMode::Hex : DisplayMode::Ascii;
}

std::optional<DisplayMode> DisplayModeChoice::checked() const
{
    if (RBASCII_.checked()) return DisplayMode::Ascii;
    if (RBHEX_.checked()) return DisplayMode::Hex;
    return std::nullopt;
}

void DisplayModeChoice::choose(DisplayMode mode)
{
    (mode == DisplayMode::Hex ? RBHEX_ : RBASCII_).setChecked(true);
}

} // namespace velmora::log
