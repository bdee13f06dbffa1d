#include "log/log_file.h"

#include "platform/runtime_error.h"

#include <cerrno>

namespace velmora::log {

namespace {
constexpr std::size_t kBufferSize = 64 * 1024;
}

std::string LogFileNameFor(const LocalTime& t)
{
    return "LOG_" + std::to_string(t.year) + " " + std::to_string(t.month) + " " +
           std::to_string(t.day) + " " + std::to_string(t.hour) + " " + std::to_string(t.minute) +
           " " + std::to_string(t.second) + ".txt";
}

LogFile::~LogFile()
{
    if (file_ == nullptr) return;
    handOver();
    std::fclose(file_);
}

void LogFile::create(const std::string& name)
{
    std::FILE* file = std::fopen(name.c_str(), "wb");
    if (file == nullptr) throwFileError(errno);
    // The buffer is our own, so that a failed write tells how much of it reached the file.
    std::setvbuf(file, nullptr, _IONBF, 0);
    if (file_ != nullptr) std::fclose(file_);
    file_ = file;
    buffer_.clear();
    buffer_.reserve(kBufferSize);
    endsInCutLine_ = false;
}

void LogFile::writeLine(std::string_view line)
{
    if (file_ == nullptr) throwFileError(EBADF);
    // A write that failed part-way left the file's last line cut short: it is ended first, so
    // the next line stands on its own instead of being glued to the piece.
    if (endsInCutLine_) {
        buffer_ += "\r\n";
        endsInCutLine_ = false;
    }
    buffer_ += line;
    buffer_ += "\r\n";
    if (buffer_.size() >= kBufferSize) {
        if (const int error = handOver(); error != 0) throwFileError(error);
    }
}

void LogFile::flush()
{
    if (file_ == nullptr) return;
    if (const int error = handOver(); error != 0) throwFileError(error);
}

void LogFile::close()
{
    if (file_ == nullptr) return;
    int error = handOver();
    std::FILE* file = file_;
    file_ = nullptr;
    if (std::fclose(file) != 0 && error == 0) error = errno;
    if (error != 0) throwFileError(error);
}

int LogFile::handOver()
{
    if (buffer_.empty()) return 0;
    const std::size_t written = std::fwrite(buffer_.data(), 1, buffer_.size(), file_);
    if (written == buffer_.size()) {
        buffer_.clear();
        return 0;
    }
    const int error = errno;
    std::clearerr(file_);
    // What reached the file stays there; the rest of the buffer is lost with the failure.
    if (written > 0) endsInCutLine_ = buffer_[written - 1] != '\n';
    buffer_.clear();
    return error;
}

} // namespace velmora::log
