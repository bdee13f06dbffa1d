#pragma once

#include <QPainter>
#include <QRect>
#include <string>

namespace velmora::qtview {

// Draws the program's artwork of this name into the area; draws nothing for an unknown name.
void drawPicture(const std::string& name, QPainter& painter, const QRect& area);

} // namespace velmora::qtview
