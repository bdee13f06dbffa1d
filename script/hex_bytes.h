#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace velmora::script {

// A script's hexadecimal bytes ("01 02 A0", "0102a0", "01,02 a0") as the window's HEX mode writes
// a command: upper- or lower-case pairs of digits, one blank between pairs ("01 02 A0"). Blanks,
// tabs, commas and colons between pairs are taken as separators. Nothing when the text holds
// anything else or a digit without its pair; `where` then tells the position (from 1) of the
// first character that is wrong.
std::optional<std::string> windowHexText(std::string_view text, std::size_t& where);

} // namespace velmora::script
