/*
 * Formats log time stamps and builds transmit lines, putting the prefix before the frame text only
 * when a stamp is given.
 */
#include "log/log_line.h"

#include <cstdio>

namespace velmora::log {

std::string logTime(const LocalTime& time)
{
    char text[32];
    // Two-digit fields and a three-digit millisecond field, zero-padded: 9:05:07 and 42 ms print
    // as 09:05:07:042.
    std::snprintf(text, sizeof text, "%02d:%02d:%02d:%03d", time.hour, time.minute, time.second,
                  time.millisecond);
    return text;
}

std::string timeStampPrefix(const LocalTime& time, Direction direction)
{
    return " [ " + logTime(time) + (direction == Direction::Sent ? " > ] " : " < ] ");
}

std::string transmitLine(std::string_view logText, const std::optional<LocalTime>& stamp)
{
    std::string line = stamp ? timeStampPrefix(*stamp, Direction::Sent) : std::string();
    line.append(logText);
    return line;
}

} // namespace velmora::log
