#pragma once

#include "forms/memo.h"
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

// How the log shows the line's characters: as UTF-8 when the packet is UTF-8 text (valid, with a
// character beyond ASCII: a device that speaks UTF-8), otherwise each byte as its Windows-1251
// character, as always. A HEX line is digits. The packet may be cut inside a character at
// either end (by the time-out or the 1500-byte limit), and a line break may fall inside one:
// the rest of the line is still UTF-8, and the few bytes of the broken character show as their
// Windows-1251 characters (text::isCutUtf8Text). Rendering changes only LF, CR and NUL, which
// are ASCII, so the line's text passes that test just when the packet does.
forms::LineEncoding ReceiveLineEncoding(std::span<const std::uint8_t> packet, DisplayMode mode);

} // namespace velmora::rx
