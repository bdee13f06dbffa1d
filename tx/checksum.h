#pragma once

#include "tx/frame_encoding.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace velmora::tx {

// The checksum templates of the tail, in the order the template list shows them; the position
// selects the rule. Matched exactly, blanks included.
inline constexpr std::array<std::string_view, 9> kChecksumTemplates = {
    "[SUM_8(0..n)]",      "[SUM_8(1..n)]",      "[SUM_8(2..n)]",
    "[XOR_8 (0..n)]",     "[XOR_8 (1..n)]",     "[XOR_8 (2..n)]",
    "[FF - SUM_8(0..n)]", "[FF - SUM_8(1..n)]", "[FF - SUM_8(2..n)]",
};

// The bytes a checksum covers: the command alone, never the tail. ASCII: one byte a
// character, '$' included. HEX: the pairs of the three-character grid whose first digit is
// not the command's last character (a lone digit at the end goes out but is not summed).
// Every byte of the command counts, however long it is.
std::vector<std::uint8_t> checksumInput(std::string_view command, DisplayMode mode);

// The value of one template over the command, 0..255; nothing when the text is not one of
// the templates.
std::optional<std::uint8_t> CalcCsum(std::string_view templateText, std::string_view command,
                                     DisplayMode mode);

// The tail with every template replaced by its value over the frame's own command, written as
// two upper-case hexadecimal digits. The tail text itself is left as it was; digits put in
// never join the text around them into a new template.
std::string ConvAddStr(std::string_view tail, std::string_view command, DisplayMode mode);

} // namespace velmora::tx
