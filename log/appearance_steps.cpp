/*
 * Steps a font size one point per press, stopping at 2 and 100.
 */
#include "log/appearance_steps.h"

namespace velmora::log {

std::int32_t fontSizeAfterArrow(std::int32_t size, bool up)
{
    if (up) return size < kLargestFontSize ? size + 1 : size;
    return size > kSmallestFontSize ? size - 1 : size;
}

} // namespace velmora::log
