#pragma once

namespace velmora::app {

inline constexpr int kLogLineLimit = 5000; // more lines than this and the log is emptied

} // namespace velmora::app
