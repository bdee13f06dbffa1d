#pragma once

#include <string>
#include <string_view>

namespace velmora::sending {

// A command file's bytes as the program's Windows-1251 text. Files come from everywhere: a
// UTF-8 or UTF-16 byte-order mark says what follows; without one, bytes that form valid UTF-8
// and hold at least one non-ASCII character are UTF-8 (Windows-1251 Russian text is never valid
// UTF-8: its letters are all bytes of 0xC0 and above, which would need continuation bytes
// after them); everything else is taken as Windows-1251 already. A character Windows-1251
// lacks becomes '?'.
std::string commandFileText(std::string_view bytes);

// Whether the bytes are well-formed UTF-8 (no overlong forms, no surrogates).
bool isValidUtf8(std::string_view bytes);

} // namespace velmora::sending
