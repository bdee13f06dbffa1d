// The log line of a received packet, in both display modes, with and without a time stamp.
// Properties: no received character is lost (each is shown, a NUL as "<NULL>"; only LFs, which
// the window's own line breaks stand for, are left out); HEX lines read back as the packet; a line
// is shown as UTF-8 exactly when its text, read without line breaks, is valid UTF-8 with a
// character beyond ASCII once at most one broken character is taken off each end; and such a
// line shows every whole character as it came and every other byte as its Windows-1251
// character.

#include "fuzz/property.h"
#include "rx/receive_line.h"
#include "text/utf8.h"
#include "text/windows1251.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <iterator>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace {

using namespace velmora;
using fuzz::require;

constexpr std::string_view kStamp = "[12:34:56.789] ";
constexpr std::string_view kNull = "<NULL>";

using Counts = std::array<std::size_t, 256>;

template <typename Bytes> Counts countsOf(const Bytes& bytes)
{
    Counts counts{};
    for (const auto byte : bytes)
        ++counts[static_cast<unsigned char>(byte)];
    return counts;
}

// The UTF-8 rules told again, apart from the code that keeps them, from what isValidUtf8 (strict,
// and tested on its own) accepts.

bool allContinuations(std::string_view bytes)
{
    return std::all_of(bytes.begin(), bytes.end(),
                       [](char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; });
}

// The bytes are one whole character.
bool oneCharacter(std::string_view bytes)
{
    if (!text::isValidUtf8(bytes)) return false;
    return bytes.size() == 1 ||
           (static_cast<unsigned char>(bytes[0]) >= 0xC0 && allContinuations(bytes.substr(1)));
}

// The last one to three bytes of a character whose start was cut off: some lead byte makes them
// whole.
bool endOfACharacter(std::string_view bytes)
{
    static constexpr std::string_view kLeads[] = {"\xC2", "\xE1", "\xF1"}; // of 2, 3, 4 bytes
    return !bytes.empty() && bytes.size() <= 3 &&
           oneCharacter(std::string(kLeads[bytes.size() - 1]) + std::string(bytes));
}

// The first bytes of a character whose end was cut off: some continuation bytes make them
// whole. The second byte's narrower ranges (after E0, ED, F0, F4) all hold one of these.
bool startOfACharacter(std::string_view bytes)
{
    static constexpr char kSecondBytes[] = {'\x80', '\x8F', '\x90', '\x9F', '\xA0', '\xBF'};
    for (std::size_t more = 1; bytes.size() + more <= 4; ++more) {
        for (const char next : kSecondBytes) {
            std::string whole(bytes);
            whole += next;
            whole.append(more - 1, '\x80');
            if (oneCharacter(whole)) return true;
        }
    }
    return false;
}

// Whether a line's text is UTF-8 text that may have been cut apart.
bool cutUtf8Text(std::string_view line)
{
    std::string text;
    std::copy_if(line.begin(), line.end(), std::back_inserter(text),
                 [](char c) { return c != '\r' && c != '\n'; });
    const std::string_view all = text;
    for (std::size_t head = 0; head <= std::min<std::size_t>(3, all.size()); ++head) {
        if (head > 0 && !endOfACharacter(all.substr(0, head))) continue;
        for (std::size_t tail = 0; tail <= 3 && head + tail <= all.size(); ++tail) {
            if (tail > 0 && !startOfACharacter(all.substr(all.size() - tail))) continue;
            if (text::isUtf8Text(all.substr(head, all.size() - head - tail))) return true;
        }
    }
    return false;
}

// What a line shown as UTF-8 reads as: its whole characters, and each other byte as its
// Windows-1251 character.
std::string shownAsUtf8(std::string_view line)
{
    std::string shown;
    for (std::size_t at = 0; at < line.size();) {
        std::size_t length = 0;
        for (std::size_t n = 1; n <= 4 && at + n <= line.size() && length == 0; ++n) {
            if (oneCharacter(line.substr(at, n))) length = n;
        }
        if (length == 0) {
            shown += text::toUtf8(line.substr(at, 1));
            ++at;
        } else {
            shown += line.substr(at, length);
            at += length;
        }
    }
    return shown;
}

void checkAscii(std::span<const std::uint8_t> packet, std::string_view prefix)
{
    const std::string line = rx::ReceiveLine(packet, log::DisplayMode::Ascii, prefix);
    const Counts received = countsOf(packet);
    if (received['\n'] == packet.size()) {
        require(line.empty(), "a packet of line feeds alone makes a line");
        return;
    }
    require(line.starts_with(prefix), "the time stamp does not lead the line");
    const std::string_view body = std::string_view(line).substr(prefix.size());

    // Every byte but LF, CR and NUL is shown as itself, once.
    const Counts shown = countsOf(body);
    const Counts inNull = countsOf(kNull);
    for (unsigned byte = 1; byte < 256; ++byte) {
        if (byte == '\n' || byte == '\r') continue;
        require(shown[byte] == received[byte] + received[0] * inNull[byte],
                "a received character is lost or added");
    }
    // Shown as UTF-8 exactly when the line's text is UTF-8 text, perhaps cut apart: what the
    // window shows is the line's text, and a line feed inside a character has left it there.
    const bool utf8 =
        rx::ReceiveLineEncoding(packet, log::DisplayMode::Ascii) == forms::LineEncoding::Utf8;
    require(utf8 == cutUtf8Text(body), "a line is shown in the wrong encoding");
    if (utf8) {
        require(text::utf8WithStrayBytesAsWindows1251(body) == shownAsUtf8(body),
                "a UTF-8 line does not show each of its bytes");
    }
    require(rx::ReceiveLineEncoding(packet, log::DisplayMode::Hex) ==
                forms::LineEncoding::Windows1251,
            "a HEX line is not plain digits");

    // Each CR starts a new line of the log; the window ends the last one itself.
    const std::size_t returns = received['\r'];
    require(shown['\r'] == returns, "a carriage return is lost or added");
    const bool endsOnReturn = body.ends_with('\r');
    require(shown['\n'] == returns - (endsOnReturn ? 1 : 0),
            "a carriage return does not start a new line");
}

void checkHex(std::span<const std::uint8_t> packet, std::string_view prefix)
{
    const std::string line = rx::ReceiveLine(packet, log::DisplayMode::Hex, prefix);
    if (packet.empty()) {
        require(line.empty(), "an empty packet makes a line");
        return;
    }
    require(line.starts_with(prefix), "the time stamp does not lead the line");
    const std::string_view body = std::string_view(line).substr(prefix.size());
    require(body.size() == packet.size() * 3 - 1, "a HEX line has pairs missing or extra");
    for (std::size_t i = 0; i < packet.size(); ++i) {
        const std::string_view pair = body.substr(3 * i, 2);
        auto value = [](char digit) { return digit <= '9' ? digit - '0' : digit - 'A' + 10; };
        require(value(pair[0]) * 16 + value(pair[1]) == packet[i],
                "a HEX pair is not the byte received");
        if (3 * i + 2 < body.size()) require(body[3 * i + 2] == ' ', "pairs are not spaced");
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::span<const std::uint8_t> packet(data, size);
    for (const std::string_view prefix : {std::string_view(), kStamp}) {
        checkAscii(packet, prefix);
        checkHex(packet, prefix);
    }
    return 0;
}
