#include "serial/port_listing.h"

#include "forms/combo_box.h"
#include "platform/dialogs.h"
#include "platform/port_enumerator.h"
#include "serial/texts.h"

namespace velmora::serial {

void PortListing::ListPorts()
{
    ComPort_.clear();

    const std::vector<PortInfo> ports = ports_.listPorts();
    const bool found = !ports.empty();
    if (!found && !StartupScan) {
        dialogs_.message(kNoPortsFound);
        dialogs_.message(kRunAsAdministrator);
    }

    for (const PortInfo& port : ports)
        ComPort_.addItem(port.name, text::fromUtf8(port.description));

    if (!found) {
        for (int n = 1; n <= 9; ++n)
            ComPort_.addItem("COM" + std::to_string(n));
    } else {
        ComPort_.setItemIndex(0);
    }
}

} // namespace velmora::serial
