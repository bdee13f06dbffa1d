// A command sent in HEX mode: the text of the command and its tail (an input is the command,
// a line feed, and the tail) read as pairs of digits at every third position. Properties: one
// byte per pair, none cut off; the bytes, written as digits, give back the text's digits; and
// the receive log shows those bytes as the same pairs.

#include "fuzz/property.h"
#include "rx/receive_line.h"
#include "tx/checksum.h"
#include "tx/frame_encoding.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace {

using namespace velmora;
using fuzz::require;

// A digit as the encoder reads it, written as the receive log writes it: upper case, and every
// character that is not a digit, or a digit missing at the end, is 0.
char canonicalDigit(std::string_view text, std::size_t position)
{
    static constexpr char kDigits[] = "0123456789ABCDEF";
    return kDigits[position < text.size() ? fuzz::digitValue(text[position]) : 0];
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    const std::size_t split = input.find('\n');
    const std::string_view command =
        split == std::string_view::npos ? input : input.substr(0, split);
    const std::string_view tail = split == std::string_view::npos ? "" : input.substr(split + 1);

    const std::string expandedTail = tx::ConvAddStr(tail, command, log::DisplayMode::Hex);
    const tx::Frame frame = tx::EncodeFrame(command, expandedTail, log::DisplayMode::Hex);
    std::string text(command);
    text += expandedTail;
    require(frame.logText == text, "the transmit log does not show the command as typed");
    require(frame.bytes.size() == (text.size() + 2) / 3, "a pair of the command is not sent");

    std::string digits;
    for (std::size_t i = 0; i < text.size(); i += 3) {
        if (!digits.empty()) digits += ' ';
        digits += canonicalDigit(text, i);
        digits += canonicalDigit(text, i + 1);
    }
    std::string sentDigits;
    for (const std::uint8_t byte : frame.bytes) {
        if (!sentDigits.empty()) sentDigits += ' ';
        sentDigits += "0123456789ABCDEF"[byte >> 4];
        sentDigits += "0123456789ABCDEF"[byte & 0x0F];
    }
    require(sentDigits == digits, "the bytes sent are not the command's digits");

    // A peer that echoes the frame: the receive log shows the same pairs.
    require(rx::ReceiveLine(frame.bytes, log::DisplayMode::Hex, "") == digits,
            "the echoed frame is logged as other pairs");
    return 0;
}
