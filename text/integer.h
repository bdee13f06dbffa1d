#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace velmora::text {

// Text to a whole number as the program's conversions read it: optional blanks, an optional
// sign, then decimal digits, or '$' / "0x" and hexadecimal digits. Anything else, the empty
// text included, throws ConvertError with the text.
std::int32_t toInteger(std::string_view text);

} // namespace velmora::text
