#pragma once

#include "platform/port_enumerator.h"

#include <optional>
#include <string>
#include <vector>

namespace velmora::test {

// The system's port list as the test sets it: the ports plugged in now, with their identities.
class FixedPortList : public PortEnumerator
{
public:
    std::vector<PortInfo> listPorts() override { return ports; }
    PortIdentity identify(const std::string& path) override
    {
        for (const PortInfo& port : ports)
            if (port.openPath() == path) return port.identity;
        return {};
    }
    std::optional<PortInfo> locate(const PortIdentity& identity) override
    {
        return findDevice(identity, ports);
    }

    std::vector<PortInfo> ports;
};

// A USB-to-serial adapter (an FT232R) under this name, with this serial number: two of them
// differ only by the number, the same one keeps it under any name.
inline PortInfo usbAdapter(const std::string& name, const std::string& serial)
{
    return {.name = name,
            .description = "FT232R USB UART, serial " + serial,
            .path = "/dev/" + name,
            .identity = {.byId = {},
                         .vendorId = "0403",
                         .productId = "6001",
                         .serial = serial,
                         .interface = "1.0",
                         .usbPath = "1-1"}};
}

} // namespace velmora::test
