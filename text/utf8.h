#pragma once

#include <cstddef>
#include <string>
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

// Whether received bytes are UTF-8 text that may have been cut apart: what isUtf8Text asks of
// them once their line breaks (CR, LF) are left out, where a break may fall inside a character,
// and once at most one incomplete character is taken off each end: a packet cut inside a
// character begins with its last one to three bytes, or ends with its first ones. What is left
// must still hold a whole character beyond ASCII, so a few stray bytes alone are not UTF-8 text,
// and Windows-1251 Russian is still never taken for it: two of its letters side by side, or one
// before ASCII, break the text, and a letter at the very end is at most a cut character.
bool isCutUtf8Text(std::string_view bytes);

// Received UTF-8 text as the log shows it, made valid UTF-8: each whole character as it came, and
// each byte that is no part of one (the piece of a character at a cut) as its Windows-1251
// character, the way the program shows every byte that is not UTF-8. No byte goes unseen.
std::string utf8WithStrayBytesAsWindows1251(std::string_view bytes);

// Where the first byte beyond ASCII is; the size when there is none.
std::size_t firstNonAscii(std::string_view bytes);

} // namespace velmora::text
