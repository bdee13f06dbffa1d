#pragma once

#include <string>

namespace velmora::session {

class Port;
class Words;

// The bytes of a port's last reception a failure report shows.
inline constexpr std::size_t kLastBytesShown = 200;

// The one line a failed run leaves on standard error (without its line end): "velmora-run: ",
// the reason, the last bytes the port received (escaped, kLastBytesShown at most) and where its
// log is. Without a port only the reason.
std::string failureLine(const Words& words, const std::string& reason, const Port* port);

} // namespace velmora::session
