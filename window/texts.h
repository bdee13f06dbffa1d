#pragma once

#include "text/windows1251.h"

#include <string>

namespace velmora::window {

using namespace text::literals;

// The main window's caption, also shown large in the About window.
inline constexpr const char* kCaption = "Velmora v1.07";

// The plot window's keys in the main window, and its entry in the log windows' context menu.
inline constexpr const char* kPlotKeys = "Ctrl+Shift+G";
inline const std::string kPlotMenuEntry = "График... (Ctrl+Shift+G)"_cp1251;

} // namespace velmora::window
