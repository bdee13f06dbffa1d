#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>

namespace velmora::plot {

// A number as a device printed it: its value, and in one byte how it was written, so that the
// text can be given back exactly as it came ("3.30" stays "3.30", "+5" stays "+5",
// "1.500000e-03" stays so) without keeping the text itself. A text that no such byte
// reproduces ("1e5", ".5", "0x1F" aside) is given back to full double precision instead:
// the same value, in its shortest exact decimal form.
struct PrintedNumber
{
    double value = 0;
    std::uint8_t format = 0;
};

// Whether the token is a number, whole: an optional sign, digits with an optional decimal point
// (digits on at least one side of it), an optional exponent ("e" or "E", a sign, digits); or
// "nan" or "inf" in any case, with a sign. Nothing before or after it.
std::optional<PrintedNumber> readNumber(std::string_view token);

// How many of the token's first characters are a number as readNumber takes one (0 for none):
// "23.5C" is the number 23.5 and the unit C. Not-a-number and infinity only as whole tokens.
std::size_t numberLength(std::string_view token);

// The longest text printNumber writes.
inline constexpr std::size_t kPrintedNumberCapacity = 64;

// Writes the number as it was printed (its format byte), or to full double precision when the
// format keeps no way to do so; gives the length written into `out`, which has room for
// kPrintedNumberCapacity characters.
std::size_t printNumber(const PrintedNumber& number, char* out);

} // namespace velmora::plot
