#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <string_view>

namespace velmora::plot {

// Cuts received bytes into lines, whatever packets they came in: a line ends at CR, LF or CR LF
// (the LF of a CR LF is no second, empty line, even when the CR ended the packet before), and a
// line that a packet cut is joined with its rest from the next. Lines come without their ends.
class LineSplitter
{
public:
    // A line longer than this (a device that never ends its lines, binary data) is not held
    // whole: its first kLongestLine bytes are given as a line, and the rest up to the next line
    // end is dropped and counted.
    static constexpr std::size_t kLongestLine = 4096;

    // Calls `line` for each line the bytes complete, in order.
    void feed(std::span<const std::uint8_t> bytes,
              const std::function<void(std::string_view)>& line);

    // Forgets a line begun and not ended (the capture starts again).
    void reset();

    // The lines cut short at kLongestLine.
    std::uint64_t linesCut() const { return linesCut_; }

private:
    std::string partial_;   // a line begun in an earlier packet
    bool afterCr_ = false;  // the last byte was a CR: an LF next belongs to it
    bool dropping_ = false; // past kLongestLine: the rest of the line goes
    std::uint64_t linesCut_ = 0;
};

} // namespace velmora::plot
