#pragma once

#include <string>
#include <vector>

namespace velmora {
class Dialogs;
class PortEnumerator;
struct PortInfo;
} // namespace velmora

namespace velmora::forms {
class ComboBox;
}

namespace velmora::serial {

// The port box: the system's serial ports, or COM1..COM9 to choose from by hand. Ports are
// listed by their short names, which fit the box ("ttyUSB0"); an entry's hover text holds its
// device's full path and what the system tells of it (maker, product, serial number).
class PortListing
{
public:
    PortListing(forms::ComboBox& ComPort, PortEnumerator& ports, Dialogs& dialogs)
        : ComPort_(ComPort), ports_(ports), dialogs_(dialogs)
    {
    }

    // Rebuilds the port box. Silent about finding nothing while StartupScan is set.
    void ListPorts();
    // The start-up's listing: ListPorts with StartupScan set, so finding nothing is not told.
    void ListPortsAtStartup();
    // The ReScan button.
    // ReScan: the ports again. A path typed into the box (a socat link, velmora-sim's) that is
    // no entry stays there while it still names something.
    void BTRescanClick();

    // What the open is given for the box's text: a listed port's full path; any other text
    // (a typed path, a bare name, COMn) as it stands.
    std::string devicePathFor(const std::string& boxText) const;
    // The other way round: the name the box lists a device path under; any other text as it
    // stands.
    std::string boxTextFor(const std::string& devicePath) const;

    // Shows in the box the port a connected device now answers at (it came back under
    // another name), listing it if the box does not offer it yet.
    void showPort(const PortInfo& port);

private:
    void addPort(const PortInfo& port);

    struct Listed
    {
        std::string name;
        std::string path;
    };

    forms::ComboBox& ComPort_;
    PortEnumerator& ports_;
    Dialogs& dialogs_;
    std::vector<Listed> listed_; // the system's ports the box offers
    bool StartupScan_ = false;   // set while the start-up sequence fills the box
};

} // namespace velmora::serial
