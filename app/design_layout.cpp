/*
 * Records a control's design width or left edge under its name; a repeat overwrites.
 */
#include "app/design_layout.h"

#include "forms/control.h"

namespace velmora::app {

void DesignLayout::recordWidth(const forms::Control& control)
{
    widths[control.name()] = control.width();
}

void DesignLayout::recordLeft(const forms::Control& control)
{
    lefts[control.name()] = control.left();
}

} // namespace velmora::app
