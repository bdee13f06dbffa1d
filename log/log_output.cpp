#include "log/log_output.h"

#include "forms/edit.h"
#include "forms/memo.h"
#include "text/utf8.h"
#include "text/windows1251.h"

namespace velmora::log {

bool keepLine(std::string_view line, std::string_view filter, forms::LineEncoding encoding)
{
    if (filter.empty()) return true;
    // ASCII reads the same in both encodings.
    if (encoding != forms::LineEncoding::Utf8 || text::firstNonAscii(filter) == filter.size())
        return line.find(filter) != std::string_view::npos;
    // Searched in the characters the window shows, stray bytes at a cut included.
    return text::utf8WithStrayBytesAsWindows1251(line).find(text::toUtf8(filter)) !=
           std::string::npos;
}

bool LogOutput::output(const std::string& line, forms::LineEncoding encoding)
{
    if (!keepLine(line, filter_.text(), encoding)) return false;
    logWindow_.append(line, encoding);
    if (recordLine) recordLine(line);
    return true;
}

} // namespace velmora::log
