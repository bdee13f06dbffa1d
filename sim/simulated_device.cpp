/*
 * Runs the simulated device as non-blocking steps around one PseudoTerminal. takeInput splits
 * bytes read from the master into lines, and lineReceived turns each line into a timed answer or a
 * stream request. queueDueAnswers moves answers whose time has come into output_, and writeOutput
 * writes output_ and then the stream, keeping what the line will not take for the next serve.
 * close drops all in-flight state and the link, while received_, the counters and streamPosition_
 * last across vanishing and coming back.
 */
#include "sim/simulated_device.h"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <poll.h>
#include <stdexcept>
#include <unistd.h>

namespace velmora::sim {

namespace fs = std::filesystem;

namespace {

// Bytes of one line kept for matching it; a longer line is answered by its start.
constexpr std::size_t kLongestLine = 64 * 1024;

// The stream is built this much at a time, so a large stream never sits in memory whole.
constexpr std::size_t kStreamChunk = 16 * 1024;
constexpr std::size_t kStreamLine = 64;

// Stream bytes from the given position on: numbered text lines of 64 bytes, or every byte
// value in turn.
std::string streamBytes(std::uint64_t position, std::size_t count, bool binary)
{
    std::string bytes;
    bytes.reserve(count + kStreamLine);
    if (binary) {
        for (std::size_t i = 0; i < count; ++i)
            bytes += static_cast<char>((position + i) & 0xFF);
        return bytes;
    }
    std::uint64_t line = position / kStreamLine;
    const std::size_t skip = position % kStreamLine;
    while (bytes.size() < count + skip) {
        char text[96];
        std::snprintf(text, sizeof text,
                      "%08llu the quick brown fox jumps over the lazy dog 012345678\r\n",
                      static_cast<unsigned long long>(line++ % 100000000));
        bytes.append(text, kStreamLine);
    }
    return bytes.substr(skip, count);
}

} // namespace

SimulatedDevice::SimulatedDevice(Behaviour behaviour, fs::path link)
    : behaviour_(std::move(behaviour)), link_(std::move(link))
{
    open();
}

SimulatedDevice::~SimulatedDevice()
{
    close();
}

void SimulatedDevice::open()
{
    line_.open(PseudoTerminal::Line::Raw);
    try {
        placeLink();
        if (!behaviour_.greeting.empty())
            pending_.push_back({.due = Clock::now() + behaviour_.delay,
                                .bytes = behaviour_.greeting + behaviour_.lineEnd,
                                .answersALine = false});
    } catch (...) {
        close();
        throw;
    }
}

void SimulatedDevice::placeLink()
{
    if (link_.empty()) return;
    // Only a link is ever replaced (a stale one left by an earlier run, say): a mistyped name
    // must not cost the user the file that has it.
    fs::path temporary = link_;
    temporary += ".new";
    // Both names are checked before anything is touched, so a refusal leaves the disk as it was.
    for (const fs::path& name : {link_, temporary}) {
        const fs::file_status status = fs::symlink_status(name);
        if (fs::exists(status) && !fs::is_symlink(status))
            throw std::runtime_error(name.string() +
                                     " already exists and is not a link; name another path");
    }
    // A new link under a temporary name renamed over the old one: the name never leads
    // nowhere while the device is there.
    std::error_code ec;
    fs::remove(temporary, ec);
    fs::create_symlink(path(), temporary);
    // If creating or renaming throws, linkPlaced_ stays false and open closes the terminal.
    fs::rename(temporary, link_);
    linkPlaced_ = true;
}

void SimulatedDevice::close()
{
    // Only a link this object made is removed; errors are ignored because close also runs from the
    // destructor.
    if (linkPlaced_) {
        std::error_code ec;
        fs::remove(link_, ec);
        linkPlaced_ = false;
    }
    line_.close();
    heardLine_.clear();
    afterCr_ = false;
    pending_.clear();
    output_.clear();
    streamChunk_.clear();
    streamLeft_ = 0;
}

void SimulatedDevice::vanish()
{
    if (present()) close();
}

void SimulatedDevice::comeBack()
{
    if (!present()) open();
}

SimulatedDevice::Wait SimulatedDevice::nextWait() const
{
    if (!present()) return {};
    Wait wait{line_.master(), POLLIN, std::nullopt};
    // POLLOUT is asked for only while something waits to be written; otherwise a writable master
    // would wake poll at once on every turn.
    if (!output_.empty() || !streamChunk_.empty() || streamLeft_ > 0) wait.events |= POLLOUT;
    // pending_ is in due order, because every entry is queued at now plus the same delay, so the
    // front is the earliest.
    if (!pending_.empty()) wait.until = pending_.front().due;
    return wait;
}

bool SimulatedDevice::serveFor(std::chrono::milliseconds limit)
{
    const Wait wait = nextWait();
    auto timeout = limit;
    if (wait.until) {
        const auto untilDue =
            std::chrono::ceil<std::chrono::milliseconds>(*wait.until - Clock::now());
        // An overdue answer gives a zero timeout; ceil rounds up so poll does not return just
        // before the due time.
        timeout = std::clamp(untilDue, std::chrono::milliseconds(0), limit);
    }
    bool woke = false;
    // While the device is gone there is nothing to poll, so this serves and returns false at once
    // instead of waiting limit.
    if (wait.descriptor >= 0) {
        pollfd ready{wait.descriptor, wait.events, 0};
        const int got =
            ::poll(&ready, 1, static_cast<int>(std::min<long long>(timeout.count(), INT_MAX)));
        woke = got > 0 || (wait.until && timeout < limit);
    }
    serve();
    return woke;
}

void SimulatedDevice::serve()
{
    if (!present()) return;
    takeInput();
    queueDueAnswers();
    writeOutput();
}

void SimulatedDevice::takeInput()
{
    char buffer[4096];
    for (;;) {
        const ssize_t n = ::read(line_.master(), buffer, sizeof buffer);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return; // nothing more now (EAGAIN), or no one holds the far end
        if (behaviour_.keepReceived) received_.append(buffer, static_cast<std::size_t>(n));
        for (ssize_t i = 0; i < n; ++i) {
            const char c = buffer[i];
            // CR LF counts once. For AT CR LF AT LF, the CR ends the first line, the LF right
            // after it is skipped, and the last LF ends the second. A lone LF or a second CR ends
            // an empty line, which lineReceived ignores.
            if (c == '\n' && afterCr_) {
                afterCr_ = false;
                continue;
            }
            afterCr_ = c == '\r';
            if (c == '\r' || c == '\n') {
                lineReceived(heardLine_);
                heardLine_.clear();
            } else if (heardLine_.size() < kLongestLine) {
                heardLine_ +=
                    c; // bytes past the longest line are dropped: binary never ends a line
            }
        }
    }
}

void SimulatedDevice::lineReceived(const std::string& line)
{
    if (line.empty()) return;
    if (lineHeard) lineHeard(line);
    // The trigger wins over answering, but only when a stream size is set. Each trigger adds to
    // what is left, so two triggers stream twice the size.
    if (behaviour_.streamBytes > 0 && line == behaviour_.streamTrigger) {
        streamLeft_ += behaviour_.streamBytes;
        return;
    }
    std::string answer;
    switch (behaviour_.answer) {
    case Answer::Echo:
        answer = line + behaviour_.lineEnd;
        break;
    case Answer::Reply:
        answer = behaviour_.reply + behaviour_.lineEnd;
        break;
    case Answer::None:
        return;
    }
    pending_.push_back({Clock::now() + behaviour_.delay, std::move(answer)});
}

void SimulatedDevice::queueDueAnswers()
{
    const auto now = Clock::now();
    // Due answers go out in arrival order; linesAnswered counts them when they reach output_, not
    // when the line takes them.
    while (!pending_.empty() && pending_.front().due <= now) {
        output_ += pending_.front().bytes;
        if (pending_.front().answersALine) ++linesAnswered_;
        pending_.pop_front();
    }
}

void SimulatedDevice::writeOutput()
{
    const auto put = [this](std::string& bytes) {
        while (!bytes.empty()) {
            const ssize_t n = ::write(line_.master(), bytes.data(), bytes.size());
            if (n < 0 && errno == EINTR) continue;
            if (n <= 0) return false; // the line is full for now
            bytes.erase(0, static_cast<std::size_t>(n));
        }
        return true;
    };
    // While output_ is not fully written, no stream bytes are written.
    if (!put(output_)) return;
    while (streamLeft_ > 0 || !streamChunk_.empty()) {
        if (streamChunk_.empty()) {
            const std::size_t count = std::min(streamLeft_, kStreamChunk);
            streamChunk_ = streamBytes(streamPosition_, count, behaviour_.binaryStream);
            // The position advances by what is built, not by what is written, so the next chunk
            // continues the numbering where this one ends.
            streamPosition_ += count;
            streamLeft_ -= count;
        }
        const std::size_t before = streamChunk_.size();
        const bool all = put(streamChunk_);
        streamed_ += before - streamChunk_.size();
        if (!all) return;
    }
}

} // namespace velmora::sim
