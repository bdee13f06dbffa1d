#pragma once

#include "platform/clock.h"

#include <cstdio>
#include <string>
#include <string_view>

namespace velmora::log {

// "LOG_2021 3 3 9 5 7.txt": the local date and time, plain numbers, single spaces.
std::string LogFileNameFor(const LocalTime& time);

// The one log file of a run: Windows-1251 text, one log line per text line ended by CR LF,
// written through a buffer. Every call is checked; a failure raises the file error.
class LogFile
{
public:
    LogFile() = default;
    ~LogFile();
    LogFile(const LogFile&) = delete;
    LogFile& operator=(const LogFile&) = delete;

    // Creates the file in the current directory, replacing one of the same name.
    void create(const std::string& name);
    // A write that fails part-way leaves the file's last line cut; the next line written
    // first ends it, so every line of the file is either whole or visibly cut.
    void writeLine(std::string_view line);
    // Hands what the buffer holds to the system, so a crash or a kill loses nothing written.
    void flush();
    void close();

    bool isOpen() const { return file_ != nullptr; }
    bool hasUnflushedLines() const { return !buffer_.empty(); }

private:
    // Writes the buffer out and empties it; the errno of a failure, 0 when all of it went.
    int handOver();

    std::FILE* file_ = nullptr; // unbuffered: buffer_ is the buffer
    std::string buffer_;        // lines not yet handed to the system
    bool endsInCutLine_ = false;
};

} // namespace velmora::log
