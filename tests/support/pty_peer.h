#pragma once

#include "sim/pseudo_terminal.h"

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <termios.h>

namespace velmora::test {

// The far end of a serial line for integration tests: a pseudo-terminal whose slave side the
// program opens by portPath() and whose master side this peer drives.
//
// The line is a sim::PseudoTerminal, which keeps a descriptor of its own on the slave side, so
// the program may close and reopen the port at will; hangUp() closes the line, which looks to
// the program exactly like an unplugged adapter.
//
// The slave keeps the system's default (cooked, echoing) settings until the program opens it,
// so tests see the program's own raw-mode setup take effect. The price: bytes sent before the
// program has the port open would be echoed and line-edited; tests send only after opening.
//
// Setup failures throw std::system_error, which fails the running test.
class PtyPeer
{
public:
    PtyPeer();
    ~PtyPeer();

    PtyPeer(const PtyPeer&) = delete;
    PtyPeer& operator=(const PtyPeer&) = delete;

    // The slave side, e.g. /dev/pts/5: what the program opens.
    const std::string& portPath() const { return path_; }

    // Writes all bytes to the line, waiting while the program's input buffer is full.
    void send(std::string_view bytes);

    // Waits until count bytes arrived or the limit passed; returns what arrived.
    std::string receive(std::size_t count,
                        std::chrono::milliseconds limit = std::chrono::seconds(5));

    // Waits until bytes sent by the peer have reached the program's side of the line (the
    // kernel hands them over asynchronously), at most the limit. Returns whether they have.
    bool waitUntilDelivered(std::chrono::milliseconds limit = std::chrono::seconds(5));

    // Whatever is waiting now, without waiting.
    std::string receiveWaiting();

    // The slave side's settings, as the program left them.
    termios lineSettings() const;
    // The slave side's speed in bits per second, also one that no B-constant names.
    std::uint32_t lineSpeed() const;

    // Closes the master: the program's end is hung up like an unplugged adapter.
    void hangUp();

private:
    sim::PseudoTerminal line_;
    std::string path_; // kept after a hang-up, when the line itself has none
};

} // namespace velmora::test
