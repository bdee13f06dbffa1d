/*
 * Simulates a serial driver in memory. MemorySerialSystem keeps one MemoryDevice per name and
 * opens it into a MemoryPort handle, which passes each port call to the device while it stays
 * alive. A handle is alive only while it is open, the device is present and no unplug has raised
 * the generation since it opened, so plugging back in never revives an old handle. Written bytes
 * go straight to written unless a line clock is set; then they wait in a queue that drains at the
 * line's byte time.
 */
#include "tests/support/memory_serial.h"

#include "tests/support/virtual_clock.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

namespace velmora::test {

namespace {

class MemoryPort : public SerialPort
{
public:
    explicit MemoryPort(MemoryDevice& device) : device_(device), generation_(device.generation)
    {
        device_.openByProgram = true;
        // As the system's open leaves them.
        device_.dtr = false;
        device_.rts = false;
    }
    // A handle destroyed while open (the program's end; a test's bench, whose clock is gone by
    // then) lets the device go without the close's wait being followed on the line.
    ~MemoryPort() override { letGo(); }

    bool applyLine(const LineSettings& line) override
    {
        if (!alive() || device_.refusesSettings) return false;
        // A fastestRate of 0 means no limit. With a limit of 57600, a rate of 115200 is refused
        // and device_.line keeps the settings last applied.
        const bool fastEnough = device_.fastestRate == 0 || line.baudRate <= device_.fastestRate;
        if (line.baudRate == 0 || !fastEnough || line.dataBits < 5 || line.dataBits > 8)
            return false;
        device_.line = line;
        return true;
    }
    void purge(Queues queues) override
    {
        if (!alive()) return;
        // Any value other than Output clears the arrived bytes, and any other than Input discards
        // queued output. The count rises even when there was nothing to purge.
        if (queues != Queues::Output) device_.input.clear();
        if (queues != Queues::Input) device_.discardQueuedOutput();
        ++device_.purges;
    }
    std::size_t bytesWaiting() override { return readable() ? device_.input.size() : 0; }
    std::size_t bytesHeld() const override { return alive() ? device_.input.size() : 0; }
    void descriptorReadable() override {}
    bool lost() const override { return lost_; }
    std::size_t outputWaiting() override { return alive() ? device_.queuedOutput() : 0; }
    std::size_t read(std::span<std::uint8_t> into) override
    {
        if (!readable()) return 0;
        const std::size_t count = std::min(into.size(), device_.input.size());
        std::memcpy(into.data(), device_.input.data(), count);
        device_.input.erase(0, count);
        return count;
    }
    std::size_t write(std::span<const std::uint8_t> frame) override
    {
        if (!alive()) return 0;
        device_.queueOutput({reinterpret_cast<const char*>(frame.data()), frame.size()});
        return frame.size();
    }
    WriteNow writeNow(std::span<const std::uint8_t> bytes) override
    {
        if (!alive()) return {.taken = 0, .failed = true};
        // With an outputQueueSize of 16 and 10 bytes still queued, a 20-byte write takes only 6.
        const std::size_t taken = std::min(bytes.size(), device_.outputRoom());
        device_.queueOutput({reinterpret_cast<const char*>(bytes.data()), taken});
        return {.taken = taken, .failed = false};
    }
    bool setModemLine(ModemLine line, bool active) override
    {
        if (!alive() || !device_.hasModemLines) return false;
        (line == ModemLine::Dtr ? device_.dtr : device_.rts) = active;
        device_.lineEvent(std::string(line == ModemLine::Dtr ? "DTR" : "RTS") +
                          (active ? " on" : " off"));
        return true;
    }
    std::optional<ModemInputs> modemInputs() override
    {
        if (!alive() || !device_.hasModemLines) return std::nullopt;
        return device_.modemInputs;
    }
    bool setBreak(bool on) override
    {
        if (!alive()) return false;
        device_.inBreak = on;
        device_.lineEvent(on ? "break on" : "break off");
        return true;
    }
    void close() override
    {
        // Only a live handle makes the close wait for the queue. letGo then clears openByProgram
        // only under the same generation, so a stale handle cannot release a device that was
        // plugged back in.
        if (alive()) device_.closedByProgram();
        letGo();
    }
    int descriptor() const override { return -1; }

private:
    bool alive() const { return open_ && device_.present && generation_ == device_.generation; }
    void letGo()
    {
        if (open_ && generation_ == device_.generation) device_.openByProgram = false;
        open_ = false;
    }
    // Whether a read can find bytes: the device is there and its reads work. A read that
    // fails, or finds the device unplugged, marks the port lost.
    bool readable()
    {
        if (!open_) return false;
        // lost_ is never cleared, so after one failed read every later read returns nothing, even
        // once the device is back.
        if (!alive() || device_.readFails) lost_ = true;
        return !lost_;
    }

