/*
 * Fills the port box from the system's serial ports and keeps, beside it, a table pairing each
 * listed entry's short name with the path it opens by, so box text and device path can be
 * translated either way. ListPorts rebuilds box and table together. When nothing is found,
 * COM1..COM9 go into the box but not the table, so those names pass through both lookups
 * unchanged. showPort selects a device that came back, adding it or refreshing its path.
 */
#include "serial/port_listing.h"

#include "forms/combo_box.h"
#include "platform/dialogs.h"
#include "platform/port_enumerator.h"
#include "serial/texts.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

namespace velmora::serial {

void PortListing::ListPortsAtStartup()
{
    // Cleared however the listing ends.
    struct Reset
    {
        bool& flag;
        ~Reset() { flag = false; }
    } reset{StartupScan_};
    StartupScan_ = true;
    ListPorts();
}

void PortListing::BTRescanClick()
{
    const std::string typed = ComPort_.text();
    // Text counts as typed only when it is not an entry of the box, so an empty box or a listed
    // name is never put back after the rescan.
    const bool wasTyped = !typed.empty() && ComPort_.indexOf(typed) < 0;
    ListPorts();
    std::error_code error;
    // A filesystem error counts as the path not existing, and a path the new listing now offers is
    // left to its entry.
    if (wasTyped && ComPort_.indexOf(typed) < 0 && std::filesystem::exists(typed, error))
        ComPort_.setText(typed);
}

void PortListing::ListPorts()
{
    ComPort_.clear();
    listed_.clear();

    const std::vector<PortInfo> ports = ports_.listPorts();
    const bool found = !ports.empty();
    if (!found && !StartupScan_) {
        dialogs_.message(kNoPortsFound);
        dialogs_.message(kRunAsAdministrator);
    }

    for (const PortInfo& port : ports)
        addPort(port);

    if (!found) {
        for (int n = 1; n <= 9; ++n)
            ComPort_.addItem("COM" + std::to_string(n));
    } else {
        // Only a real listing gets a selection; the COM fallback leaves the box unselected.
        ComPort_.setItemIndex(0);
    }
}

void PortListing::addPort(const PortInfo& port)
{
    // The hover text: the device's full path, and on a second line what the system knows.
    std::string hint = port.openPath();
    if (!port.description.empty()) hint += "\n" + port.description;
    ComPort_.addItem(port.name, text::fromUtf8(hint));
    listed_.push_back({port.name, port.openPath()});
}

std::string PortListing::devicePathFor(const std::string& boxText) const
{
    const auto found = std::find_if(listed_.begin(), listed_.end(),
                                    [&](const Listed& port) { return port.name == boxText; });
    // The first match wins, so a name listed twice resolves to its earlier path.
    return found == listed_.end() ? boxText : found->path;
}

std::string PortListing::boxTextFor(const std::string& devicePath) const
{
    const auto found = std::find_if(listed_.begin(), listed_.end(),
                                    [&](const Listed& port) { return port.path == devicePath; });
    return found == listed_.end() ? devicePath : found->name;
}

void PortListing::showPort(const PortInfo& port)
{
    const auto& items = ComPort_.items();
    const auto found = std::find(items.begin(), items.end(), port.name);
    if (found == items.end()) {
        addPort(port);
        ComPort_.setItemIndex(static_cast<int>(items.size()) - 1);
    } else {
        // The entry may have named another device when the box was filled.
        const auto entry = std::find_if(listed_.begin(), listed_.end(), [&](const Listed& listed) {
            return listed.name == port.name;
        });
        // A box entry with no table row, such as a COMn fallback, is only selected.
        if (entry != listed_.end()) entry->path = port.openPath();
        ComPort_.setItemIndex(static_cast<int>(found - items.begin()));
    }
}

} // namespace velmora::serial
