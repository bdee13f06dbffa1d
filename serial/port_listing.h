#pragma once

namespace velmora::app {
class TForm1;
}

namespace velmora::serial {

// The port box: the system's serial ports, or COM1..COM9 to choose from by hand.
class PortListing
{
public:
    explicit PortListing(app::TForm1& window) : window_(window) {}

    // Rebuilds the port box. Silent about finding nothing while the start-up sequence runs.
    void ListPorts();
    // The ReScan button.
    void BTRescanClick() { ListPorts(); }

private:
    app::TForm1& window_;
};

} // namespace velmora::serial
