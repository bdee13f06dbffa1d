#pragma once

#include <string>

namespace velmora::tx {

// Texts of the send operation's counters.
inline const std::string kTxTotalPrefix = "TX: ";
inline const std::string kRxTotalPrefix = " RX: ";
inline const std::string kSentCountPrefix = "Send: ";

// Keys of the command line.
inline constexpr char kEnter = 13;
inline constexpr char kEscape = 27;

} // namespace velmora::tx
