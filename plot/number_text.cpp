/*
 * Reads a number token into a double plus a format byte, and prints it back. readNumber takes the
 * words "nan" and "inf"; anything else must match decimalLength in full. It converts the token
 * with from_chars and asks formatOf for the format whose printing reproduces the token's exact
 * text. numberLength reports how much of a token's start is a number, so that a unit can be split
 * off. printNumber hands back to write, which applies the format byte's sign, notation and digit
 * count.
 */
#include "plot/number_text.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <charconv>
#include <cmath>
#include <limits>

namespace velmora::plot {

// The format byte: bits 0-4 the digits after the point (fixed) or after the first digit
// (scientific), bits 5-6 the notation, bit 7 a written plus sign.
namespace {

constexpr std::uint8_t kShortest = 0 << 5;
constexpr std::uint8_t kFixed = 1 << 5;
constexpr std::uint8_t kScientific = 2 << 5;      // 1.5e-03
constexpr std::uint8_t kScientificUpper = 3 << 5; // 1.5E-03
constexpr std::uint8_t kNotation = 3 << 5;
constexpr std::uint8_t kPlus = 1 << 7;
// kFixed | 2 prints 1.5 as "1.50". A count of decimals above 31 does not fit the byte, and
// formatOf then falls back to kShortest.
constexpr std::uint8_t kDigits = 31;

bool isDigit(char c)
{
    return c >= '0' && c <= '9';
}

bool equalsIgnoringCase(std::string_view text, std::string_view lower)
{
    return text.size() == lower.size() &&
           std::equal(text.begin(), text.end(), lower.begin(), [](char a, char b) {
               return std::tolower(static_cast<unsigned char>(a)) == b;
           });
}

// The length of [sign] digits [. digits] [e [sign] digits] at the token's start, 0 for none.
std::size_t decimalLength(std::string_view token)
{
    // At least one digit must come before or after the point: "-.5" gives 3, "." and "-" give 0,
    // and "1.5e-3V" gives 6.
    std::size_t at = 0;
    if (at < token.size() && (token[at] == '+' || token[at] == '-')) ++at;
    const std::size_t integerStart = at;
    while (at < token.size() && isDigit(token[at]))
        ++at;
    std::size_t digits = at - integerStart;
    if (at < token.size() && token[at] == '.') {
        const std::size_t fractionStart = ++at;
        while (at < token.size() && isDigit(token[at]))
            ++at;
        digits += at - fractionStart;
        if (digits == 0) return 0;
    }
    if (digits == 0) return 0;
    if (at < token.size() && (token[at] == 'e' || token[at] == 'E')) {
        std::size_t exponent = at + 1;
        if (exponent < token.size() && (token[exponent] == '+' || token[exponent] == '-'))
            ++exponent;
        const std::size_t exponentDigits = exponent;
        while (exponent < token.size() && isDigit(token[exponent]))
            ++exponent;
        if (exponent > exponentDigits) at = exponent; // "2e" is 2 and the unit e
    }
    return at;
}

std::size_t write(const PrintedNumber& number, char* out)
{
    char* const end = out + kPrintedNumberCapacity;
    char* at = out;
    const double value = number.value;
    // The sign bit is tested, so neither a negative value nor -0.0 gets a plus.
    if ((number.format & kPlus) != 0 && !std::signbit(value)) *at++ = '+';
    const int digits = number.format & kDigits;
    std::to_chars_result written{};
    switch (number.format & kNotation) {
    case kFixed:
        written = std::to_chars(at, end, value, std::chars_format::fixed, digits);
        break;
    case kScientific:
    case kScientificUpper:
        written = std::to_chars(at, end, value, std::chars_format::scientific, digits);
        // to_chars writes a lowercase e, which is replaced here within the written text only.
        if ((number.format & kNotation) == kScientificUpper)
            std::replace(at, written.ptr, 'e', 'E');
        break;
    default:
        written = std::to_chars(at, end, value);
        break;
    }
    if (written.ec != std::errc()) written = std::to_chars(out, end, value); // cannot happen
    return static_cast<std::size_t>(written.ptr - out);
}

// The format byte that prints the value back as this text, or kShortest when none does.
std::uint8_t formatOf(std::string_view text, double value)
{
    // Requires a non-empty text, which readNumber checks. The digits after the point are counted
    // from the text itself: "12.340" proposes kFixed | 3, and "1.50E-03" proposes kScientificUpper
    // | 2.
    const bool plus = text.front() == '+';
    const std::string_view unsigned_ = plus ? text.substr(1) : text;
    const std::size_t point = unsigned_.find('.');
    const std::size_t exponent = unsigned_.find_first_of("eE");
    std::uint8_t format = kShortest;
    if (exponent == std::string_view::npos) {
        const std::size_t decimals =
            point == std::string_view::npos ? 0 : unsigned_.size() - point - 1;
        if (decimals <= kDigits) format = kFixed | static_cast<std::uint8_t>(decimals);
    } else {
        const std::size_t decimals = point == std::string_view::npos ? 0 : exponent - point - 1;
        const std::uint8_t notation = unsigned_[exponent] == 'E' ? kScientificUpper : kScientific;
        if (decimals <= kDigits) format = notation | static_cast<std::uint8_t>(decimals);
    }
    if (plus) format |= kPlus;

    std::array<char, kPrintedNumberCapacity> back{};
    // The proposed format is kept only if writing the value with it gives the text back exactly.
    // "0012" prints as "12" both ways, so it gets kShortest and is later printed as "12".
    for (const std::uint8_t candidate : {format, kShortest}) {
        const std::size_t length = write({value, candidate}, back.data());
        if (std::string_view(back.data(), length) == text) return candidate;
    }
    return kShortest;
}

} // namespace

std::size_t numberLength(std::string_view token)
{
    // A token read whole counts in full, which covers "nan" and "inf". Otherwise only its decimal
    // start counts, so "23.5C" gives 4 and "41%" gives 2.
    if (readNumber(token)) return token.size();
    return decimalLength(token);
}

std::optional<PrintedNumber> readNumber(std::string_view token)
{
    if (token.empty()) return std::nullopt;
    const bool signed_ = token.front() == '+' || token.front() == '-';
    const std::string_view word = signed_ ? token.substr(1) : token;
    // Matched without regard to case but in full, so "NaN" and "-Inf" are read while "infinity" is
    // not.
    if (equalsIgnoringCase(word, "nan") || equalsIgnoringCase(word, "inf")) {
        const double magnitude = word.size() == 3 && std::tolower(word[0]) == 'n'
                                     ? std::numeric_limits<double>::quiet_NaN()
                                     : std::numeric_limits<double>::infinity();
        return PrintedNumber{token.front() == '-' ? -magnitude : magnitude, kShortest};
    }
    if (decimalLength(token) != token.size()) return std::nullopt;

    // from_chars takes no plus sign.
    const std::string_view digits = token.front() == '+' ? token.substr(1) : token;
    double value = 0;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
    if (end != digits.data() + digits.size()) return std::nullopt;
    // The sign comes from the text: "-1e999" gives minus infinity and "-1e-999" gives minus zero.
    // Either keeps kShortest, since no format writes such text back.
    if (error == std::errc::result_out_of_range) {
        // Beyond a double: 1e999 is infinity, 1e-999 zero, as strtod gives them.
        const std::size_t exponent = digits.find_first_of("eE");
        const bool tiny = exponent != std::string_view::npos &&
                          digits.find('-', exponent) != std::string_view::npos;
        const double magnitude = tiny ? 0.0 : std::numeric_limits<double>::infinity();
        value = digits.front() == '-' ? -magnitude : magnitude;
        return PrintedNumber{value, kShortest};
    }
    if (error != std::errc()) return std::nullopt;
    return PrintedNumber{value, formatOf(token, value)};
}

// Writes at most kPrintedNumberCapacity bytes, with no terminator, and returns how many it wrote.
std::size_t printNumber(const PrintedNumber& number, char* out)
{
    return write(number, out);
}

} // namespace velmora::plot
