#pragma once

#include "platform/linux/read_ahead.h"
#include "platform/serial_port.h"

#include <chrono>
#include <cstdint>
#include <string>
#include <string_view>
#include <sys/types.h>
#include <termios.h>

namespace velmora {

// The device node a port name opens: "COMn" (n >= 1, any case) is the n-th legacy UART,
// /dev/ttyS(n-1); a bare name such as "ttyUSB0" lives in /dev; anything with a '/' is a path
// and is used as it is.
std::string devicePathForPortName(std::string_view name);

// The parity bits of c_cflag that a parity asks for. Mark and space are the stick parities:
// CMSPAR, with PARODD choosing 1 (mark) or 0 (space).
tcflag_t parityFlags(Parity parity);

// A serial device opened through termios. The line is raw, with the parity and flow control
// applyLine asks for, and DTR and RTS inactive until setModemLine drives them; the device's own
// settings come back when the port is closed, unless written bytes had to be dropped then.
class TermiosSerialPort : public SerialPort
{
public:
    // Takes over an open, locked, raw descriptor; TermiosSerialSystem::open makes them.
    TermiosSerialPort(int fd, std::string path, dev_t device, const termios& original,
                      std::chrono::milliseconds shortestStall);
    ~TermiosSerialPort() override;

    TermiosSerialPort(const TermiosSerialPort&) = delete;
    TermiosSerialPort& operator=(const TermiosSerialPort&) = delete;

    bool applyLine(const LineSettings& line) override;
    void purge(Queues queues) override;
    std::size_t bytesWaiting() override;
    std::size_t bytesHeld() const override { return readAhead_.held(); }
    void descriptorReadable() override { readAhead_.readable(); }
    bool lost() const override { return readAhead_.failed(); }
    std::size_t outputWaiting() override;
    std::size_t read(std::span<std::uint8_t> into) override;
    std::size_t write(std::span<const std::uint8_t> frame) override;
    WriteNow writeNow(std::span<const std::uint8_t> bytes) override;
    bool setModemLine(ModemLine line, bool active) override;
    bool setBreak(bool on) override;
    void close() override;
    int descriptor() const override { return fd_; }

private:
    bool deviceStillThere() const;
    // Takes flow control off the line, so that nothing the UART or the adapter still holds
    // waits for a peer that holds the line.
    void releaseFlowControl();

    int fd_;
    std::string path_;
    dev_t device_;
    termios original_;
    std::uint32_t baudRate_; // what the line runs at now; sets how long write waits
    std::chrono::milliseconds shortestStall_;
    ReadAhead readAhead_; // received bytes read from the descriptor, not yet asked for
};

class TermiosSerialSystem : public SerialSystem
{
public:
    // A write gives up on a device that takes no byte for twice the time the rest of the
    // frame needs on the line, and never sooner than shortestStall.
    explicit TermiosSerialSystem(std::chrono::milliseconds shortestStall = std::chrono::seconds(1))
        : shortestStall_(shortestStall)
    {
    }

    OpenResult open(const std::string& name) override;

private:
    std::chrono::milliseconds shortestStall_;
};

} // namespace velmora
