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
    if (file_ != nullptr) std::fclose(file_);
}

void LogFile::create(const std::string& name)
{
    std::FILE* file = std::fopen(name.c_str(), "wb");
    if (file == nullptr) throwFileError(errno);
    std::setvbuf(file, nullptr, _IOFBF, kBufferSize);
    if (file_ != nullptr) std::fclose(file_);
    file_ = file;
    unflushed_ = false;
}

void LogFile::writeLine(std::string_view line)
{
    if (file_ == nullptr) throwFileError(EBADF);
    if (std::fwrite(line.data(), 1, line.size(), file_) != line.size() ||
        std::fwrite("\r\n", 1, 2, file_) != 2) {
        const int error = errno;
        std::clearerr(file_);
        throwFileError(error);
    }
    unflushed_ = true;
}

void LogFile::flush()
{
    if (file_ == nullptr || !unflushed_) return;
    unflushed_ = false;
    if (std::fflush(file_) != 0) {
        const int error = errno;
        std::clearerr(file_);
        throwFileError(error);
    }
}

void LogFile::close()
{
    if (file_ == nullptr) return;
    std::FILE* file = file_;
    file_ = nullptr;
    unflushed_ = false;
    if (std::fclose(file) != 0) throwFileError(errno);
}

} // namespace velmora::log
