#pragma once

#include <cstdint>
#include <cstdio>
#include <span>
#include <string>

namespace velmora::log {

// Every byte received, as it came from the port, in a file of the user's choice: the record a
// binary protocol needs, beside the log file, whose lines show the bytes as the log does (one
// line a packet, CR LF for a CR, "<NULL>" for a zero byte). Bytes are gathered in memory and
// written once a second (flush, on the housekeeping tick), when a block has gathered, and at
// the end. Taking bytes never fails: a write that fails stops the capture, and the next flush
// tells why.
class ByteCapture
{
public:
    ByteCapture() = default;
    ~ByteCapture();
    ByteCapture(const ByteCapture&) = delete;
    ByteCapture& operator=(const ByteCapture&) = delete;

    // Starts a capture into `path`, a new file or one written over; a capture running before
    // ends first. Throws the runtime's file error when the file cannot be made.
    void start(const std::string& path);
    // Writes what is gathered and closes the file. Throws the runtime's file error when the end
    // could not be written; what was written stays.
    void stop();

    bool capturing() const { return file_ != nullptr; }
    // The file of the capture running or of the last one.
    const std::string& path() const { return path_; }
    // The bytes taken since the capture started.
    std::uint64_t bytesTaken() const { return taken_; }

    // Takes bytes as they were read from the port.
    void received(std::span<const std::uint8_t> bytes);
    // Writes what is gathered. Throws the runtime's file error of a write that failed since the
    // last flush, once; the capture has stopped then, and what was written stays.
    void flush();

private:
    // Writes the gathered bytes; the errno of a failure, 0 when all of them went.
    int handOver();
    void fail(int error);

    std::FILE* file_ = nullptr; // unbuffered: gathered_ is the buffer
    std::string path_;
    std::string gathered_;
    std::uint64_t taken_ = 0;
    int failure_ = 0; // of a write that failed, not told yet
};

} // namespace velmora::log
