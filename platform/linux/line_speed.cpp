#include "platform/linux/line_speed.h"

#include <asm/termbits.h>
#include <cerrno>
#include <sys/ioctl.h>

namespace velmora {

namespace {

bool getLine(int fd, termios2& line)
{
    for (;;) {
        if (ioctl(fd, TCGETS2, &line) == 0) return true;
        if (errno != EINTR) return false;
    }
}

} // namespace

bool setLineSpeed(int fd, std::uint32_t baudRate)
{
    termios2 line{};
    if (!getLine(fd, line)) return false;
    // BOTHER in the output speed bits says "the number in c_ospeed"; input speed bits of zero
    // make the input run at the output's rate.
    line.c_cflag &= ~(CBAUD | (CBAUD << IBSHIFT));
    line.c_cflag |= BOTHER;
    line.c_ispeed = baudRate;
    line.c_ospeed = baudRate;
    for (;;) {
        if (ioctl(fd, TCSETS2, &line) == 0) return true;
        if (errno != EINTR) return false;
    }
}

std::uint32_t reportedLineSpeed(int fd)
{
    termios2 line{};
    return getLine(fd, line) ? line.c_ospeed : 0;
}

} // namespace velmora
