#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>

namespace velmora {

// A file that no one else sees, for bytes that do not fit in memory: it has no name in any folder
// and vanishes with its descriptor, however the process ends. It lies in $TMPDIR (or /tmp).
// Every call is checked; a failure raises the runtime's file error ("Disk full").
class ScratchFile
{
public:
    virtual ~ScratchFile() = default;

    // Adds the bytes at the end.
    virtual void append(std::span<const std::uint8_t> bytes) = 0;
    // Appends the bytes at offset..offset+count to `into`.
    virtual void read(std::uint64_t offset, std::size_t count, std::string& into) = 0;
    // Empties the file, giving its space back.
    virtual void clear() = 0;
    virtual std::uint64_t size() const = 0;
};

std::unique_ptr<ScratchFile> makeScratchFile();

} // namespace velmora
