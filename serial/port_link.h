#pragma once

#include "platform/port_enumerator.h"
#include "platform/serial_port.h"
#include "serial/line_options.h"
#include "serial/outgoing_frame.h"

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>

namespace velmora {
class Clock;
class Dialogs;
} // namespace velmora

namespace velmora::forms {
class Button;
class CheckBox;
class ComboBox;
class Control;
} // namespace velmora::forms

namespace velmora::serial {

class PortListing;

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
        const forms::CheckBox& SendAsReconn; // "Отправить при соединении"
    };

    struct Collaborators
    {
        SerialSystem& serial;
        PortEnumerator& ports; // which device is which
        PortListing& listing;  // the ports the box offers, by name and path
        Clock& clock;
        Dialogs& dialogs;
    };

    PortLink(Controls controls, Collaborators collaborators)
        : controls_(controls), serial_(collaborators.serial), ports_(collaborators.ports),
          listing_(collaborators.listing), clock_(collaborators.clock),
          dialogs_(collaborators.dialogs)
    {
    }

    // Opens and configures the port from the top bar's current selections. While the user is
    // connected (the watchdog reopening a lost port) it opens the device the user connected,
    // wherever it answers now: an adapter that came back under another name is found by its
    // identity, and one that has none by the name it had.
    bool OpenPort();
    // Purges and closes the port if it is open; otherwise does nothing.
    void ClosePort();
    // The Connect / Disconnect button.
    void BTConnectClick();

    // 0 = not connected by the user, 1 = connected by the user. It differs from isOpen() while a
    // connected port is lost.
    int ConnectState() const { return ConnectState_; }

    // The port is open and configured.
    bool isOpen() const { return PortIsOpen; }
    // Whether the handle still works as a port: re-applies the line settings.
    bool probe();

    // What the open port offers; only while isOpen().
    std::size_t bytesWaiting();
    std::size_t read(std::span<std::uint8_t> into);
    // Received bytes the port holds already, told without asking the driver: while there are
    // some, a tick has work at once; otherwise a scheduler waits on the descriptor.
    std::size_t bytesHeld() const;
    // The scheduler saw the port's descriptor readable: the next look asks the driver.
    void descriptorReadable();
    // A read found the open port's device gone or broken (an error, a hang-up). The watchdog
    // takes the port at once, as it takes one whose probe fails.
    bool lost() const;
    // How a frame's way out ended.
    struct FrameEnd
    {
        std::size_t sent = 0; // the bytes that left on the line
        std::size_t size = 0;
        enum class How
        {
            Left,    // whole
            Stalled, // the line stopped moving for twice the time the rest needs (a second at
                     // least); what the driver still holds may leave later, if the line moves
                     // again before the next send drops it (countLeftOutput)
            Failed,  // the device vanished
            Closed,  // the port was closed while it was leaving
        } how = How::Left;
    };
    // Starts a frame on its way out. It is written as the port takes it, a step at a time
    // (writeMore), so nothing waits for it; `ended` runs once, when it has left on the line or
    // has been cut short. A frame that the port takes and sends at once has ended on return.
    // Only one frame leaves at a time: while one is leaving, another is not started.
    void startWrite(std::vector<std::uint8_t> frame, std::function<void(const FrameEnd&)> ended);
    // Writes what the port takes now of the frame that is leaving, and ends it once it has left.
    void writeMore();
    // A frame is on its way out.
    bool writing() const { return outgoing_.has_value(); }
    // Of the frame that is leaving: the bytes on the line so far, and its size.
    std::size_t frameSent() const { return outgoing_ ? outgoing_->sent() : 0; }
    std::size_t frameSize() const { return outgoing_ ? outgoing_->size() : 0; }
    // Stops the frame that is leaving at once, where the line has got to: not one byte more is
    // written. What the driver still holds of ours, of this frame or of one that stopped
    // before, is dropped, so that nothing waits for it when the program ends.
    void cutFrame();
    // When writeMore can next have something to do; nothing while no frame is leaving.
    forms::Timer::Wake writeWake();
    // Discards what was received and not yet read, and what our earlier frames left stuck in
    // the driver; never a frame still on its way to the other end.
    void purge();
    // A scripted run keeps every byte received until one of its calls takes it: its purges
    // leave what was received alone and discard only what our frames left stuck.
    void keepReceivedBytes(bool keep) { keepReceived_ = keep; }

    // Runs with the number of our bytes seen to have left on the line since it last ran: as a
    // frame leaves (writeMore), when it ends, and afterwards (countLeftOutput) while the driver
    // still holds some of a frame that stopped. Bytes a purge or a close drops never count. A
    // frame's end runs it before telling the sender, so both agree on what left.
    std::function<void(std::size_t bytes)> outputLeft;
    // Counts what has left since of what the driver still held of a frame that stopped; asks
    // the driver nothing while it holds none of ours.
    void countLeftOutput();
    // The port's descriptor for a scheduler to wait on; -1 when there is none.
    int descriptor() const;

    // Parity, flow control and how DTR and RTS are held: parity and flow control take effect at
    // the next open, the holds at once while the port is open. The port box's hover text shows
    // them.
    const LineOptions& lineOptions() const { return options_; }
    // False when the port is open and its device would not hold DTR or RTS as asked (it has no
    // such line, as a pseudo-terminal has none, or it is gone).
    bool setLineOptions(const LineOptions& options);
    // The port box's hover text: "Port: " and the line in its short form (lineSummary), from the
    // top bar's data and stop bits and the options, and on a second line how to change them.
    void showLineInHint();

    // What became of a pulse or a break.
    enum class LineAction
    {
        Done,
        NotOpen, // no port is open to do it on
        Refused, // the device has no such line, or is gone
    };
    // Makes DTR or RTS active for kPulseLength and then inactive again, as a board's reset wants.
    // The window waits meanwhile.
    LineAction pulse(ModemLine line);
    // Holds the line in a break for kBreakLength, or as long as asked. The window waits
    // meanwhile.
    LineAction sendBreak(std::chrono::milliseconds length = kBreakLength);

    // The modem input lines of the open port, where its driver reports them.
    std::optional<ModemInputs> modemInputs();

    // The line settings of the last open; the name is the path the port was opened by.
    const std::string& portName() const { return PortName; }
    // The port of the latest open attempt that named one: the port the next start offers
    // again. A lost adapter that is away names none, so it stays the one the user connected.
    const std::string& lastNamedPort() const { return lastNamedPort_; }
    // Counts the successful opens: tells one connection from the next.
    std::uint64_t openCount() const { return openCount_; }
    const LineSettings& lineSettings() const { return PortDcb; }
    // Why the last open failed.
    const OpenFailure& lastOpenFailure() const { return openFailure_; }

    // The top bar's controls that are locked while the user is connected.
    std::array<forms::Control*, 5> lineControls() const;

    // Runs when the port closes: what was received from it and not yet shown belongs to it.
    std::function<void()> closed;
    // Send on connection: runs after the user connected, when "Отправить при соединении" is
    // checked.
    std::function<void()> CheckSendDataAftConnect;

