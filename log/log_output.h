#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace velmora::forms {
class Edit;
class Memo;
} // namespace velmora::forms

namespace velmora::log {

// Whether the filter keeps this line: an empty filter keeps every line, any other keeps the
// lines that contain it (exact, case-sensitive, byte for byte, time stamp included).
bool keepLine(std::string_view line, std::string_view filter);

// Where every finished log line goes, sent or received: through the filter in FiltrLog, onto
// the end of the log window (also while the window is hidden by the pause) and into the log
// file while one is being recorded.
class LogOutput
{
public:
    LogOutput(forms::Memo& logWindow, const forms::Edit& filter)
        : logWindow_(logWindow), filter_(filter)
    {
    }

    // Returns whether the line was kept.
    bool output(const std::string& line);

    // Records a kept line in the log file while recording is on. Empty until the log file
    // exists; a write failure raises the file error, which ends the operation that logged
    // the line after the line is already in the window.
    std::function<void(const std::string& line)> recordLine;

private:
    forms::Memo& logWindow_;
    const forms::Edit& filter_;
};

} // namespace velmora::log
