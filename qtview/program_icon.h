#pragma once

#include <QIcon>

namespace velmora::qtview {

// The program's icon, the same drawing as the desktop menu shows, at every size it comes in,
// so that title bars, task bars and window switchers each take the sharpest.
QIcon programIcon();

} // namespace velmora::qtview
