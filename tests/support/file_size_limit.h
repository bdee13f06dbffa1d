#pragma once

#include <csignal>
#include <sys/resource.h>

namespace velmora::test {

// While it lives, no file this process writes can grow past `bytes`: a write beyond fails as on
// a full disk (EFBIG), for root as well, which is how a test makes a save fail where changing
// permissions would not.
class FileSizeLimit
{
public:
    explicit FileSizeLimit(rlim_t bytes);
    ~FileSizeLimit();
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;

private:
    rlimit previous_{};
    struct sigaction previousSignal_
    {
    };
};

} // namespace velmora::test
