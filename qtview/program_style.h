#pragma once

class QStyle;

namespace velmora::qtview {

// The style the window is drawn in: Qt's Fusion, the same on every desktop, with one change. The
// window's drop-downs are laid out in pixels for a narrower arrow than Fusion draws: the top
// bar's baud box, 61 pixels wide, must show "4000000" whole. The arrow's part takes 13 pixels
// instead of 19, and the text field the rest.
QStyle* makeProgramStyle();

} // namespace velmora::qtview
