/*
 * Checks that every character of a command and its tail can be carried by the line's encoding,
 * then encodes them. The resulting bytes go through the tail's checksum expansion and frame
 * encoding. The first character that cannot be carried stops everything and is returned so that it
 * can be shown.
 */
#include "tx/outgoing_text.h"

#include "text/windows1251.h"
#include "tx/checksum.h"

namespace velmora::tx {

EncodedText encodeText(std::string_view text, TextEncoding encoding)
{
    EncodedText encoded;
    for (std::size_t at = 0; at < text.size();) {
        const std::size_t extended = text::extendedLength(text, at);
        if (extended == 0) {
            ++at;
            continue;
        }
        // Windows-1251 lacks an extended character; a 0x98 that holds none (a byte of a file in
        // another encoding) goes out as it came in Windows-1251, and is no character in UTF-8.
        std::size_t next = at;
        // A character that nextCharacter reads as U+FFFD is not valid UTF-8. Windows-1251 carries
        // only characters whose extended length is one byte.
        const bool whole = text::nextCharacter(text, next) != 0xFFFD;
        const bool carried = encoding == TextEncoding::Utf8 ? whole : extended == 1;
        if (!carried) {
            encoded.missing = std::string(text.substr(at, extended));
            return encoded;
        }
        at += extended;
    }
    encoded.bytes = encoding == TextEncoding::Utf8 ? text::toUtf8(text) : std::string(text);
    return encoded;
}

OutgoingText frameFor(std::string_view command, std::string_view tail, log::DisplayMode mode,
                      TextEncoding encoding)
{
    OutgoingText out;
    // HEX mode sends only hexadecimal digits, so no encoding check is needed. The log stays in
    // Windows-1251.
    if (mode == log::DisplayMode::Hex) {
        out.frame = EncodeFrame(command, ConvAddStr(tail, command, mode), mode);
        return out;
    }
    EncodedText encodedCommand = encodeText(command, encoding);
    if (!encodedCommand.missing.empty()) {
        out.missing = std::move(encodedCommand.missing);
        return out;
    }
    EncodedText encodedTail = encodeText(tail, encoding);
    if (!encodedTail.missing.empty()) {
        out.missing = std::move(encodedTail.missing);
        return out;
    }
    // The checksum templates are expanded over the encoded command, so they cover the bytes that
    // actually go on the wire.
    out.frame = EncodeFrame(encodedCommand.bytes,
                            ConvAddStr(encodedTail.bytes, encodedCommand.bytes, mode), mode);
    out.logInUtf8 = encoding == TextEncoding::Utf8;
    return out;
}

} // namespace velmora::tx
