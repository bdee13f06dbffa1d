#pragma once

#include <optional>
#include <string>
#include <vector>

namespace velmora {

// What tells one serial device apart from every other, wherever it is plugged in. Empty for a
// device the system cannot tell from another of its kind (an on-board UART, a pseudo-terminal):
// such a device is known by its name alone.
struct PortIdentity
{
    std::string byId;     // the name of the link udev made for it in /dev/serial/by-id
    std::string vendorId; // USB vendor and product ("0403", "6001")
    std::string productId;
    std::string serial;    // the USB serial number; many cheap adapters have none
    std::string interface; // which port of a multi-port adapter ("1.0": configuration.interface)
    std::string usbPath;   // the socket it is plugged into: its place in the USB tree ("1-2.3")

    bool known() const { return !vendorId.empty() || !byId.empty(); }
    bool operator==(const PortIdentity&) const = default;
};

struct PortInfo
{
    std::string name;        // what the port box shows: the device's short name ("ttyUSB0")
    std::string description; // maker, product and serial number where the system knows them
    std::string path;        // the device node the port opens by; empty: the name is the path
    PortIdentity identity;

    // What the open accepts for this port.
    const std::string& openPath() const { return path.empty() ? name : path; }
};

// Which of the ports present now is the device with this identity. A device with a serial
// number is found by it wherever it is plugged in; one without is found in the socket it
// was in, or anywhere while it is the only one of its kind. When several could be it and none
// sits where it was, none is chosen: talking to the wrong device is worse than waiting.
std::optional<PortInfo> findDevice(const PortIdentity& wanted,
                                   const std::vector<PortInfo>& present);

// The serial ports the system has now, and which device is which.
class PortEnumerator
{
public:
    virtual ~PortEnumerator() = default;
    // In the system's enumeration order.
    virtual std::vector<PortInfo> listPorts() = 0;
    // Who the device behind this path is (a device node, or a link to one); empty when the
    // system cannot tell it apart from another device.
    virtual PortIdentity identify(const std::string& path) = 0;
    // The port where the device with this identity is now (see findDevice); nothing when it
    // is not plugged in, or when more than one device could be it.
    virtual std::optional<PortInfo> locate(const PortIdentity& identity) = 0;
};

} // namespace velmora
