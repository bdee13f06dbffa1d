/*
 * Splits a byte stream into lines across packets. A line found whole in one packet is handed on as
 * a view into that packet. A line still open at a packet's end is copied into partial_ and
 * finished by later calls. afterCr_ and dropping_ carry a trailing CR, and the tail of an overlong
 * line, from one call to the next.
 */
#include "plot/line_splitter.h"

#include <algorithm>

namespace velmora::plot {

void LineSplitter::feed(std::span<const std::uint8_t> bytes,
                        const std::function<void(std::string_view)>& line)
{
    const char* at = reinterpret_cast<const char*>(bytes.data());
    const char* const end = at + bytes.size();
    if (at != end && afterCr_ && *at == '\n') ++at;
    afterCr_ = false;

    while (at != end) {
        const char* const lineEnd =
            std::find_if(at, end, [](char c) { return c == '\r' || c == '\n'; });
        const std::string_view piece(at, static_cast<std::size_t>(lineEnd - at));
        if (!dropping_) {
            // With 4000 bytes pending and a 200-byte piece, room is 96. Those 96 bytes complete a
            // line of exactly kLongestLine, and the rest up to the line end is dropped.
            const std::size_t room = kLongestLine - partial_.size();
            if (piece.size() > room) {
                partial_.append(piece.substr(0, room));
                line(partial_);
                partial_.clear();
                dropping_ = true;
                ++linesCut_;
            } else if (lineEnd != end) {
                if (partial_.empty()) {
                    line(piece); // straight from the packet: the common case copies nothing
                } else {
                    partial_.append(piece);
                    line(partial_);
                    partial_.clear();
                }
            } else {
                partial_.append(piece);
            }
        }
        if (lineEnd == end) break;
        dropping_ = false;
        at = lineEnd + 1;
        if (*lineEnd == '\r') {
            if (at == end) {
                afterCr_ = true;
            } else if (*at == '\n') {
                ++at;
            }
        }
    }
}

void LineSplitter::reset()
{
    partial_.clear();
    afterCr_ = false;
    dropping_ = false;
}

} // namespace velmora::plot
