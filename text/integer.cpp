/*
 * Reads a signed 32-bit integer in one pass. It skips leading blanks, takes a sign and a
 * hexadecimal prefix, then adds up the digits in 64 bits. It throws ConvertError at the first
 * character it does not accept, trailing blanks included, or on overflow.
 */
#include "text/integer.h"

#include "platform/runtime_error.h"

#include <cctype>

namespace velmora::text {

std::int32_t toInteger(std::string_view text)
{
    std::size_t pos = 0;
    while (pos < text.size() && text[pos] == ' ')
        ++pos;

    bool negative = false;
    if (pos < text.size() && (text[pos] == '+' || text[pos] == '-')) {
        negative = text[pos] == '-';
        ++pos;
    }

    int base = 10;
    if (pos < text.size() && text[pos] == '$') {
        base = 16;
        ++pos;
    } else if (pos + 1 < text.size() && text[pos] == '0' &&
               (text[pos + 1] == 'x' || text[pos + 1] == 'X')) {
        base = 16;
        pos += 2;
    }

    // Empty text, or a sign or prefix with no digits after it such as "-" or "$", is rejected
    // here.
    if (pos >= text.size()) throw ConvertError(text);

    std::int64_t value = 0;
    // The negative limit is one larger so that "-2147483648" fits. Checking after each digit keeps
    // the value far below 64-bit overflow.
    const std::int64_t limit = negative ? 2147483648LL : 2147483647LL;
    for (; pos < text.size(); ++pos) {
        const auto c = static_cast<unsigned char>(text[pos]);
        int digit = 0;
        if (std::isdigit(c)) {
            digit = c - '0';
        } else if (base == 16 && std::isxdigit(c)) {
            digit = std::tolower(c) - 'a' + 10;
        } else {
            throw ConvertError(text);
        }
        value = value * base + digit;
        if (value > limit) throw ConvertError(text);
    }
    return static_cast<std::int32_t>(negative ? -value : value);
}

} // namespace velmora::text
