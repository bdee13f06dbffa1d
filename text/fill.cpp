/*
 * Builds a message by copying the pattern byte by byte and putting the matching piece where
 * "%1".."%9" stands. Only one digit is read, so "%12" becomes piece one followed by "2".
 */
#include "text/fill.h"

namespace velmora::text {

std::string fill(std::string_view pattern, std::initializer_list<std::string_view> pieces)
{
    std::string filled;
    filled.reserve(pattern.size());
    for (std::size_t i = 0; i < pattern.size(); ++i) {
        const bool placeholder = pattern[i] == '%' && i + 1 < pattern.size() &&
                                 pattern[i + 1] >= '1' && pattern[i + 1] <= '9';
        const auto number = placeholder ? static_cast<std::size_t>(pattern[i + 1] - '1') : 0;
        // A number past the pieces leaves the text as it is: with two pieces, "%3" stays "%3".
        if (placeholder && number < pieces.size()) {
            filled += *(pieces.begin() + number);
            ++i;
        } else {
            filled += pattern[i];
        }
    }
    return filled;
}

} // namespace velmora::text
