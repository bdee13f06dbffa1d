#pragma once

namespace velmora::window {

// The main window's caption, also shown large in the About window.
inline constexpr const char* kCaption = "Velmora v1.07";

} // namespace velmora::window
