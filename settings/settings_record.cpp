#include "settings/settings_record.h"

#include "platform/runtime_error.h"

#include <algorithm>
#include <array>

namespace velmora::settings {

// "CfgTerminal" is one record of 788 bytes, integers little-endian, texts as a length byte and
// 250 bytes of Windows-1251 text:
//
//   offset size  content
//        0    4  last port, see below
//        4    1  BaudRate entry index       5  1  ComBits index       6  1  ComStopBits index
//        7    1  AutoConnect                8  4  RxTimeoutMs, signed
//       12  251  FiltrLog text            263  1  padding (zero)
//      264    4  LogFontSize, signed      268  4  background colour   272  4  text colour
//      276    1  VisTime                  277  1  display mode        278  1  sending mode
//      279    1  padding (zero)           280  4  PeriodTX in ms, signed
//      284    1  SendAsReconn             285 251 MainStrCmd text     536 251 AddStrCmd text
//      787    1  RBName
//
// The last port. Four bytes cannot hold a Linux device path, so the port is carried twice:
//  - offset 0 holds the name when it is one of "COM1".."COM9" (four characters, no terminating
//    zero), and four zero bytes otherwise; this is all a program that reads only the record
//    sees;
//  - the trailer's port section holds the name whole.
// Reading takes the trailer's name when the file has a whole port section, otherwise "COMn" from
// offset 0; any other four bytes (a file written elsewhere may hold anything there) name no
// port.
//
// The trailer. What the record has no field for follows it in sections, each written only when
// it holds something, so a file with nothing to add is exactly 788 bytes:
//  - the port section first, at offset 788, as earlier versions read it: the four bytes "PORT",
//    a length byte and 255 bytes of text (a name longer than 255 characters is not kept);
//  - then sections of the form: four bytes that name it, a length byte, that many bytes:
//      "BAUD"  the text typed into BaudRate when it selects no entry (at most 250 characters);
//      "LINE"  four bytes, written when any differs from the transparent link's 0: parity
//              (0 none, 1 odd, 2 even, 3 mark, 4 space), flow control (0 none, 1 RTS/CTS,
//              2 XON/XOFF), DTR and RTS (0 inactive, 1 active, 2 pulsed by a button). A value
//              beyond these reads as 0; bytes after the four are for later versions.
//      "UNSV"  eight bytes, little-endian: the modification time in nanoseconds of the newest
//              unsaved macro lists of an earlier run that the user was told of at a start-up.
// A reader skips a section it does not know by its length, so a later version may add sections
// and an earlier one still reads the file; it stops at a section cut short by the file's end.
// The record's own bytes mean the same with or without a trailer: an entry index beyond the
// eight rates every version offers selects none in a version that offers fewer.

namespace {

constexpr std::size_t kPortField = 0;
constexpr std::size_t kBaudRate = 4;
constexpr std::size_t kDataBits = 5;
constexpr std::size_t kStopBits = 6;
constexpr std::size_t kAutoConnect = 7;
constexpr std::size_t kRxTimeout = 8;
constexpr std::size_t kLogFilter = 12;
constexpr std::size_t kFontSize = 264;
constexpr std::size_t kBackground = 268;
constexpr std::size_t kTextColor = 272;
constexpr std::size_t kTimeStamps = 276;
constexpr std::size_t kDisplayMode = 277;
constexpr std::size_t kSendMode = 278;
constexpr std::size_t kPeriod = 280;
constexpr std::size_t kSendOnConnection = 284;
constexpr std::size_t kCommandLine = 285;
constexpr std::size_t kTail = 536;
constexpr std::size_t kShowNames = 787;

constexpr std::string_view kPortSection = "PORT";
constexpr std::size_t kPortNameCapacity = 255;
constexpr std::size_t kPortSectionSize = kPortSection.size() + 1 + kPortNameCapacity;

constexpr std::size_t kMarkerSize = 4;
constexpr std::string_view kBaudSection = "BAUD";
constexpr std::string_view kLineSection = "LINE";
constexpr std::string_view kUnsavedToldSection = "UNSV";

void putInt32(std::string& bytes, std::size_t at, std::uint32_t value)
{
    for (std::size_t i = 0; i < 4; ++i)
        bytes[at + i] = static_cast<char>((value >> (8 * i)) & 0xFF);
}

std::uint32_t getUint32(std::string_view bytes, std::size_t at)
{
    std::uint32_t value = 0;
    for (std::size_t i = 0; i < 4; ++i)
        value |= std::uint32_t{static_cast<unsigned char>(bytes[at + i])} << (8 * i);
    return value;
}

std::uint64_t getUint64(std::string_view bytes, std::size_t at)
{
    return std::uint64_t{getUint32(bytes, at)} | (std::uint64_t{getUint32(bytes, at + 4)} << 32);
}

std::int32_t getInt32(std::string_view bytes, std::size_t at)
{
    return static_cast<std::int32_t>(getUint32(bytes, at));
}

std::uint8_t getByte(std::string_view bytes, std::size_t at)
{
    return static_cast<std::uint8_t>(bytes[at]);
}

// A length byte and `capacity` bytes of text; a longer text keeps its first characters.
void putCounted(std::string& bytes, std::size_t at, std::string_view text, std::size_t capacity)
{
    const std::string_view kept = text.substr(0, capacity);
    bytes[at] = static_cast<char>(kept.size());
    std::copy(kept.begin(), kept.end(), bytes.begin() + static_cast<std::ptrdiff_t>(at + 1));
}

// A length byte above the field's capacity is read as the whole field, never past it.
std::string getCounted(std::string_view bytes, std::size_t at, std::size_t capacity)
{
    const std::size_t length = std::min<std::size_t>(getByte(bytes, at), capacity);
    return std::string(bytes.substr(at + 1, length));
}

bool isShortComName(std::string_view name)
{
    return name.size() == 4 && name.substr(0, 3) == "COM" && name[3] >= '1' && name[3] <= '9';
}

// Appends a section of the trailer: its name, a length byte and the bytes.
void putSection(std::string& bytes, std::string_view marker, std::string_view content)
{
    bytes += marker;
    bytes += static_cast<char>(content.size());
    bytes += content;
}

// A stored code of one of the line options; one beyond the last value reads as the first.
template <typename Value> Value codeOf(std::string_view content, std::size_t at, Value last)
{
    const std::uint8_t code = at < content.size() ? getByte(content, at) : 0;
    return code <= static_cast<std::uint8_t>(last) ? static_cast<Value>(code) : Value{};
}

std::string lineContent(const LineOptions& options)
{
    return {static_cast<char>(options.parity), static_cast<char>(options.flowControl),
            static_cast<char>(options.dtr), static_cast<char>(options.rts)};
}

LineOptions lineOptionsFrom(std::string_view content)
{
    return {.parity = codeOf(content, 0, Parity::Space),
            .flowControl = codeOf(content, 1, FlowControl::XonXoff),
            .dtr = codeOf(content, 2, LineHold::Pulse),
            .rts = codeOf(content, 3, LineHold::Pulse)};
}

// Reads the trailer that follows the record into r.
void readTrailer(std::string_view trailer, SettingsRecord& r)
{
    if (trailer.substr(0, kPortSection.size()) == kPortSection) {
        if (trailer.size() < kPortSectionSize) return;
        r.lastPort = getCounted(trailer, kPortSection.size(), kPortNameCapacity);
        trailer.remove_prefix(kPortSectionSize);
    }
    while (trailer.size() > kMarkerSize) {
        const std::string_view marker = trailer.substr(0, kMarkerSize);
        const std::size_t length = getByte(trailer, kMarkerSize);
        if (trailer.size() < kMarkerSize + 1 + length) return;
        const std::string_view content = trailer.substr(kMarkerSize + 1, length);
        if (marker == kBaudSection) r.typedBaudRate = content.substr(0, kSettingsTextCapacity);
        if (marker == kLineSection) r.lineOptions = lineOptionsFrom(content);
        if (marker == kUnsavedToldSection && content.size() >= 8)
            r.unsavedMacrosToldNs = static_cast<std::int64_t>(getUint64(content, 0));
        trailer.remove_prefix(kMarkerSize + 1 + length);
    }
}

} // namespace

std::string encodeSettings(const SettingsRecord& r)
{
    std::string bytes(kSettingsRecordSize, '\0');
    if (isShortComName(r.lastPort)) bytes.replace(kPortField, 4, r.lastPort);
    bytes[kBaudRate] = static_cast<char>(r.baudRateIndex);
    bytes[kDataBits] = static_cast<char>(r.dataBitsIndex);
    bytes[kStopBits] = static_cast<char>(r.stopBitsIndex);
    bytes[kAutoConnect] = r.autoConnect ? 1 : 0;
    putInt32(bytes, kRxTimeout, static_cast<std::uint32_t>(r.rxTimeoutMs));
    putCounted(bytes, kLogFilter, r.logFilter, kSettingsTextCapacity);
    putInt32(bytes, kFontSize, static_cast<std::uint32_t>(r.logFontSize));
    putInt32(bytes, kBackground, r.background);
    putInt32(bytes, kTextColor, r.textColor);
    bytes[kTimeStamps] = r.timeStamps ? 1 : 0;
    bytes[kDisplayMode] = static_cast<char>(r.displayMode);
    bytes[kSendMode] = static_cast<char>(r.sendMode);
    putInt32(bytes, kPeriod, static_cast<std::uint32_t>(r.periodMs));
    bytes[kSendOnConnection] = r.sendOnConnection ? 1 : 0;
    putCounted(bytes, kCommandLine, r.commandLine, kSettingsTextCapacity);
    putCounted(bytes, kTail, r.tail, kSettingsTextCapacity);
    bytes[kShowNames] = r.macroButtonsShowNames ? 1 : 0;

    if (!r.lastPort.empty() && r.lastPort.size() <= kPortNameCapacity) {
        std::string port(kPortSectionSize, '\0');
        port.replace(0, kPortSection.size(), kPortSection);
        putCounted(port, kPortSection.size(), r.lastPort, kPortNameCapacity);
        bytes += port;
    }
    if (r.lineOptions != LineOptions{}) putSection(bytes, kLineSection, lineContent(r.lineOptions));
    if (!r.typedBaudRate.empty())
        putSection(bytes, kBaudSection,
                   std::string_view(r.typedBaudRate).substr(0, kSettingsTextCapacity));
    if (r.unsavedMacrosToldNs != 0) {
        std::string told(8, '\0');
        for (std::size_t i = 0; i < 8; ++i)
            told[i] = static_cast<char>(
                (static_cast<std::uint64_t>(r.unsavedMacrosToldNs) >> (8 * i)) & 0xFF);
        putSection(bytes, kUnsavedToldSection, told);
    }
    return bytes;
}

SettingsRecord decodeSettings(std::string_view bytes)
{
    if (bytes.size() < kSettingsRecordSize) throw ReadBeyondEndOfFile();

    SettingsRecord r;
    readTrailer(bytes.substr(kSettingsRecordSize), r);
    if (r.lastPort.empty() && isShortComName(bytes.substr(kPortField, 4)))
        r.lastPort = std::string(bytes.substr(kPortField, 4));
    r.baudRateIndex = getByte(bytes, kBaudRate);
    r.dataBitsIndex = getByte(bytes, kDataBits);
    r.stopBitsIndex = getByte(bytes, kStopBits);
    r.autoConnect = getByte(bytes, kAutoConnect) != 0;
    r.rxTimeoutMs = getInt32(bytes, kRxTimeout);
    r.logFilter = getCounted(bytes, kLogFilter, kSettingsTextCapacity);
    r.logFontSize = getInt32(bytes, kFontSize);
    r.background = getUint32(bytes, kBackground);
    r.textColor = getUint32(bytes, kTextColor);
    r.timeStamps = getByte(bytes, kTimeStamps) != 0;
    r.displayMode = getByte(bytes, kDisplayMode);
    r.sendMode = getByte(bytes, kSendMode);
    r.periodMs = getInt32(bytes, kPeriod);
    r.sendOnConnection = getByte(bytes, kSendOnConnection) != 0;
    r.commandLine = getCounted(bytes, kCommandLine, kSettingsTextCapacity);
    r.tail = getCounted(bytes, kTail, kSettingsTextCapacity);
    r.macroButtonsShowNames = getByte(bytes, kShowNames) != 0;
    return r;
}

} // namespace velmora::settings
