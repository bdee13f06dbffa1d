#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "forms/memo.h"

namespace velmora::forms {
class Edit;
} // namespace velmora::forms

namespace velmora::log {

// Whether the filter keeps this line: an empty filter keeps every line, any other keeps the
// lines that contain it (exact, case-sensitive, time stamp included). The filter is the
// program's Windows-1251 text; a line of UTF-8 is searched for the same characters in UTF-8
// (where it holds a stray byte of a cut character, for that byte's Windows-1251 character), so
// the filter finds what the log window shows.
bool keepLine(std::string_view line, std::string_view filter,
              forms::LineEncoding encoding = forms::LineEncoding::Windows1251);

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

    // Returns whether the line was kept. A received line may be UTF-8; it goes to the window
    // marked so, and to the file byte for byte as it came.
    bool output(const std::string& line,
                forms::LineEncoding encoding = forms::LineEncoding::Windows1251);

    // Records a kept line in the log file while recording is on. Empty until the log file
    // exists; a write failure raises the file error, which ends the operation that logged
    // the line after the line is already in the window.
    std::function<void(const std::string& line)> recordLine;

private:
    forms::Memo& logWindow_;
    const forms::Edit& filter_;
};

} // namespace velmora::log
