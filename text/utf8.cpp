#include "text/utf8.h"

#include "text/windows1251.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

namespace velmora::text {

namespace {

// What a byte begins: how long its character is, and what the byte after it may be (the
// narrower ranges keep out overlong forms, surrogates and what lies beyond U+10FFFF). Length 0
// for a byte that begins no character: a continuation byte, C0, C1 and F5 to FF.
struct Lead
{
    std::size_t length;
    std::uint8_t low;
    std::uint8_t high;
};

constexpr Lead leadOf(std::uint8_t byte)
{
    if (byte < 0x80) return {1, 0, 0};
    if (byte < 0xC2) return {0, 0, 0};
    if (byte < 0xE0) return {2, 0x80, 0xBF};
    if (byte == 0xE0) return {3, 0xA0, 0xBF};
    if (byte == 0xED) return {3, 0x80, 0x9F};
    if (byte < 0xF0) return {3, 0x80, 0xBF};
    if (byte == 0xF0) return {4, 0x90, 0xBF};
    if (byte < 0xF4) return {4, 0x80, 0xBF};
    if (byte == 0xF4) return {4, 0x80, 0x8F};
    return {0, 0, 0};
}

std::uint8_t byteAt(std::string_view bytes, std::size_t at)
{
    return static_cast<std::uint8_t>(bytes[at]);
}

bool isContinuation(std::uint8_t byte)
{
    return (byte & 0xC0) == 0x80;
}

bool isLineBreak(std::uint8_t byte)
{
    return byte == '\r' || byte == '\n';
}

// The length of the whole character that begins at bytes[at]; 0 when none does.
std::size_t characterAt(std::string_view bytes, std::size_t at)
{
    const Lead lead = leadOf(byteAt(bytes, at));
    if (lead.length <= 1) return lead.length;
    if (lead.length > bytes.size() - at) return 0;
    const std::uint8_t second = byteAt(bytes, at + 1);
    if (second < lead.low || second > lead.high) return 0;
    for (std::size_t k = 2; k < lead.length; ++k) {
        if (!isContinuation(byteAt(bytes, at + k))) return 0;
    }
    return lead.length;
}

} // namespace

bool isValidUtf8(std::string_view bytes)
{
    std::size_t i = 0;
    while (i < bytes.size()) {
        const std::uint8_t lead = static_cast<std::uint8_t>(bytes[i]);
        std::size_t length = 0;
        std::uint32_t code = 0;
        if (lead < 0x80) {
            ++i;
            continue;
        }
        if ((lead & 0xE0) == 0xC0) {
            length = 2;
            code = lead & 0x1F;
        } else if ((lead & 0xF0) == 0xE0) {
            length = 3;
            code = lead & 0x0F;
        } else if ((lead & 0xF8) == 0xF0) {
            length = 4;
            code = lead & 0x07;
        } else {
            return false;
        }
        if (i + length > bytes.size()) return false;
        for (std::size_t k = 1; k < length; ++k) {
            const std::uint8_t next = static_cast<std::uint8_t>(bytes[i + k]);
            if ((next & 0xC0) != 0x80) return false;
            code = code << 6 | (next & 0x3F);
        }
        static constexpr std::uint32_t kSmallest[] = {0, 0, 0x80, 0x800, 0x10000};
        if (code < kSmallest[length] || code > 0x10FFFF || (code >= 0xD800 && code < 0xE000))
            return false;
        i += length;
    }
    return true;
}

std::size_t firstNonAscii(std::string_view bytes)
{
    constexpr std::uint64_t kHighBits = 0x8080808080808080ull;
    std::size_t i = 0;
    for (; i + 8 <= bytes.size(); i += 8) {
        std::uint64_t eight = 0;
        std::memcpy(&eight, bytes.data() + i, 8);
        if ((eight & kHighBits) != 0) break;
    }
    while (i < bytes.size() && (static_cast<unsigned char>(bytes[i]) & 0x80) == 0)
        ++i;
    return i;
}

bool isUtf8Text(std::string_view bytes)
{
    const std::size_t first = firstNonAscii(bytes);
    return first < bytes.size() && isValidUtf8(bytes.substr(first));
}

bool isCutUtf8Text(std::string_view bytes)
{
    std::size_t at = firstNonAscii(bytes);
    // The end of a character cut at the start may follow line breaks, but nothing else.
    bool atStart = std::all_of(bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(at),
                               [](char c) { return isLineBreak(static_cast<std::uint8_t>(c)); });
    std::size_t headBytes = 0; // of the character cut at the start
    std::size_t needed = 0;    // continuation bytes the character being read still lacks
    std::uint8_t low = 0x80;   // the range the next of them must lie in
    std::uint8_t high = 0xBF;
    bool whole = false; // a whole character beyond ASCII was read
    while (at < bytes.size()) {
        if (needed == 0 && !atStart) {
            at += firstNonAscii(bytes.substr(at));
            if (at == bytes.size()) break;
        }
        const std::uint8_t byte = byteAt(bytes, at++);
        if (needed > 0) {
            if (isLineBreak(byte)) continue; // a line break inside the character
            if (byte < low || byte > high) return false;
            low = 0x80;
            high = 0xBF;
            if (--needed == 0) whole = true;
        } else if (byte < 0x80) {
            atStart = atStart && isLineBreak(byte);
        } else if (isContinuation(byte)) {
            if (!atStart || ++headBytes > 3) return false;
        } else {
            atStart = false;
            const Lead lead = leadOf(byte);
            if (lead.length == 0) return false;
            needed = lead.length - 1;
            low = lead.low;
            high = lead.high;
        }
    }
    // A character still short of bytes here is the one cut at the end.
    return whole;
}

std::string utf8WithStrayBytesAsWindows1251(std::string_view bytes)
{
    std::string shown;
    shown.reserve(bytes.size() + 8);
    std::size_t copied = 0; // bytes before this are in shown
    std::size_t at = 0;
    while (at < bytes.size()) {
        at += firstNonAscii(bytes.substr(at));
        if (at == bytes.size()) break;
        const std::size_t length = characterAt(bytes, at);
        if (length > 0) {
            at += length;
            continue;
        }
        shown.append(bytes.substr(copied, at - copied));
        shown += toUtf8(bytes.substr(at, 1));
        copied = ++at;
    }
    shown.append(bytes.substr(copied));
    return shown;
}

} // namespace velmora::text
