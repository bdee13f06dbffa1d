#pragma once

#include "forms/color.h"

#include <array>
#include <cstdint>

namespace velmora::rx {

// How the top bar's arrows and the Colors button step the log's look and the time-out.

inline constexpr std::int32_t kSmallestFontSize = 2;
inline constexpr std::int32_t kLargestFontSize = 100;
inline constexpr std::int32_t kLongestRxTimeoutMs = 100000;

// One point up or down, within 2..100; a size outside that range comes back one step a press.
std::int32_t fontSizeAfterArrow(std::int32_t size, bool up);

// Steps that grow with the value: 1 below 10, 5 below 100, 50 below 1000, 500 below 10000,
// 5000 up to 100000. Going down takes the larger step at each boundary; 0 and below stay.
std::int32_t rxTimeoutAfterArrow(std::int32_t timeoutMs, bool up);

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

} // namespace velmora::rx
