#pragma once

namespace velmora::app {

// Texts of the main window that are not control captions.
inline constexpr const char* kCaption = "Velmora v1.07";
inline constexpr int kLogLineLimit = 5000; // more lines than this and the log is emptied

} // namespace velmora::app
