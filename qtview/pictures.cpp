#include "qtview/pictures.h"

namespace velmora::qtview {

void drawPicture(const std::string& name, QPainter& painter, const QRect& area)
{
    (void)name;
    (void)painter;
    (void)area;
}

} // namespace velmora::qtview
