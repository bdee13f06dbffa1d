#pragma once

#include "qtview/translation.h"

#include <QPainter>
#include <QRect>
#include <string>

namespace velmora::qtview {

// Draws the program's artwork of this name into the area, its words as `words` give them; draws
// nothing for an unknown name.
void drawPicture(const std::string& name, QPainter& painter, const QRect& area,
                 const WindowWords& words);

} // namespace velmora::qtview
