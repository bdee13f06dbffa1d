#pragma once

#include <cstdint>

namespace velmora::forms {

// A colour as the program stores it: a top byte of 0xFF names a system colour by its index
// in the low byte, otherwise 0x00BBGGRR (red in the lowest byte).
using Color = std::uint32_t;

constexpr Color systemColor(std::uint8_t index)
{
    return 0xFF000000u | index;
}
constexpr Color rgb(std::uint8_t red, std::uint8_t green, std::uint8_t blue)
{
    return Color{red} | (Color{green} << 8) | (Color{blue} << 16);
}
constexpr bool isSystemColor(Color color)
{
    return (color >> 24) == 0xFF;
}
constexpr std::uint8_t redOf(Color color)
{
    return color & 0xFF;
}
constexpr std::uint8_t greenOf(Color color)
{
    return (color >> 8) & 0xFF;
}
constexpr std::uint8_t blueOf(Color color)
{
    return (color >> 16) & 0xFF;
}

namespace colors {
constexpr Color kWindow = systemColor(5);     // background of text fields
constexpr Color kWindowText = systemColor(8); // their text
constexpr Color kInactiveBorder = systemColor(11);
constexpr Color kBtnFace = systemColor(15); // window and button background
constexpr Color kInfoBk = systemColor(24);  // tool-tip background
constexpr Color kInfoText = systemColor(23);
constexpr Color kMenuBar = systemColor(30);
constexpr Color kAqua = rgb(0x00, 0xFF, 0xFF);
constexpr Color kLime = rgb(0x00, 0xFF, 0x00);
constexpr Color kRed = rgb(0xFF, 0x00, 0x00);
constexpr Color kYellow = rgb(0xFF, 0xFF, 0x00);
constexpr Color kWhite = rgb(0xFF, 0xFF, 0xFF);
constexpr Color kBlack = rgb(0x00, 0x00, 0x00);
constexpr Color kBlue = rgb(0x00, 0x00, 0xFF);
} // namespace colors

} // namespace velmora::forms
