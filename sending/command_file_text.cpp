#include "sending/command_file_text.h"

#include "text/utf8.h"
#include "text/windows1251.h"

#include <cstdint>
#include <optional>

namespace velmora::sending {

namespace {

constexpr std::string_view kUtf8Mark = "\xEF\xBB\xBF";
constexpr std::string_view kUtf16LittleMark = "\xFF\xFE";
constexpr std::string_view kUtf16BigMark = "\xFE\xFF";

std::uint8_t byteAt(std::string_view bytes, std::size_t i)
{
    return static_cast<std::uint8_t>(bytes[i]);
}

// UTF-16 to UTF-8; a lone surrogate or an odd last byte becomes '?'.
std::string utf16ToUtf8(std::string_view bytes, bool bigEndian)
{
    std::string out;
    const auto unitAt = [&](std::size_t i) -> std::uint32_t {
        const std::uint32_t first = byteAt(bytes, i);
        const std::uint32_t second = byteAt(bytes, i + 1);
        return bigEndian ? (first << 8 | second) : (second << 8 | first);
    };
    std::size_t i = 0;
    for (; i + 1 < bytes.size(); i += 2) {
        const std::uint32_t unit = unitAt(i);
        if (unit >= 0xD800 && unit < 0xDC00 && i + 3 < bytes.size()) {
            const std::uint32_t low = unitAt(i + 2);
            if (low >= 0xDC00 && low < 0xE000) {
                text::appendUtf8(out, 0x10000 + ((unit - 0xD800) << 10) + (low - 0xDC00));
                i += 2;
                continue;
            }
        }
        if (unit >= 0xD800 && unit < 0xE000) {
            out += '?';
        } else {
            text::appendUtf8(out, unit);
        }
    }
    if (i < bytes.size()) out += '?';
    return out;
}

} // namespace

namespace {

// UTF-16 without a byte-order mark, as some editors save it: text never holds NUL bytes, while
// the ASCII and Cyrillic characters of UTF-16 put one in the high half of nearly every pair. The
// file counts as UTF-16 when it has NULs and all of them sit on the same side of their pairs.
std::optional<TextEncoding> unmarkedUtf16(std::string_view bytes)
{
    if (bytes.size() < 2 || bytes.size() % 2 != 0) return std::nullopt;
    bool evenNul = false;
    bool oddNul = false;
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        if (bytes[i] != '\0') continue;
        (i % 2 == 0 ? evenNul : oddNul) = true;
    }
    if (oddNul && !evenNul) return TextEncoding::Utf16LittleEndian;
    if (evenNul && !oddNul) return TextEncoding::Utf16BigEndian;
    return std::nullopt;
}

} // namespace

EncodedText detectEncoding(std::string_view bytes)
{
    if (bytes.starts_with(kUtf8Mark)) return {TextEncoding::Utf8, bytes.substr(kUtf8Mark.size())};
    if (bytes.starts_with(kUtf16LittleMark))
        return {TextEncoding::Utf16LittleEndian, bytes.substr(kUtf16LittleMark.size())};
    if (bytes.starts_with(kUtf16BigMark))
        return {TextEncoding::Utf16BigEndian, bytes.substr(kUtf16BigMark.size())};
    if (const auto wide = unmarkedUtf16(bytes)) return {*wide, bytes};
    if (text::isUtf8Text(bytes)) return {TextEncoding::Utf8, bytes};
    return {TextEncoding::Windows1251, bytes};
}

std::string toWindows1251(std::string_view text, TextEncoding encoding)
{
    switch (encoding) {
    case TextEncoding::Utf8:
        return text::fromUtf8(text);
    case TextEncoding::Utf16LittleEndian:
        return text::fromUtf8(utf16ToUtf8(text, false));
    case TextEncoding::Utf16BigEndian:
        return text::fromUtf8(utf16ToUtf8(text, true));
    case TextEncoding::Windows1251:
        break;
    }
    return std::string(text);
}

std::string commandFileText(std::string_view bytes)
{
    const EncodedText text = detectEncoding(bytes);
    return toWindows1251(text.body, text.encoding);
}

} // namespace velmora::sending
