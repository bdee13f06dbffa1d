// A command file, in any encoding the reader knows, as the command list shows it. Properties:
// no more lines than the limit, no command too long for the command line or holding a line
// end, and the commands written back as a file in each encoding read back the same.

#include "fuzz/property.h"
#include "sending/command_file.h"
#include "sending/command_file_text.h"
#include "text/windows1251.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace {

using namespace velmora;
using namespace velmora::sending;
using fuzz::require;

void checkCommands(const CommandFile& file)
{
    require(file.commands.size() <= kCommandFileLineLimit, "more commands than the line limit");
    for (const std::string& command : file.commands) {
        require(command.size() < kCommandLengthLimit, "a command too long for the command line");
        require(command.find_first_of("\r\n") == std::string::npos, "a command holds a line end");
    }
}

// Well-formed UTF-8 as UTF-16, little-endian.
std::string utf16LittleEndian(std::string_view utf8)
{
    std::string out;
    auto unit = [&out](std::uint32_t value) {
        out += static_cast<char>(value & 0xFF);
        out += static_cast<char>(value >> 8);
    };
    for (std::size_t i = 0; i < utf8.size();) {
        const auto lead = static_cast<unsigned char>(utf8[i]);
        const std::size_t length = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
        std::uint32_t code = length == 1 ? lead : lead & (0x3Fu >> (length - 1));
        for (std::size_t j = 1; j < length; ++j)
            code = (code << 6) | (static_cast<unsigned char>(utf8[i + j]) & 0x3Fu);
        i += length;
        if (code < 0x10000) {
            unit(code);
        } else {
            code -= 0x10000;
            unit(0xD800 + (code >> 10));
            unit(0xDC00 + (code & 0x3FF));
        }
    }
    return out;
}

// The commands as a file: each ends with CR LF, in the encoding given.
std::string fileOf(const std::vector<std::string>& commands, TextEncoding encoding)
{
    std::string text;
    for (const std::string& command : commands) {
        text += encoding == TextEncoding::Windows1251 ? command : text::toUtf8(command);
        text += "\r\n";
    }
    // Built piece by piece: GCC 12 warns falsely (-Wrestrict) about "..." + std::string.
    std::string file;
    if (encoding == TextEncoding::Utf8) {
        file = "\xEF\xBB\xBF";
        file += text;
    } else if (encoding == TextEncoding::Utf16LittleEndian) {
        file = "\xFF\xFE";
        file += utf16LittleEndian(text);
    } else {
        file = std::move(text);
    }
    return file;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const CommandFile file = readCommandFile(bytes);
    checkCommands(file);

    // Only the first part of a huge file is read: it is always too big, and its commands keep
    // the same limits.
    const CommandFile firstPart = readCommandFile(bytes, true);
    require(firstPart.tooBig, "the first part of a file does not count as too big");
    checkCommands(firstPart);

    // Unicode has every Windows-1251 character, and a character Windows-1251 lacks is kept
    // whole: commands come back as they are. The one unassigned byte, 0x98 holding no character,
    // comes back as the replacement character, kept the same way, and may make a command too
    // long for the command line.
    std::vector<std::string> expected;
    for (const std::string& command : file.commands) {
        std::string back = text::fromUtf8(text::toUtf8(command));
        if (back.size() < kCommandLengthLimit) expected.push_back(std::move(back));
    }
    require(readCommandFile(fileOf(file.commands, TextEncoding::Utf8)).commands == expected,
            "the commands written as UTF-8 read back differently");
    require(readCommandFile(fileOf(file.commands, TextEncoding::Utf16LittleEndian)).commands ==
                expected,
            "the commands written as UTF-16 read back differently");

    // Without a mark, Windows-1251 bytes may happen to look like another encoding; when they
    // do not, they read back as they are.
    const std::string plain = fileOf(file.commands, TextEncoding::Windows1251);
    if (detectEncoding(plain).encoding == TextEncoding::Windows1251)
        require(readCommandFile(plain).commands == file.commands,
                "the commands written as Windows-1251 read back differently");
    return 0;
}
