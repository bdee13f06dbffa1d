#pragma once

#include "forms/color.h"

#include <array>
#include <cstdint>

namespace velmora::log {

// How the arrows beside the font-size display and the Colors button step the log's look.

inline constexpr std::int32_t kSmallestFontSize = 2;
inline constexpr std::int32_t kLargestFontSize = 100;

// One point up or down, within 2..100; a size outside that range comes back one step a press.
std::int32_t fontSizeAfterArrow(std::int32_t size, bool up);

struct ColourScheme
{
    forms::Color background;
    forms::Color text;
};

// The schemes the Colors button steps through, by the button's tag; the last one is the
// desktop's own text-field colours.
inline constexpr std::array<ColourScheme, 6> kColourSchemes = {{
    {forms::colors::kInactiveBorder, forms::colors::kWindowText},
    {forms::colors::kMenuBar, forms::colors::kWindowText},
    {forms::colors::kAqua, forms::colors::kWindowText},
    {forms::colors::kBlack, forms::colors::kLime},
    {forms::colors::kRed, forms::colors::kBlue},
    {forms::colors::kWindow, forms::colors::kWindowText},
}};

} // namespace velmora::log
