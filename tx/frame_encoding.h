#pragma once

#include "log/display_mode.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace velmora::tx {

using log::DisplayMode;

// One frame as it goes out: its bytes and the text its transmit log line shows.
struct Frame
{
    std::vector<std::uint8_t> bytes;
    std::string logText;
};

// The one hexadecimal-digit reader: '1'..'9' give 1..9, 'A'..'F' and 'a'..'f' give 10..15,
// every other character ('0' included) gives 0. Hexadecimal input is never rejected.
std::uint8_t HexToInt(char digit);

// The command followed by the tail (its checksum templates already expanded) as one frame.
// ASCII: the command's characters as they are; in the tail every '$' and the two characters
// after it become one byte. HEX: pairs at every third position of the whole text.
// The frame is as long as the text makes it: nothing is ever cut off.
Frame EncodeFrame(std::string_view command, std::string_view expandedTail, DisplayMode mode);

} // namespace velmora::tx
