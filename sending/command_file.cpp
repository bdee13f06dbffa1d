#include "sending/command_file.h"

#include "sending/command_file_text.h"

namespace velmora::sending {

void forEachLine(std::string_view text, const std::function<bool(std::string_view)>& take)
{
    std::size_t start = 0;
    while (start < text.size()) {
        const std::size_t end = text.find_first_of("\r\n", start);
        if (end == std::string_view::npos) {
            take(text.substr(start));
            return;
        }
        if (!take(text.substr(start, end - start))) return;
        start = end + 1;
        if (text[end] == '\r' && start < text.size() && text[start] == '\n') ++start;
    }
}

namespace {

// The text up to its last line end: a file's first part without the line it cuts in two.
std::string_view wholeLines(std::string_view text)
{
    const std::size_t lastEnd = text.find_last_of("\r\n");
    return lastEnd == std::string_view::npos ? text.substr(0, 0) : text.substr(0, lastEnd + 1);
}

} // namespace

CommandFile readCommandFile(std::string_view bytes, bool cut)
{
    EncodedText encoded = detectEncoding(bytes);
    // UTF-16 has no byte of its own for a line end: it is converted whole first. The other
    // encodings end their lines with the same bytes as ASCII, and are converted line by line.
    const bool wide = encoded.encoding == TextEncoding::Utf16LittleEndian ||
                      encoded.encoding == TextEncoding::Utf16BigEndian;
    // A cut may split a character as well as a line: the encoding is judged on whole lines.
    if (cut && !wide) encoded = detectEncoding(wholeLines(bytes));
    const std::string converted = wide ? toWindows1251(encoded.body, encoded.encoding) : "";
    std::string_view text = wide ? std::string_view(converted) : encoded.body;
    if (cut && wide) text = wholeLines(text);

    CommandFile file;
    std::size_t linesRead = 0;
    forEachLine(text, [&](std::string_view line) {
        ++linesRead;
        std::string command = wide ? std::string(line) : toWindows1251(line, encoded.encoding);
        if (command.size() < kCommandLengthLimit) file.commands.push_back(std::move(command));
        return linesRead < kCommandFileLineLimit;
    });
    file.tooBig = linesRead == kCommandFileLineLimit || cut;
    return file;
}

} // namespace velmora::sending
