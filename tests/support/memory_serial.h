#pragma once

#include "platform/serial_port.h"

#include <map>
#include <memory>
#include <optional>
#include <string>

namespace velmora::test {

// A serial device held in memory: the test makes bytes arrive, reads what the program wrote,
// and unplugs or plugs it back in.
class MemoryDevice
{
public:
    void arrive(std::string_view bytes) { input += bytes; }
    void unplug();
    void plugIn() { present = true; }

    bool present = true;
    bool refusesSettings = false; // the driver refuses every line setting
    // The system refuses to open the device for this reason (no permission, held by another
    // program, ...) while it is set.
    std::optional<OpenFailure> refusesOpen;
    bool openByProgram = false;
    std::string input;   // arrived, not yet read by the program
    std::string written; // everything the program wrote
    LineSettings line;   // the settings last applied
    int purges = 0;
    int generation = 0; // counts unplugs: a handle from an earlier plug-in is stale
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
