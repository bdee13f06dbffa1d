#pragma once

#include "log/display_mode.h"
#include "platform/serial_port.h"
#include "tx/frame_encoding.h"

#include <string>
#include <string_view>

namespace velmora::tx {

// The characters of a text as the line's encoding puts them on the wire: Windows-1251 bytes as
// they are; UTF-8 each character's UTF-8 bytes. `missing` is the first character the encoding
// cannot carry (a program text, as the user typed it), and then the bytes say nothing.
struct EncodedText
{
    std::string bytes;
    std::string missing;
};
EncodedText encodeText(std::string_view text, TextEncoding encoding);

// What a send puts on the wire for this command and tail: in ASCII mode both are encoded as the
// line's encoding says, the tail's checksum templates are then taken over the command's encoded
// bytes, and its escapes read. HEX mode reads digits, which every encoding writes alike. When
// the encoding cannot carry a character, `missing` names it and there is no frame.
struct OutgoingText
{
    Frame frame;
    std::string missing;
    // The transmit log line's bytes are UTF-8 (ASCII mode, UTF-8 on the line).
    bool logInUtf8 = false;
};
OutgoingText frameFor(std::string_view command, std::string_view tail, log::DisplayMode mode,
                      TextEncoding encoding);

} // namespace velmora::tx
