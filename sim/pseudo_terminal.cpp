/*
 * Opens and closes the pseudo-terminal pair that PseudoTerminal holds. open replaces any earlier
 * pair; on a failure after openpty it closes the new pair before rethrowing, so no descriptor
 * stays open.
 */
#include "sim/pseudo_terminal.h"

#include <cerrno>
#include <fcntl.h>
#include <pty.h>
#include <system_error>
#include <termios.h>
#include <unistd.h>

namespace velmora::sim {

namespace {

[[noreturn]] void fail(const char* what)
{
    // Wraps the errno left by the failed call, with the call's name as the message.
    throw std::system_error(errno, std::generic_category(), what);
}

} // namespace

PseudoTerminal::~PseudoTerminal()
{
    close();
}

void PseudoTerminal::open(Line line)
{
    close();
    if (openpty(&master_, &slave_, nullptr, nullptr, nullptr) != 0) fail("openpty");
    try {
        char name[128];
        if (ptsname_r(master_, name, sizeof name) != 0) fail("ptsname_r");
        path_ = name;
        for (int fd : {master_, slave_})
            if (fcntl(fd, F_SETFD, FD_CLOEXEC) != 0) fail("fcntl");
        // Reads and writes on the master then return at once with EAGAIN instead of blocking.
        if (fcntl(master_, F_SETFL, fcntl(master_, F_GETFL) | O_NONBLOCK) != 0) fail("fcntl");
        if (line == Line::Raw) {
            termios raw{};
            if (tcgetattr(slave_, &raw) != 0) fail("tcgetattr");
            // Turns off echo and line editing on the slave.
            cfmakeraw(&raw);
            if (tcsetattr(slave_, TCSANOW, &raw) != 0) fail("tcsetattr");
        }
    } catch (...) {
        close();
        throw;
    }
}

void PseudoTerminal::close()
{
    if (master_ >= 0) ::close(master_);
    if (slave_ >= 0) ::close(slave_);
    // With -1 stored, a second close, from open or the destructor, closes nothing again.
    master_ = slave_ = -1;
    path_.clear();
}

} // namespace velmora::sim
