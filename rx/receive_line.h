#pragma once

#include "log/display_mode.h"

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace velmora::rx {

using log::DisplayMode;

// The log line of one received packet. ASCII: CR becomes CR LF, LF adds nothing, NUL becomes
// "<NULL>", every other byte is its character; HEX: two upper-case digits and a space per byte.
// The time-stamp prefix, when given, goes in front. Then the line loses what the log window
// adds itself: in HEX mode the space after the last pair, in ASCII mode the LF of a final
// CR LF. No received character is ever dropped. Empty for a packet of LF bytes only.
std::string ReceiveLine(std::span<const std::uint8_t> packet, DisplayMode mode,
                        std::string_view timeStampPrefix);

} // namespace velmora::rx
