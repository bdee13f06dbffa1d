#pragma once

#include "session/received_stream.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace velmora::session {

// Where a pattern matched in a piece of text, and what its parts captured.
struct PatternMatch
{
    std::size_t start = 0;
    std::size_t end = 0; // one past the match
    std::vector<std::string> captures;
};

// One pattern in its own language (a Lua pattern, a regular expression).
class Pattern
{
public:
    virtual ~Pattern() = default;
    // The leftmost match in the text. `atStreamStart`: the text begins at the first byte not
    // consumed, where a pattern anchored at the start may match.
    virtual std::optional<PatternMatch> find(std::string_view text, bool atStreamStart) = 0;
    // The pattern may only match at the start of the text.
    virtual bool anchored() const = 0;
};

// Which of several patterns matched, where in the stream, and the text it matched.
struct StreamMatch
{
    std::size_t which = 0; // from 0, in the order given
    std::uint64_t start = 0;
    std::uint64_t end = 0;
    std::string text;
    std::vector<std::string> captures;
};

// Looks for the first of several patterns in what a port receives, as it arrives, without
// searching the same bytes over and over: each look searches what came since the last one and the
// kWindow bytes before it, so a stream of any length costs about twice its size, and a match up to
// kWindow bytes long is found wherever the reads cut it. A pattern anchored at the start is tried
// at the first byte not consumed, on up to kPiece bytes. Among matches the earliest wins, and of
// those starting at the same byte the first pattern given. Nothing is consumed here, and at most
// kPiece + kWindow bytes are held at a time, however much is waiting.
class StreamSearch
{
public:
    static constexpr std::size_t kWindow = 64 * 1024;
    static constexpr std::size_t kPiece = 1024 * 1024;

    StreamSearch(const ReceivedStream& stream, std::vector<Pattern*> patterns);

    // Searches what arrived since the last look. `more`: bytes are still arriving at once; the
    // look waits for more of them unless kWindow have come since the last look.
    std::optional<StreamMatch> look(bool more = false);

private:
    std::optional<StreamMatch> search(std::uint64_t to);

    const ReceivedStream& stream_;
    std::vector<Pattern*> patterns_;
    bool looked_ = false;
    std::uint64_t searchedTo_ = 0; // the end of the last search
};

} // namespace velmora::session
