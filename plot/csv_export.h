#pragma once

#include "plot/capture.h"

#include <functional>
#include <string_view>

namespace velmora::plot {

// The name of the CSV's first column: each line's arrival, in seconds since the capture began.
inline constexpr std::string_view kCsvTimeColumn = "time_s";

// The whole capture as CSV, handed out in pieces of some tens of kilobytes: a header row (the
// time's column, then each series by its label), then one row per held line, its time with
// milliseconds and each value exactly as the device printed it (or, where a byte cannot say
// how, to full double precision); a series the line did not hold has an empty field. Rows end
// with LF; a label with a comma, a quote or a line end is quoted as RFC 4180 says.
void writeCsv(const Capture& capture, const std::function<void(std::string_view)>& write);

} // namespace velmora::plot
