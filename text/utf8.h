#pragma once

#include <cstddef>
#include <string_view>

namespace velmora::text {

// Whether the bytes are well-formed UTF-8: no overlong forms, no surrogates, nothing past
// U+10FFFF, no sequence cut short.
bool isValidUtf8(std::string_view bytes);

// Whether bytes from outside (a command file, a received line) are UTF-8 text: valid UTF-8 that
// holds at least one character beyond ASCII. Windows-1251 Russian is never taken for it: its
// letters are bytes of 0xC0 and above, each of which UTF-8 would need continuation bytes after.
// Plain ASCII is not: it reads the same either way. Fast on ASCII, which is passed eight bytes at
// a time.
bool isUtf8Text(std::string_view bytes);

// Where the first byte beyond ASCII is; the size when there is none.
std::size_t firstNonAscii(std::string_view bytes);

} // namespace velmora::text
