#pragma once

#include "text/windows1251.h"

#include <string>

namespace velmora::window {

using namespace text::literals;

// The main window's caption, also shown large in the About window.
inline constexpr const char* kCaption = "Velmora v1.07";

// The log window's context menu entry that starts and stops the byte-exact capture.
inline const std::string kCaptureStartCaption = "Записывать принятые байты в файл..."_cp1251;
inline const std::string kCaptureStopCaption = "Остановить запись принятых байтов в файл"_cp1251;

// The plot window's keys in the main window, and its entry in the log windows' context menu.
inline constexpr const char* kPlotKeys = "Ctrl+Shift+G";
inline const std::string kPlotMenuEntry = "График... (Ctrl+Shift+G)"_cp1251;

} // namespace velmora::window
