/*
 * Records run events as JSON Lines in an unbuffered file behind its own string buffer. event
 * renders each line from the monotonic time and fields already written as JSON by text or number,
 * then appends it to the buffer. It flushes when the buffer reaches 64 KiB or 0.1 s have passed
 * since the last flush. close writes the rest and reports errors; the destructor writes what is
 * left without reporting.
 */
#include "session/journal.h"

#include "platform/runtime_error.h"
#include "session/escaped.h"

#include <cerrno>
#include <cinttypes>
#include <ctime>

namespace velmora::session {

namespace {
constexpr double kFlushEvery = 0.1; // seconds
constexpr std::size_t kBufferSize = 64 * 1024;
} // namespace

Journal::Journal(const std::string& path)
{
    file_ = std::fopen(path.c_str(), "wb");
    if (file_ == nullptr) throwFileError(errno);
    // Stdio buffering is off because buffer_ already gathers whole lines and flush decides when
    // they reach the file.
    std::setvbuf(file_, nullptr, _IONBF, 0);
    flushedAt_ = now();
}

Journal::~Journal()
{
    if (file_ == nullptr) return;
    if (!buffer_.empty()) std::fwrite(buffer_.data(), 1, buffer_.size(), file_);
    std::fclose(file_);
}

double Journal::now()
{
    timespec monotonic{};
    clock_gettime(CLOCK_MONOTONIC, &monotonic);
    return static_cast<double>(monotonic.tv_sec) + static_cast<double>(monotonic.tv_nsec) / 1e9;
}

Journal::Field Journal::text(std::string_view name, std::string_view value)
{
    return {name, jsonString(value)};
}

Journal::Field Journal::number(std::string_view name, double value)
{
    char written[32];
    // Fifteen significant digits: 0.1 is written as 0.1 and 5000 as 5000.
    std::snprintf(written, sizeof written, "%.15g", value);
    return {name, written};
}

void Journal::event(std::string_view name, std::initializer_list<Field> fields)
{
    if (file_ == nullptr) return;
    const double t = now();
    char stamp[48];
    std::snprintf(stamp, sizeof stamp, "{\"t\":%.6f,\"event\":", t);
    std::string line = stamp;
    line += jsonString(name);
    for (const auto& [field, value] : fields) {
        line += ',';
        line += jsonString(field);
        line += ':';
        line += value;
    }
    line += "}\n";
    write(std::move(line));
    // The time limit is checked only when an event is written, so lines wait in the buffer until
    // the next event, flush or close.
    if (buffer_.size() >= kBufferSize || t - flushedAt_ >= kFlushEvery) flush();
}

void Journal::bytesEvent(std::string_view name, std::string_view port, std::string_view bytes)
{
    if (file_ == nullptr) return;
    event(name,
          {text("port", port), text("hex", hexPairs(bytes)), text("text", readableText(bytes))});
}

void Journal::write(std::string line)
{
    buffer_ += line;
}

void Journal::flush()
{
    if (file_ == nullptr || buffer_.empty()) return;
    const std::size_t written = std::fwrite(buffer_.data(), 1, buffer_.size(), file_);
    // errno is saved before now() runs, so the clock call cannot replace the write's error.
    const int error = errno;
    flushedAt_ = now();
    if (written != buffer_.size()) {
        // The buffer is cleared on failure too, so the failed lines are dropped rather than
        // written again.
        buffer_.clear();
        throwFileError(error);
    }
    buffer_.clear();
}

void Journal::close()
{
    if (file_ == nullptr) return;
    flush();
    std::FILE* file = file_;
    // file_ is cleared before fclose, so even after a failing close, later events record nothing
    // and the destructor skips the file.
    file_ = nullptr;
    if (std::fclose(file) != 0) throwFileError(errno);
}

} // namespace velmora::session
