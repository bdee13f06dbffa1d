#pragma once

#include "platform/serial_port.h"

#include <array>
#include <cstdint>
#include <memory>
#include <string>

namespace velmora::app {
class TForm1;
}

namespace velmora::forms {
class Control;
}

namespace velmora::serial {

// The one serial port the program may hold open, its line settings as read from the top bar
// at each open, and the Connect button.
class PortLink
{
public:
    explicit PortLink(app::TForm1& window) : window_(window) {}

    // Opens and configures the port from the top bar's current selections.
    bool OpenPort();
    // Purges and closes the port if it is open; otherwise does nothing.
    void ClosePort();
    // The Connect / Disconnect button.
    void BTConnectClick();

    // 0 = not connected by the user, 1 = connected by the user (kept in the button's tag). It
    // differs from PortIsOpen while a connected port is lost.
    int ConnectState() const;

    // The handle of the last open; after a close it stays as a stale handle, on which the
    // liveness probe fails.
    std::unique_ptr<SerialPort> PortHandle;
    bool PortIsOpen = false;
    std::string PortName;
    std::uint32_t PortBaudRate = 0;
    std::uint8_t PortDataBits = 0;
    std::uint8_t PortStopBits = 0;
    LineSettings PortDcb;

    // Whether the handle still works as a port: re-applies the line settings.
    bool probe();

    // The top bar's controls that are locked while the user is connected.
    std::array<forms::Control*, 5> lineControls() const;

private:
    void connect();
    void disconnect();
    void setLineControlsEnabled(bool enabled);

    app::TForm1& window_;
};

} // namespace velmora::serial
