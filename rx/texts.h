#pragma once

#include "text/windows1251.h"

#include <string>

namespace velmora::rx {

using namespace text::literals;

// Texts of the log, its file and its views.
inline const std::string kRecordingTo = "Лог записывается в файл "_cp1251;
inline const std::string kRecordingPaused = "Запись в файл лога приостановлена ("_cp1251;
inline const std::string kStopMarker = ">>>>>>>>>> STOP <<<<<<<<<<";
inline const std::string kAllCommandsSent = "Все команды отправлены"_cp1251;

} // namespace velmora::rx
