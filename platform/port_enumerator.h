#pragma once

#include <string>
#include <vector>

namespace velmora {

struct PortInfo
{
    std::string name;        // what the port box shows and the open accepts
    std::string description; // maker, product and serial number where the system knows them
};

// The serial ports the system has now, in its enumeration order.
class PortEnumerator
{
public:
    virtual ~PortEnumerator() = default;
    virtual std::vector<PortInfo> listPorts() = 0;
};

} // namespace velmora
