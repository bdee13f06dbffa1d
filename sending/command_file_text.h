#pragma once

#include <string>
#include <string_view>

namespace velmora::sending {

// How a command file's text is written. Files come from everywhere: a UTF-8 or UTF-16
// byte-order mark says what follows; without one, NUL bytes all on one side of their pairs mean
// UTF-16 (text has no NULs, UTF-16 has one in nearly every pair); bytes that form valid UTF-8 and
// hold at least one non-ASCII character are UTF-8 (Windows-1251 Russian text is never valid UTF-8:
// its letters are all bytes of 0xC0 and above, which would need continuation bytes after them);
// everything else is taken as Windows-1251 already.
enum class TextEncoding
{
    Windows1251,
    Utf8,
    Utf16LittleEndian,
    Utf16BigEndian,
};

struct EncodedText
{
    TextEncoding encoding;
    std::string_view body; // the bytes after the byte-order mark
};

EncodedText detectEncoding(std::string_view bytes);

// Text in a byte-oriented encoding (Windows-1251 or UTF-8) as Windows-1251; a character
// Windows-1251 lacks becomes '?'.
std::string toWindows1251(std::string_view text, TextEncoding encoding);

// The whole file as Windows-1251 text, whatever its encoding.
std::string commandFileText(std::string_view bytes);

} // namespace velmora::sending