    MemoryDevice& device_;
    int generation_;
    bool open_ = true;
    bool lost_ = false;
};

} // namespace

void MemoryDevice::queueOutput(std::string_view bytes)
{
    // Bytes whose time on the line has passed leave first, so the new bytes queue behind them.
    sendQueuedOutput();
    accepted += bytes.size();
    if (lineClock_ == nullptr) {
        written += bytes;
        return;
    }
    // An empty queue means the line was idle, so the first new byte starts timing from now.
    if (outputQueue_.empty()) lineFreeAtMs_ = static_cast<double>(lineClock_->elapsedMs());
    outputQueue_ += bytes;
}

void MemoryDevice::sendQueuedOutput()
{
    if (lineClock_ == nullptr || outputQueue_.empty() || line.baudRate == 0) return;
    // While the line is stuck, the free time keeps following the clock, so bytes start timing only
    // once it frees.
    if (lineStuck) {
        lineFreeAtMs_ = static_cast<double>(lineClock_->elapsedMs());
        return;
    }
    // Dividing the time for 1000 bytes by 1000 keeps the fraction that one byte's rounded time
    // would lose.
    const double msPerByte = timeOnLine(line, 1000).count() / 1000.0;
    const auto now = static_cast<double>(lineClock_->elapsedMs());
    std::size_t sent = 0;
    // A byte leaves once a full byte time fits before now. At 1 ms per byte, a queue that started
    // at 100 ms has sent 3 bytes by 103 ms.
    while (sent < outputQueue_.size() && lineFreeAtMs_ + msPerByte <= now) {
        lineFreeAtMs_ += msPerByte;
        ++sent;
    }
    written += outputQueue_.substr(0, sent);
    outputQueue_.erase(0, sent);
}

std::size_t MemoryDevice::queuedOutput()
{
    sendQueuedOutput();
    return outputQueue_.size();
}

std::size_t MemoryDevice::outputRoom()
{
    if (outputQueueSize == 0) return SIZE_MAX;
    const std::size_t queued = queuedOutput();
    return queued < outputQueueSize ? outputQueueSize - queued : 0;
}

void MemoryDevice::closedByProgram()
{
    const std::size_t queued = queuedOutput();
    if (queued == 0) return;
    const std::chrono::milliseconds drain = timeOnLine(line, queued);
    // A stuck line, a zero rate or a drain longer than 30 s costs the whole closing wait and loses
    // the queue. Otherwise the close waits exactly the drain time and the peer gets every byte.
    if (lineStuck || line.baudRate == 0 || drain > kClosingWait) {
        closeWaited += kClosingWait;
    } else {
        closeWaited += drain;
        written += outputQueue_;
    }
    outputQueue_.clear();
}

void MemoryDevice::lineEvent(const std::string& what)
{
    lineEvents.push_back(
        eventClock_ == nullptr ? what : what + " @" + std::to_string(eventClock_->elapsedMs()));
}

void MemoryDevice::unplug()
{
    present = false;
    openByProgram = false;
    // Raising the generation makes every handle opened before this point stale for good.
    ++generation;
}

MemoryDevice& MemorySerialSystem::addDevice(const std::string& name)
{
    auto& device = devices_[name];
    device = std::make_unique<MemoryDevice>();
    return *device;
}

OpenResult MemorySerialSystem::open(const std::string& name)
{
    const auto refused = [](OpenFailure::Reason reason) {
        return OpenResult{.port = nullptr, .failure = {.reason = reason, .deviceGroup = {}}};
    };
    const auto found = devices_.find(name);
    if (found == devices_.end()) return refused(OpenFailure::Reason::NotFound);
    MemoryDevice& device = *found->second;
    // A set refusal is checked before presence and before Busy, so it wins over both.
    if (device.refusesOpen) return {.port = nullptr, .failure = *device.refusesOpen};
    if (!device.present) return refused(OpenFailure::Reason::NotFound);
    // One handle at a time. A second open is Busy until the first closes, is destroyed or the
    // device is unplugged.
    if (device.openByProgram) return refused(OpenFailure::Reason::Busy);
    return {.port = std::make_unique<MemoryPort>(device), .failure = {}};
}

} // namespace velmora::test
