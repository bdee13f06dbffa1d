#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace velmora::text {

// The program keeps every text as Windows-1251 bytes, one byte a character, as the state
// files and the port count them. UTF-8 exists only at the window's edge and in source
// literals.
//
// A character Windows-1251 lacks ("é", "€" is there, "µ" too, but not "é" or "→") is not lost:
// a text holds it as the one byte Windows-1251 leaves unassigned, 0x98, followed by the
// character's UTF-8 bytes ("é" is 98 C3 A9). A text of Windows-1251 characters is unchanged by
// this, and so is every file the program writes; such a character survives the state files,
// and what sends a text decides whether its encoding can carry it.
inline constexpr char kExtendedCharacter = '\x98';

// How many bytes the extended character at `at` takes: 0 when no such character starts there,
// 1 for a 0x98 with no character after it, the rest of the text for one cut short by the end
// of the text (a field's capacity).
std::size_t extendedLength(std::string_view text, std::size_t at);

// The character at `at`, by its Unicode code point; advances `at` past it. A 0x98 that holds no
// whole character reads as U+FFFD.
char32_t nextCharacter(std::string_view text, std::size_t& at);

// The longest start of the text no longer than `size` bytes that cuts no extended character
// in two: what a field of that capacity keeps.
std::string_view wholeCharacters(std::string_view text, std::size_t size);

// Where the text's last character starts (an extended character takes several bytes); 0 for
// an empty text.
std::size_t lastCharacterStart(std::string_view text);

// Windows-1251 bytes to UTF-8, extended characters as themselves.
std::string toUtf8(std::string_view windows1251);

// UTF-8 to Windows-1251; a character Windows-1251 lacks becomes an extended character, a
// broken sequence '?'.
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
