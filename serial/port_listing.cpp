#include "serial/port_listing.h"

#include "app/main_window.h"
#include "serial/texts.h"

namespace velmora::serial {

void PortListing::ListPorts()
{
    auto& w = window_;
    w.ComPort.clear();

    const std::vector<PortInfo> ports = w.platform.ports.listPorts();
    const bool found = !ports.empty();
    if (!found && !w.state.StartupScan) {
        w.platform.dialogs.message(kNoPortsFound);
        w.platform.dialogs.message(kRunAsAdministrator);
    }

    for (const PortInfo& port : ports)
        w.ComPort.addItem(port.name, text::fromUtf8(port.description));

    if (!found) {
        for (int n = 1; n <= 9; ++n)
            w.ComPort.addItem("COM" + std::to_string(n));
    } else {
        w.ComPort.setItemIndex(0);
    }
}

} // namespace velmora::serial
