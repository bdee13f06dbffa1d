#pragma once

#include "forms/color.h"

#include <string>

namespace velmora::forms {

struct Font
{
    std::string name = "MS Sans Serif";
    int size = 8;        // points; used when pixelHeight is 0
    int pixelHeight = 0; // a typeface given in pixels instead of points
    bool bold = false;
    Color color = colors::kWindowText;

    bool operator==(const Font&) const = default;
};

} // namespace velmora::forms
