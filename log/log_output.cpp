#include "log/log_output.h"

#include "forms/edit.h"
#include "forms/memo.h"

namespace velmora::log {

bool keepLine(std::string_view line, std::string_view filter)
{
    return filter.empty() || line.find(filter) != std::string_view::npos;
}

bool LogOutput::output(const std::string& line)
{
    if (!keepLine(line, filter_.text())) return false;
    logWindow_.append(line);
    if (recordLine) recordLine(line);
    return true;
}

} // namespace velmora::log