private:
    void connect();
    void disconnect();
    void setLineControlsEnabled(bool enabled);
    // Drives DTR and RTS as the options hold them; a device without them is left as it is, and
    // false tells so.
    bool holdModemLines();
    // Ends the frame that is leaving, if any, as `how` says, and tells its sender.
    void endFrame(FrameEnd::How how);
    // Tells outputLeft what of the frame that is leaving has left since it was last told.
    void countFrameProgress();
    // Looks how far the frame that is leaving has got, writing nothing more; ends it once it
    // has left whole or the device is gone.
    void followFrame();
    // Releases the open port at once: the frame that is leaving stops where it is, what the
    // driver holds of ours is dropped, and the port is closed.
    void release();
    // Where the device the user connected answers now; empty when it is not there.
    std::string whereConnectedDeviceIs();

    Controls controls_;
    SerialSystem& serial_;
    PortEnumerator& ports_;
    PortListing& listing_;
    Clock& clock_;
    Dialogs& dialogs_;

    // The handle of the last open; after a close it stays as a stale handle, on which the
    // liveness probe fails.
    std::unique_ptr<SerialPort> PortHandle;
    OpenFailure openFailure_; // why the last OpenPort failed, for the message that tells the user
    bool PortIsOpen = false;
    int ConnectState_ = 0; // what the Connect button stands for: see ConnectState()
    std::string PortName;
    std::uint32_t PortBaudRate = 0;
    std::uint8_t PortDataBits = 0;
    std::uint8_t PortStopBits = 0;
    LineSettings PortDcb;
    LineOptions options_;

    bool keepReceived_ = false;

    std::optional<OutgoingFrame> outgoing_;
    std::function<void(const FrameEnd&)> frameEnded_;
    std::size_t frameCounted_ = 0;   // of the frame that is leaving: the bytes told as left
    std::size_t heldAfterFrame_ = 0; // of a frame that stopped: what the driver still held

    std::uint64_t openCount_ = 0;
    std::string lastNamedPort_;
    // The device the user connected: the path it was opened by and who it is.
    std::string connectedPath_;
    PortIdentity connectedIdentity_;
};

} // namespace velmora::serial
