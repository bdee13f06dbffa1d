#pragma once

#include "platform/clock.h"

#include <optional>
#include <string>
#include <string_view>

namespace velmora::log {

// Which way a logged line travelled; shown only in the time-stamp prefix.
enum class Direction
{
    Received,
    Sent,
};

// The time as log lines show it: "hh:mm:ss:zzz", 24-hour, always 12 characters.
std::string logTime(const LocalTime& time);

// The 20-character prefix of a time-stamped line: " [ hh:mm:ss:zzz < ] " for a received line,
// with '>' for a sent one.
std::string timeStampPrefix(const LocalTime& time, Direction direction);

// A transmit line: the frame's log text, behind the prefix when lines carry time stamps.
// Transmit lines are never shortened.
std::string transmitLine(std::string_view logText, const std::optional<LocalTime>& stamp);

} // namespace velmora::log
