#include "tests/support/memory_serial.h"

#include <algorithm>
#include <cstring>

namespace velmora::test {

namespace {

class MemoryPort : public SerialPort
{
public:
    explicit MemoryPort(MemoryDevice& device) : device_(device), generation_(device.generation)
    {
        device_.openByProgram = true;
    }
    ~MemoryPort() override { close(); }

    bool applyLine(const LineSettings& line) override
    {
        if (!alive() || device_.refusesSettings) return false;
        device_.line = line;
        return true;
    }
    void purge() override
    {
        if (!alive()) return;
        device_.input.clear();
        ++device_.purges;
    }
    std::size_t bytesWaiting() override { return alive() ? device_.input.size() : 0; }
    std::size_t read(std::span<std::uint8_t> into) override
    {
        if (!alive()) return 0;
        const std::size_t count = std::min(into.size(), device_.input.size());
        std::memcpy(into.data(), device_.input.data(), count);
        device_.input.erase(0, count);
        return count;
    }
    std::size_t write(std::span<const std::uint8_t> frame) override
    {
        if (!alive()) return 0;
        device_.written.append(reinterpret_cast<const char*>(frame.data()), frame.size());
        return frame.size();
    }
    void close() override
    {
        if (open_ && generation_ == device_.generation) device_.openByProgram = false;
        open_ = false;
    }
    int descriptor() const override { return -1; }

private:
    bool alive() const { return open_ && device_.present && generation_ == device_.generation; }

    MemoryDevice& device_;
    int generation_;
    bool open_ = true;
};

} // namespace

void MemoryDevice::unplug()
{
    present = false;
    openByProgram = false;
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
    if (device.refusesOpen) return {.port = nullptr, .failure = *device.refusesOpen};
    if (!device.present) return refused(OpenFailure::Reason::NotFound);
    if (device.openByProgram) return refused(OpenFailure::Reason::Busy);
    return {.port = std::make_unique<MemoryPort>(device), .failure = {}};
}

} // namespace velmora::test
