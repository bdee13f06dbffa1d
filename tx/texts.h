#pragma once

namespace velmora::tx {

// Keys of the command line.
inline constexpr char kEnter = 13;
inline constexpr char kEscape = 27;

} // namespace velmora::tx
