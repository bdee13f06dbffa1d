#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace velmora::sending {

// At most this many lines of a command file are read; the rest is ignored.
inline constexpr std::size_t kCommandFileLineLimit = 500;
// At most this many bytes of a command file are read, far more than 500 commands need: a huge
// file picked by mistake would otherwise be read whole into memory. What lies beyond is
// ignored, as the lines past the 500th are.
inline constexpr std::size_t kCommandFileByteLimit = 16 * 1024 * 1024;
// Lines of this many characters or more are read (and counted) but not listed: the command
// history and the command line's counted text cannot hold them.
inline constexpr std::size_t kCommandLengthLimit = 255;

// A command file as the command list shows it.
struct CommandFile
{
    std::vector<std::string> commands; // in file order, Windows-1251, empty lines included
    bool tooBig = false;               // the line limit was reached
};

// Hands each line of the text to `take` until it returns false. A line ends at CR LF, LF or a
// lone CR; a last line without an end counts, an end at the very end of the text starts no
// further line.
void forEachLine(std::string_view text, const std::function<bool(std::string_view)>& take);

// Reads a command file's bytes (any encoding that detectEncoding() knows) into the commands to
// list. Only the lines taken are converted, so a huge file picked by mistake costs no more
// than its bytes. `cut`: the bytes are only the file's first part; its last, unfinished line
// is left out and the file counts as too big.
CommandFile readCommandFile(std::string_view bytes, bool cut = false);

} // namespace velmora::sending
