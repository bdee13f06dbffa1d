#pragma once

#include <string>
#include <string_view>

namespace velmora::text {

// The program keeps every text as Windows-1251 bytes, one byte a character, as the state
// files and the port count them. UTF-8 exists only at the window's edge and in source
// literals.

// Windows-1251 bytes to UTF-8. The one unassigned byte (0x98) becomes U+FFFD.
std::string toUtf8(std::string_view windows1251);

// UTF-8 to Windows-1251; a character Windows-1251 lacks, or a broken sequence, becomes '?'.
std::string fromUtf8(std::string_view utf8);

// Appends one character, by its Unicode code point, in UTF-8.
void appendUtf8(std::string& out, char32_t codePoint);

namespace literals {
// "Выбери порт!"_cp1251: a program text written in UTF-8 source, kept as Windows-1251.
inline std::string operator""_cp1251(const char* utf8, std::size_t size)
{
    return fromUtf8(std::string_view(utf8, size));
}
} // namespace literals

} // namespace velmora::text
