#pragma once

#include "platform/serial_port.h"

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string>

namespace velmora {
class Clock;
class Dialogs;
} // namespace velmora

namespace velmora::forms {
class Button;
class ComboBox;
class Control;
} // namespace velmora::forms

namespace velmora::serial {

// The one serial port the program may hold open, its line settings as read from the top bar
// at each open, and the Connect button. Only this class opens and closes the port; everyone
// else asks it.
class PortLink
{
public:
    struct Controls
    {
        forms::Button& BTConnect; // its tag: 0 not connected by the user, 1 connected
        forms::Button& BTRescan;
        forms::ComboBox& ComPort;
        forms::ComboBox& BaudRate;
        forms::ComboBox& ComBits;
        forms::ComboBox& ComStopBits;
    };

    PortLink(Controls controls, SerialSystem& serial, Clock& clock, Dialogs& dialogs)
        : controls_(controls), serial_(serial), clock_(clock), dialogs_(dialogs)
    {
    }

    // Opens and configures the port from the top bar's current selections.
    bool OpenPort();
    // Purges and closes the port if it is open; otherwise does nothing.
    void ClosePort();
    // The Connect / Disconnect button.
    void BTConnectClick();

    // 0 = not connected by the user, 1 = connected by the user (kept in the button's tag). It
    // differs from isOpen() while a connected port is lost.
    int ConnectState() const;

    // The port is open and configured.
    bool isOpen() const { return PortIsOpen; }
    // Whether the handle still works as a port: re-applies the line settings.
    bool probe();

    // What the open port offers; only while isOpen().
    std::size_t bytesWaiting();
    std::size_t read(std::span<std::uint8_t> into);
    // Writes the frame and returns once it has left on the line, as a write to the port does
    // wherever the driver holds no queue of its own: a purge after it can no longer cut it
    // short. Returns the bytes that left; fewer than the frame when the device vanished or the
    // line stopped moving for twice the time the rest needs (a second at least).
    std::size_t write(std::span<const std::uint8_t> frame);
    // Discards what waits in both directions.
    void purge();
    // The port's descriptor for a scheduler to wait on; -1 when there is none.
    int descriptor() const;

    // The line settings of the last open.
    const std::string& portName() const { return PortName; }
    const LineSettings& lineSettings() const { return PortDcb; }

    // The top bar's controls that are locked while the user is connected.
    std::array<forms::Control*, 5> lineControls() const;

    // Runs when the port closes: what was received from it and not yet shown belongs to it.
    std::function<void()> closed;

private:
    void connect();
    void disconnect();
    void setLineControlsEnabled(bool enabled);
    // Waits while the driver still holds written bytes; returns how many it holds when the
    // line stopped moving.
    std::size_t waitUntilSent();

    Controls controls_;
    SerialSystem& serial_;
    Clock& clock_;
    Dialogs& dialogs_;

    // The handle of the last open; after a close it stays as a stale handle, on which the
    // liveness probe fails.
    std::unique_ptr<SerialPort> PortHandle;
    OpenFailure openFailure_; // why the last OpenPort failed, for the message that tells the user
    bool PortIsOpen = false;
    std::string PortName;
    std::uint32_t PortBaudRate = 0;
    std::uint8_t PortDataBits = 0;
    std::uint8_t PortStopBits = 0;
    LineSettings PortDcb;
};

} // namespace velmora::serial
