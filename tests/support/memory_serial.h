#pragma once

#include "platform/serial_port.h"

#include <chrono>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace velmora::test {

class VirtualClock;

// A serial device held in memory: the test makes bytes arrive, reads what the program wrote,
// and unplugs or plugs it back in.
class MemoryDevice
{
public:
    void arrive(std::string_view bytes) { input += bytes; }
    void unplug();
    void plugIn() { present = true; }

    // Sends its output at the line's speed, as a UART does: written bytes wait in the driver's
    // output queue and leave one by one as the clock moves on; a purge discards what has not
    // left. Without this, written bytes leave at once.
    void sendAtLineSpeed(const VirtualClock& clock) { lineClock_ = &clock; }
    // The bytes still in the output queue.
    std::size_t queuedOutput();
    // Moves the bytes that have left by now from the output queue to what the peer received.
    void sendQueuedOutput();
    // Takes written bytes into the output queue; a purge of the output empties it.
    void queueOutput(std::string_view bytes);
    void discardQueuedOutput() { outputQueue_.clear(); }
    // Room in the output queue for more written bytes.
    std::size_t outputRoom();
    // The program closes its port: as a driver's close does, this waits for the output queue
    // to leave, up to the closing wait, and drops what is still there then (closeWaited).
    void closedByProgram();
    static constexpr std::chrono::milliseconds kClosingWait{30'000};

    // Records the modem lines and breaks the program drives, each stamped with the clock's time:
    // "DTR on @1000", "break off @1250". Without a clock the stamps are left out.
    void stampLineEventsWith(const VirtualClock& clock) { eventClock_ = &clock; }
    void lineEvent(const std::string& what);

    bool present = true;
    bool hasModemLines = true; // a pseudo-terminal has none: driving DTR or RTS is refused
    bool dtr = false;
    bool rts = false;
    bool inBreak = false;
    std::vector<std::string> lineEvents;
    // The driver refuses every line setting; otherwise it takes what a UART driver takes: 5 to
    // 8 data bits, any rate up to the fastest it runs at (no limit when 0).
    bool refusesSettings = false;
    std::uint32_t fastestRate = 0;
    bool lineStuck = false; // queued output stops leaving, as on a dead line or with CTS low
    // The output queue takes at most this many bytes (0: any number); a write takes what fits.
    std::size_t outputQueueSize = 0;
    // Reads fail, as those of a dying adapter do, while the line settings still apply.
    bool readFails = false;
    // The system refuses to open the device for this reason (no permission, held by another
    // program, ...) while it is set.
    std::optional<OpenFailure> refusesOpen;
    bool openByProgram = false;
    std::string input;        // arrived, not yet read by the program
    std::string written;      // everything the program wrote that has left on the line
    std::size_t accepted = 0; // bytes the driver took from the program, whether they left or not
    // How long the program's closes waited for the output queue to leave.
    std::chrono::milliseconds closeWaited{0};
    LineSettings line; // the settings last applied
    int purges = 0;
    int generation = 0; // counts unplugs: a handle from an earlier plug-in is stale

private:
    const VirtualClock* lineClock_ = nullptr;
    const VirtualClock* eventClock_ = nullptr;
    std::string outputQueue_;
    double lineFreeAtMs_ = 0; // when the byte now at the head of the queue has left
};

class MemorySerialSystem : public SerialSystem
{
public:
    MemoryDevice& addDevice(const std::string& name);
    MemoryDevice& device(const std::string& name) { return *devices_.at(name); }

    // Fails for an unknown or unplugged device (NotFound), for one the program already holds
    // open (Busy), and for one told to refuse.
    OpenResult open(const std::string& name) override;

private:
    std::map<std::string, std::unique_ptr<MemoryDevice>> devices_;
};

} // namespace velmora::test
