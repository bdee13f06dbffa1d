#include "text/windows1251.h"

#include <algorithm>
#include <array>
#include <cstdint>

namespace velmora::text {
namespace {

// Unicode code points of the bytes 0x80..0xFF.
constexpr std::array<char32_t, 128> kUpperHalf = {
    0x0402, 0x0403, 0x201A, 0x0453, 0x201E, 0x2026, 0x2020, 0x2021, 0x20AC, 0x2030, 0x0409, 0x2039,
    0x040A, 0x040C, 0x040B, 0x040F, 0x0452, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0xFFFD, 0x2122, 0x0459, 0x203A, 0x045A, 0x045C, 0x045B, 0x045F, 0x00A0, 0x040E, 0x045E, 0x0408,
    0x00A4, 0x0490, 0x00A6, 0x00A7, 0x0401, 0x00A9, 0x0404, 0x00AB, 0x00AC, 0x00AD, 0x00AE, 0x0407,
    0x00B0, 0x00B1, 0x0406, 0x0456, 0x0491, 0x00B5, 0x00B6, 0x00B7, 0x0451, 0x2116, 0x0454, 0x00BB,
    0x0458, 0x0405, 0x0455, 0x0457, 0x0410, 0x0411, 0x0412, 0x0413, 0x0414, 0x0415, 0x0416, 0x0417,
    0x0418, 0x0419, 0x041A, 0x041B, 0x041C, 0x041D, 0x041E, 0x041F, 0x0420, 0x0421, 0x0422, 0x0423,
    0x0424, 0x0425, 0x0426, 0x0427, 0x0428, 0x0429, 0x042A, 0x042B, 0x042C, 0x042D, 0x042E, 0x042F,
    0x0430, 0x0431, 0x0432, 0x0433, 0x0434, 0x0435, 0x0436, 0x0437, 0x0438, 0x0439, 0x043A, 0x043B,
    0x043C, 0x043D, 0x043E, 0x043F, 0x0440, 0x0441, 0x0442, 0x0443, 0x0444, 0x0445, 0x0446, 0x0447,
    0x0448, 0x0449, 0x044A, 0x044B, 0x044C, 0x044D, 0x044E, 0x044F};

constexpr char kReplacement = '?';

// The character's one Windows-1251 byte; 0 when Windows-1251 lacks it (NUL is its own).
char toWindows1251(char32_t cp)
{
    if (cp < 0x80) return static_cast<char>(cp);
    for (std::size_t i = 0; i < kUpperHalf.size(); ++i) {
        if (kUpperHalf[i] == cp && cp != 0xFFFD) return static_cast<char>(0x80 + i);
    }
    return 0;
}

// How many bytes the UTF-8 sequence that starts with this byte takes; 0 for no lead byte.
std::size_t sequenceLength(std::uint8_t lead)
{
    if (lead < 0x80) return 1;
    if ((lead & 0xE0) == 0xC0) return 2;
    if ((lead & 0xF0) == 0xE0) return 3;
    if ((lead & 0xF8) == 0xF0) return 4;
    return 0;
}

// Decodes one UTF-8 sequence at text[pos]; advances pos. Returns U+FFFD for a broken one.
char32_t nextCodePoint(std::string_view text, std::size_t& pos)
{
    const auto lead = static_cast<std::uint8_t>(text[pos++]);
    if (lead < 0x80) return lead;
    int extra = 0;
    char32_t cp = 0;
    if ((lead & 0xE0) == 0xC0) {
        extra = 1;
        cp = lead & 0x1F;
    } else if ((lead & 0xF0) == 0xE0) {
        extra = 2;
        cp = lead & 0x0F;
    } else if ((lead & 0xF8) == 0xF0) {
        extra = 3;
        cp = lead & 0x07;
    } else {
        return 0xFFFD;
    }
    for (int i = 0; i < extra; ++i) {
        if (pos >= text.size()) return 0xFFFD;
        const auto next = static_cast<std::uint8_t>(text[pos]);
        if ((next & 0xC0) != 0x80) return 0xFFFD;
        cp = (cp << 6) | (next & 0x3F);
        ++pos;
    }
    // An overlong form would smuggle in a character its short form spells plainly (C0 8D is a
    // CR); surrogates and values past U+10FFFF are no characters at all.
    static constexpr char32_t kSmallest[] = {0, 0x80, 0x800, 0x10000};
    if (cp < kSmallest[extra] || cp > 0x10FFFF || (cp >= 0xD800 && cp < 0xE000)) return 0xFFFD;
    return cp;
}

} // namespace

std::size_t extendedLength(std::string_view text, std::size_t at)
{
    if (at >= text.size() || text[at] != kExtendedCharacter) return 0;
    if (at + 1 >= text.size()) return 1; // cut short before its character
    const std::size_t length = sequenceLength(static_cast<std::uint8_t>(text[at + 1]));
    if (length < 2) return 1; // no character of its own follows
    const std::size_t end = std::min(text.size(), at + 1 + length);
    for (std::size_t i = at + 2; i < end; ++i)
        if ((static_cast<std::uint8_t>(text[i]) & 0xC0) != 0x80) return 1;
    // Cut short by the end of the text (a field's capacity): what is left of it is no character.
    if (end < at + 1 + length) return end - at;
    // An invalid sequence decodes as U+FFFD too; the replacement character itself is valid.
    std::size_t pos = at + 1;
    const bool valid =
        nextCodePoint(text, pos) != 0xFFFD || text.substr(at + 1, 3) == "\xEF\xBF\xBD";
    return valid ? 1 + length : 1;
}

char32_t nextCharacter(std::string_view text, std::size_t& at)
{
    const std::size_t extended = extendedLength(text, at);
    if (extended == 0) {
        const auto byte = static_cast<std::uint8_t>(text[at++]);
        return byte < 0x80 ? char32_t{byte} : kUpperHalf[byte - 0x80];
    }
    // A 0x98 alone, or one cut short, is one replacement character.
    const std::size_t length =
        extended > 1 ? sequenceLength(static_cast<std::uint8_t>(text[at + 1])) : 0;
    std::size_t pos = at + 1;
    const char32_t cp = extended > 1 && extended == 1 + length ? nextCodePoint(text, pos) : 0xFFFD;
    at += extended;
    return cp;
}

std::string_view wholeCharacters(std::string_view text, std::size_t size)
{
    if (size >= text.size()) return text;
    std::size_t end = 0;
    for (std::size_t at = 0; at <= size && at < text.size();) {
        end = at;
        const std::size_t extended = extendedLength(text, at);
        at += extended > 0 ? extended : 1;
        if (at <= size) end = at;
    }
    return text.substr(0, end);
}

std::size_t lastCharacterStart(std::string_view text)
{
    std::size_t last = 0;
    for (std::size_t at = 0; at < text.size();) {
        last = at;
        const std::size_t extended = extendedLength(text, at);
        at += extended > 0 ? extended : 1;
    }
    return last;
}

std::string toUtf8(std::string_view windows1251)
{
    std::string out;
    out.reserve(windows1251.size() * 2);
    for (std::size_t at = 0; at < windows1251.size();) {
        const auto byte = static_cast<std::uint8_t>(windows1251[at]);
        if (byte < 0x80) {
            out += static_cast<char>(byte);
            ++at;
        } else {
            appendUtf8(out, nextCharacter(windows1251, at));
        }
    }
    return out;
}

std::string fromUtf8(std::string_view utf8)
{
    std::string out;
    out.reserve(utf8.size());
    std::size_t pos = 0;
    while (pos < utf8.size()) {
        const std::size_t start = pos;
        const char32_t cp = nextCodePoint(utf8, pos);
        if (const char byte = toWindows1251(cp); byte != 0 || cp == 0) {
            out += byte;
        } else if (cp == 0xFFFD && utf8.substr(start, pos - start) != "\xEF\xBF\xBD") {
            out += kReplacement; // a broken sequence, no character
        } else {
            out += kExtendedCharacter;
            out.append(utf8.substr(start, pos - start));
        }
    }
    return out;
}

void appendUtf8(std::string& out, char32_t cp)
{
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (cp >> 18));
        out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

} // namespace velmora::text
