#pragma once

#include <chrono>
#include <cstdio>
#include <initializer_list>
#include <string>
#include <string_view>
#include <utility>

namespace velmora::session {

// What happened in a run, as JSON Lines: one JSON object a line, each with "t", the time in
// seconds on the system's monotonic clock (CLOCK_MONOTONIC, to the microsecond, the clock other
// programs on the machine can compare with), and "event": start, open, send, receive (a packet
// as the receive time-out cut it), match, timeout, lost, back, log, test_start, test_end, close,
// end. Bytes are given twice: as "hex" pairs and as readable "text".
//
// Lines are written through a buffer that reaches the file at least every 100 ms and at the end.
// Without a file name nothing is recorded.
class Journal
{
public:
    Journal() = default;
    // Creates the file; throws the runtime's file error.
    explicit Journal(const std::string& path);
    ~Journal();
    Journal(const Journal&) = delete;
    Journal& operator=(const Journal&) = delete;

    bool records() const { return file_ != nullptr; }

    // A field of an event: its name and its value, already written as JSON.
    using Field = std::pair<std::string_view, std::string>;
    static Field text(std::string_view name, std::string_view value);
    static Field number(std::string_view name, double value);

    void event(std::string_view name, std::initializer_list<Field> fields);
    // An event that carries bytes (send, receive).
    void bytesEvent(std::string_view name, std::string_view port, std::string_view bytes);

    // Hands the buffer to the file; throws the runtime's file error. Closing writes the rest.
    void flush();
    void close();

    // Seconds on the monotonic clock.
    static double now();

private:
    void write(std::string line);

    std::FILE* file_ = nullptr;
    std::string buffer_;
    double flushedAt_ = 0;
};

} // namespace velmora::session
