/*
 * Finds the earliest match of several patterns in a ReceivedStream as bytes keep arriving. look
 * scans the new bytes in pieces of at most kPiece, and search runs every pattern over one piece
 * together with up to kWindow bytes already searched before it, so a match spanning two pieces is
 * still found. searchedTo_ is kept between calls and never falls behind consumed().
 */
#include "session/stream_search.h"

#include <algorithm>

namespace velmora::session {

StreamSearch::StreamSearch(const ReceivedStream& stream, std::vector<Pattern*> patterns)
    : stream_(stream), patterns_(std::move(patterns))
{
}

std::optional<StreamMatch> StreamSearch::look(bool more)
{
    const std::uint64_t received = stream_.received();
    searchedTo_ = std::max(searchedTo_, stream_.consumed());
    // After the first look, nothing new, or less than a window of new bytes while more is arriving
    // at once, waits for the next look.
    if (looked_ && (received == searchedTo_ || (more && received - searchedTo_ < kWindow)))
        return std::nullopt;
    // The first look also searches what was waiting before it, which may be empty: a pattern
    // that matches nothing matches there.
    do {
        const std::uint64_t to = std::min(received, searchedTo_ + kPiece);
        std::optional<StreamMatch> found = search(to);
        searchedTo_ = to;
        looked_ = true;
        if (found) return found;
    } while (searchedTo_ < received);
    return std::nullopt;
}

std::optional<StreamMatch> StreamSearch::search(std::uint64_t to)
{
    const std::uint64_t consumed = stream_.consumed();
    // Backs up kWindow from searchedTo_, but never before consumed: with consumed 0 and
    // searchedTo_ 10, a kWindow above 10 starts the window at 0.
    const std::uint64_t windowFrom =
        searchedTo_ - std::min<std::uint64_t>(searchedTo_ - consumed, kWindow);
    const std::string window = stream_.copy(windowFrom, to);
    std::string atStart; // for anchored patterns, when the window does not begin there
    std::optional<StreamMatch> best;
    for (std::size_t i = 0; i < patterns_.size(); ++i) {
        Pattern& pattern = *patterns_[i];
        std::string_view text = window;
        std::uint64_t base = windowFrom;
        if (pattern.anchored() && windowFrom != consumed) {
            // Anchored patterns must see the text from consumed on; that copy is made once and
            // shared by every anchored pattern.
            if (atStart.empty()) atStart = stream_.copy(consumed, std::min(to, consumed + kPiece));
            text = atStart;
            base = consumed;
        }
        std::optional<PatternMatch> found = pattern.find(text, base == consumed);
        if (!found) continue;
        const std::uint64_t start = base + found->start;
        // Only a strictly earlier start replaces the best, so on a tie the pattern listed first
        // wins.
        if (best && start >= best->start) continue;
        best =
            StreamMatch{.which = i,
                        .start = start,
                        .end = base + found->end,
                        .text = std::string(text.substr(found->start, found->end - found->start)),
                        .captures = std::move(found->captures)};
    }
    return best;
}

} // namespace velmora::session
