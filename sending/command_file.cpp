#include "sending/command_file.h"

#include "sending/command_file_text.h"

namespace velmora::sending {

std::vector<std::string> splitLines(std::string_view text)
{
    std::vector<std::string> lines;
    std::size_t start = 0;
    while (start < text.size()) {
        const std::size_t end = text.find_first_of("\r\n", start);
        if (end == std::string_view::npos) {
            lines.emplace_back(text.substr(start));
            break;
        }
        lines.emplace_back(text.substr(start, end - start));
        start = end + 1;
        if (text[end] == '\r' && start < text.size() && text[start] == '\n') ++start;
    }
    return lines;
}

CommandFile readCommandFile(std::string_view bytes)
{
    CommandFile file;
    std::size_t linesRead = 0;
    for (std::string& line : splitLines(commandFileText(bytes))) {
        if (linesRead == kCommandFileLineLimit) break;
        ++linesRead;
        if (line.size() < kCommandLengthLimit) file.commands.push_back(std::move(line));
    }
    file.tooBig = linesRead == kCommandFileLineLimit;
    return file;
}

} // namespace velmora::sending
