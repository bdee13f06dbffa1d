#pragma once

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
// The peer keeps its own descriptor on the slave side for its whole life (hangUp() excepted).
// Without one, every moment in which the program has no port open (before it opens, after it
// closes) would be a hang-up on the master side: poll reports POLLHUP and reads fail with EIO,
// so receive() could not wait for bytes. With it, the line exists independently of the
// program, like a cable to a device, and the program may close and reopen the port at will.
// Closing the master still hangs up every slave descriptor, ours included, and removes the
// /dev/pts node: hangUp() looks to the program exactly like an unplugged adapter.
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
    int master_ = -1;
    int slave_ = -1;
    std::string path_;
};

} // namespace velmora::test
