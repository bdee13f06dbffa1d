#include "tests/support/file_size_limit.h"

#include <cerrno>
#include <system_error>

namespace velmora::test {

FileSizeLimit::FileSizeLimit(rlim_t bytes)
{
    // The signal a write past the limit raises would end the process: the failed write is all
    // the test wants.
    struct sigaction ignore
    {
    };
    ignore.sa_handler = SIG_IGN;
    ::sigaction(SIGXFSZ, &ignore, &previousSignal_);
    ::getrlimit(RLIMIT_FSIZE, &previous_);
    rlimit limited = previous_;
    limited.rlim_cur = bytes;
    if (::setrlimit(RLIMIT_FSIZE, &limited) != 0)
        throw std::system_error(errno, std::generic_category(), "setrlimit");
}

FileSizeLimit::~FileSizeLimit()
{
    ::setrlimit(RLIMIT_FSIZE, &previous_);
    ::sigaction(SIGXFSZ, &previousSignal_, nullptr);
}

} // namespace velmora::test
