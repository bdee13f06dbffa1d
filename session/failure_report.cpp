/*
 * Builds the single-line report of a failed run. It gives the reason, then, for a given port,
 * either a nothing-received note or the count and escaped form of its last bytes (at most
 * kLastBytesShown), and then the log file or a no-log note, joined by "; ".
 */
#include "session/failure_report.h"

#include "session/escaped.h"
#include "session/port.h"
#include "session/texts.h"
#include "session/words.h"

namespace velmora::session {

std::string failureLine(const Words& words, const std::string& reason, const Port* port)
{
    std::string line = "velmora-run: " + reason;
    if (port == nullptr) return line;
    const std::string last = port->received().lastReceived(kLastBytesShown);
    line += "; ";
    line += last.empty()
                ? words.fill(kRunContext, kNothingReceived, {port->path()})
                : words.fill(kRunContext, kLastReceived,
                             {port->path(), std::to_string(last.size()), escapedBytes(last)});
    line += "; ";
    line += port->logFile().empty() ? words.text(kRunContext, kNoLog)
                                    : words.fill(kRunContext, kLogIn, {port->logFile()});
    return line;
}

} // namespace velmora::session
