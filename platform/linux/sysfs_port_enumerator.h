#pragma once

#include "platform/port_enumerator.h"

#include <filesystem>

namespace velmora {

// The serial ports the kernel lists under <sysRoot>/class/tty: every tty backed by a device
// (USB adapters, modems, on-chip UARTs), minus the legacy 8250 slots that have no UART
// behind them. Each is named by its short name ("ttyUSB0") and opened by its device node under
// devRoot; a USB device is identified by its vendor, product, serial number, interface and
// socket, and by udev's link under devRoot/serial/by-id. A missing or unreadable tree gives
// fewer ports, never an error.
class SysfsPortEnumerator : public PortEnumerator
{
public:
    explicit SysfsPortEnumerator(std::filesystem::path sysRoot = "/sys",
                                 std::filesystem::path devRoot = "/dev");

    std::vector<PortInfo> listPorts() override;
    PortIdentity identify(const std::string& path) override;
    std::optional<PortInfo> locate(const PortIdentity& identity) override;

private:
    std::filesystem::path sysRoot_;
    std::filesystem::path devRoot_;
};

} // namespace velmora
