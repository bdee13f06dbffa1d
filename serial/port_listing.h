#pragma once

namespace velmora {
class Dialogs;
class PortEnumerator;
} // namespace velmora

namespace velmora::forms {
class ComboBox;
}

namespace velmora::serial {

// The port box: the system's serial ports, or COM1..COM9 to choose from by hand.
class PortListing
{
public:
    PortListing(forms::ComboBox& ComPort, PortEnumerator& ports, Dialogs& dialogs)
        : ComPort_(ComPort), ports_(ports), dialogs_(dialogs)
    {
    }

    // Rebuilds the port box. Silent about finding nothing while StartupScan is set.
    void ListPorts();
    // The ReScan button.
    void BTRescanClick() { ListPorts(); }

    bool StartupScan = false; // set while the start-up sequence fills the box

private:
    forms::ComboBox& ComPort_;
    PortEnumerator& ports_;
    Dialogs& dialogs_;
};

} // namespace velmora::serial
