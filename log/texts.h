#pragma once

#include "text/windows1251.h"

#include <string>

namespace velmora::log {

using namespace text::literals;

// Texts of the log, its file and its views; "%1" is the log file's name.
inline const std::string kRecordingTo = "Лог записывается в файл %1"_cp1251;
inline const std::string kRecordingPaused = "Запись в файл лога приостановлена (%1)"_cp1251;
inline const std::string kStopMarker = ">>>>>>>>>> STOP <<<<<<<<<<";

// The traffic counters.
inline const std::string kTxTotalPrefix = "TX: ";
inline const std::string kRxTotalPrefix = " RX: ";
inline const std::string kSentCountPrefix = "Send: ";
inline const std::string kReadCountPrefix = "Read: ";
inline const std::string kMinGapPrefix = "MIN_T_W:  "; // two blanks, as the window shows it
inline const std::string kMaxGapPrefix = "MAX_T_W: ";
inline const std::string kNotMeasured = "NA";

} // namespace velmora::log
