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

} // namespace velmora::test
