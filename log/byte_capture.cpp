#include "log/byte_capture.h"

#include "platform/runtime_error.h"

#include <cerrno>
#include <utility>

namespace velmora::log {

namespace {
// A block this big is written at once rather than at the next flush: at 4 Mbaud a second
// brings 400 KiB, and memory stays bounded whatever the rate.
constexpr std::size_t kBlock = 256 * 1024;
} // namespace

ByteCapture::~ByteCapture()
{
    if (file_ == nullptr) return;
    handOver();
    std::fclose(file_);
}

void ByteCapture::start(const std::string& path)
{
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (file == nullptr) throwFileError(errno);
    std::setvbuf(file, nullptr, _IONBF, 0);
    if (file_ != nullptr) {
        handOver();
        std::fclose(file_);
    }
    file_ = file;
    path_ = path;
    gathered_.clear();
    gathered_.reserve(kBlock);
    taken_ = 0;
    failure_ = 0;
}

void ByteCapture::stop()
{
    if (file_ == nullptr) {
        flush(); // a failure not told yet is told now
        return;
    }
    int error = handOver();
    std::FILE* file = file_;
    file_ = nullptr;
    if (std::fclose(file) != 0 && error == 0) error = errno;
    if (error != 0) throwFileError(error);
}

void ByteCapture::received(std::span<const std::uint8_t> bytes)
{
    if (file_ == nullptr || bytes.empty()) return;
    gathered_.append(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    taken_ += bytes.size();
    if (gathered_.size() >= kBlock) {
        if (const int error = handOver(); error != 0) fail(error);
    }
}

void ByteCapture::flush()
{
    if (file_ != nullptr) {
        if (const int error = handOver(); error != 0) fail(error);
    }
    if (failure_ != 0) throwFileError(std::exchange(failure_, 0));
}

int ByteCapture::handOver()
{
    if (gathered_.empty()) return 0;
    const std::size_t written = std::fwrite(gathered_.data(), 1, gathered_.size(), file_);
    const int error = written == gathered_.size() ? 0 : (errno != 0 ? errno : EIO);
    gathered_.clear();
    return error;
}

void ByteCapture::fail(int error)
{
    // What reached the file stays; nothing more is taken, so the file never has a hole.
    std::fclose(file_);
    file_ = nullptr;
    failure_ = error;
}

} // namespace velmora::log
