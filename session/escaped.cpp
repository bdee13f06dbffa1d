/*
 * Turns raw bytes into text for different readers. It can produce a one-line escaped form for a
 * terminal, blank-separated hex pairs, or JSON and XML text for reports. The JSON and XML writers
 * pass the bytes through readableText first, so input that is not UTF-8 is decoded as Windows-1251
 * before escaping. After that only control bytes below 0x20 and 0x7F need escaping, and bytes from
 * 0x80 up pass unchanged as parts of UTF-8 sequences.
 */
#include "session/escaped.h"

#include "text/utf8.h"
#include "text/windows1251.h"

#include <cstdio>

namespace velmora::session {

namespace {

std::string hexEscape(unsigned char byte)
{
    // Room for the four characters of \xHH and the terminating null; 0x07 gives \x07.
    char escape[5];
    std::snprintf(escape, sizeof escape, "\\x%02X", byte);
    return escape;
}

} // namespace

std::string escapedBytes(std::string_view bytes)
{
    std::string line;
    line.reserve(bytes.size());
    for (const char c : bytes) {
        const auto byte = static_cast<unsigned char>(c);
        switch (c) {
        case '\r':
            line += "\\r";
            break;
        case '\n':
            line += "\\n";
            break;
        case '\t':
            line += "\\t";
            break;
        case '\\':
            line += "\\\\";
            break;
        case '"':
            line += "\\\"";
            break;
        default:
            // Printable ASCII stays as it is, and any other byte, including every byte from 0x80
            // up, becomes \xHH, so OK, CR, LF and 0xFF become OK\r\n\xFF.
            if (byte >= 0x20 && byte < 0x7F) {
                line += c;
            } else {
                line += hexEscape(byte);
            }
        }
    }
    return line;
}

std::string readableText(std::string_view bytes)
{
    return text::isValidUtf8(bytes) ? std::string(bytes) : text::toUtf8(bytes);
}

std::string hexPairs(std::string_view bytes)
{
    static constexpr char kDigits[] = "0123456789ABCDEF";
    std::string pairs;
    // Three characters a byte is one more than needed, since the last pair has no blank after it;
    // bytes 0x01 0xFF give "01 FF".
    pairs.reserve(bytes.size() * 3);
    for (const char c : bytes) {
        const auto byte = static_cast<unsigned char>(c);
        if (!pairs.empty()) pairs += ' ';
        pairs += kDigits[byte >> 4];
        pairs += kDigits[byte & 0x0F];
    }
    return pairs;
}

std::string jsonString(std::string_view text)
{
    const std::string utf8 = readableText(text);
    std::string json = "\"";
    json.reserve(utf8.size() + 2);
    for (const char c : utf8) {
        const auto byte = static_cast<unsigned char>(c);
        switch (c) {
        case '"':
            json += "\\\"";
            break;
        case '\\':
            json += "\\\\";
            break;
        case '\n':
            json += "\\n";
            break;
        case '\r':
            json += "\\r";
            break;
        case '\t':
            json += "\\t";
            break;
        default:
            if (byte < 0x20 || byte == 0x7F) {
                char escape[7];
                std::snprintf(escape, sizeof escape, "\\u%04X", byte);
                json += escape;
            } else {
                json += c;
            }
        }
    }
    return json + "\"";
}

std::string xmlText(std::string_view text)
{
    const std::string utf8 = readableText(text);
    std::string xml;
    xml.reserve(utf8.size());
    for (const char c : utf8) {
        const auto byte = static_cast<unsigned char>(c);
        switch (c) {
        case '&':
            xml += "&amp;";
            break;
        case '<':
            xml += "&lt;";
            break;
        case '>':
            xml += "&gt;";
            break;
        case '"':
            xml += "&quot;";
            break;
        case '\'':
            xml += "&apos;";
            break;
        case '\n':
            xml += "&#10;";
            break;
        case '\r':
            xml += "&#13;";
            break;
        case '\t':
            xml += "&#9;";
            break;
        default:
            // XML 1.0 cannot hold these controls even as character references, so they become the
            // plain text \xHH.
            if (byte < 0x20 || byte == 0x7F) {
                xml += hexEscape(byte);
            } else {
                xml += c;
            }
        }
    }
    return xml;
}

} // namespace velmora::session
