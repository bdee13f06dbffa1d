#pragma once

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>

namespace velmora {

// The parity bit after the data bits: none, odd, even, always 1 (mark) or always 0 (space).
enum class Parity : std::uint8_t
{
    None,
    Odd,
    Even,
    Mark,
    Space,
};

// Who may hold the other end back: nobody, the CTS line (the driver drives RTS), or the XOFF and
// XON characters in the data.
enum class FlowControl : std::uint8_t
{
    None,
    RtsCts,
    XonXoff,
};

// The line settings the program hands to the port. The defaults are a transparent byte link:
// no parity and no flow control.
struct LineSettings
{
    std::uint32_t baudRate = 0;
    std::uint8_t dataBits = 0; // 5..8
    Parity parity = Parity::None;
    std::uint8_t stopBits = 0; // 0 = one, 1 = one and a half, 2 = two
    FlowControl flowControl = FlowControl::None;

    bool operator==(const LineSettings&) const = default;
};

// The modem control lines the program may drive.
enum class ModemLine
{
    Dtr,
    Rts,
};

// The modem input lines, as a port's driver reports them: whether each is active.
struct ModemInputs
{
    bool cts = false; // clear to send
    bool dsr = false; // data set ready
    bool cd = false;  // carrier detect
    bool ri = false;  // ring indicator

    bool operator==(const ModemInputs&) const = default;
};

// How the program holds DTR or RTS while the port is open: inactive (the default, as the
// line has always been held), active, or inactive with a button that pulses it active
// (a board's reset).
enum class LineHold : std::uint8_t
{
    Inactive,
    Active,
    Pulse,
};

// How the characters of what is sent become bytes on the line: as Windows-1251, the program's
// own texts, one byte a character; or as UTF-8, for a device that reads UTF-8.
enum class TextEncoding : std::uint8_t
{
    Windows1251,
    Utf8,
};

// What the line-settings dialog chooses besides the top bar's rate, data bits and stop bits.
// The defaults are the transparent link the program has always opened: no parity, no flow
// control, DTR and RTS inactive, text sent as Windows-1251.
struct LineOptions
{
    Parity parity = Parity::None;
    FlowControl flowControl = FlowControl::None;
    LineHold dtr = LineHold::Inactive;
    LineHold rts = LineHold::Inactive;
    TextEncoding textEncoding = TextEncoding::Windows1251; // not the port's: the sender's

    bool operator==(const LineOptions&) const = default;
};

// How long the bytes take on the line at these settings: a start bit, the data bits, the parity
// bit if any and the stop bits each (one and a half count as two, as they are sent), rounded up
// to a millisecond. Zero when no speed is set.
std::chrono::milliseconds timeOnLine(const LineSettings& line, std::size_t bytes);

// One open serial port. Every call is non-blocking except write, which waits only while
// the device keeps accepting bytes.
class SerialPort
{
public:
    virtual ~SerialPort() = default;

    // Applies the settings. Also the liveness probe: false once the device is gone (unplugged
    // adapter, deleted node, hung-up pseudo-terminal), after close(), or when the device
    // refuses the settings.
    virtual bool applyLine(const LineSettings& line) = 0;

    // Discards received bytes not yet read (Input), the written bytes the driver still holds
    // (Output), or both. On a pseudo-terminal the written bytes held are those the other end has
    // not read yet.
    enum class Queues
    {
        Input,
        Output,
        Both,
    };
    virtual void purge(Queues queues) = 0;

    // Number of received bytes waiting to be read; 0 when that cannot be told. While a stream
    // pours in, the count may stop at the first several KiB of it. The driver is asked only
    // while it may hold bytes not read yet: after a read that found none, not until the
    // descriptor has been seen readable (descriptorReadable), unless no scheduler ever says so.
    virtual std::size_t bytesWaiting() = 0;

    // Received bytes the port has already taken from the driver and holds for read, told
    // without asking the driver: what a scheduler looks at before it waits on the descriptor.
    virtual std::size_t bytesHeld() const = 0;

    // The scheduler saw the descriptor readable: the next bytesWaiting or read asks the driver.
    virtual void descriptorReadable() = 0;

    // A read found the device gone or broken: an error from the driver (an unplugged adapter,
    // a pseudo-terminal whose other side closed) or a hang-up. The port reads nothing more;
    // what it held before is still served.
    virtual bool lost() const = 0;

    // Number of written bytes the driver still holds, not yet sent on the line; 0 when that
    // cannot be told.
    virtual std::size_t outputWaiting() = 0;

    // Reads at most into.size() bytes that are already waiting; never blocks.
    virtual std::size_t read(std::span<std::uint8_t> into) = 0;

    // Writes the frame. Returns the number of bytes the driver took: all of them unless the
    // device vanished or stopped taking bytes for longer than the frame needs on the line.
    // Taken is not yet sent: the driver may still hold them (outputWaiting).
    virtual std::size_t write(std::span<const std::uint8_t> frame) = 0;

    // Writes what the driver takes now, never waiting for room: none of it when the driver is
    // full. Failed once the device is gone (unplugged, hung up) or the port is closed; writing
    // nothing tells just that.
    struct WriteNow
    {
        std::size_t taken = 0;
        bool failed = false;
    };
    virtual WriteNow writeNow(std::span<const std::uint8_t> bytes) = 0;

    // Makes DTR or RTS active or inactive. False when the device refuses: it has no such line
    // to drive (a pseudo-terminal, some adapters), or it is gone.
    virtual bool setModemLine(ModemLine line, bool active) = 0;

    // Starts (on) or ends a break: the line held at 0 for longer than a byte takes. False when
    // the device refuses or is gone.
    virtual bool setBreak(bool on) = 0;

    // The modem input lines as the driver reports them now; nothing where it reports none (a
    // pseudo-terminal, a port without them) or the device is gone.
    virtual std::optional<ModemInputs> modemInputs() { return std::nullopt; }

    // Releases the device at once. Written bytes the driver still holds are dropped first: a
    // frame that was cut, or one that flow control or a dead line holds back, would otherwise
    // keep the close waiting for them. The object stays as a stale handle: every later call
    // fails.
    virtual void close() = 0;

    // A descriptor that becomes readable when bytes arrive or the device goes away, for
    // schedulers that wait instead of polling; -1 when there is none.
    virtual int descriptor() const = 0;
};

// Why a port could not be opened, in the terms the user can act on.
struct OpenFailure
{
    enum class Reason
    {
        PermissionDenied, // the user may not use the device: it belongs to a group they are not in
        Busy,             // another program holds the port
        NotFound,         // no device answers to the name: unplugged, never there, mistyped
        NotASerialPort,   // the name leads to a file or a device that is no serial port
        SettingsRefused,  // the device opened but refused the line settings (applyLine)
        Other,            // anything else the system refused
    };

    Reason reason = Reason::Other;
    // With PermissionDenied: the group that owns the device node; empty when it cannot be told.
    std::string deviceGroup;

    bool operator==(const OpenFailure&) const = default;
};

// What an open gives: the port, or why there is none.
struct OpenResult
{
    std::unique_ptr<SerialPort> port; // nullptr when the open failed
    OpenFailure failure;              // why, when port is nullptr
};

// Opens ports by the names the port list offers ("/dev/ttyUSB0", "COM3", a typed path).
class SerialSystem
{
public:
    virtual ~SerialSystem() = default;

    // The port, opened exclusively: a second program or a second open of the same device
    // fails (Busy), with DTR and RTS inactive where the device has them. Without a port the
    // result says why.
    virtual OpenResult open(const std::string& name) = 0;
};

} // namespace velmora
