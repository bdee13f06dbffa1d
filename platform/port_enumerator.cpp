#include "platform/port_enumerator.h"

#include <algorithm>

namespace velmora {

namespace {

bool sameKind(const PortIdentity& a, const PortIdentity& b)
{
    if (a.vendorId.empty()) return a.byId == b.byId; // only udev's link is known
    return a.vendorId == b.vendorId && a.productId == b.productId && a.serial == b.serial &&
           a.interface == b.interface;
}

} // namespace

std::optional<PortInfo> findDevice(const PortIdentity& wanted, const std::vector<PortInfo>& present)
{
    if (!wanted.known()) return std::nullopt;

    std::vector<const PortInfo*> candidates;
    for (const PortInfo& port : present)
        if (sameKind(wanted, port.identity)) candidates.push_back(&port);
    if (candidates.size() == 1) return *candidates.front();

    // Twins (no serial number, or a serial number that clones share): the one in the socket
    // the device was in.
    const auto inSameSocket = [&](const PortInfo* port) {
        return !wanted.usbPath.empty() && port->identity.usbPath == wanted.usbPath;
    };
    if (std::count_if(candidates.begin(), candidates.end(), inSameSocket) == 1)
        return **std::find_if(candidates.begin(), candidates.end(), inSameSocket);
    return std::nullopt;
}

} // namespace velmora
