#pragma once

#include "platform/state_file.h"
#include "settings/settings_record.h"

#include <cstdint>
#include <optional>
#include <string>

namespace velmora::settings {

inline constexpr const char* kSettingsFileName = "CfgTerminal";
// The longest "CfgTerminal" taken for one: the record, then 64 KiB for its trailer to grow in.
// A longer file is damaged.
inline constexpr std::size_t kSettingsFileLongest = longestStateFile(kSettingsRecordSize);

// The settings file "CfgTerminal" in the current directory: its record read at start-up and
// replaced at shutdown. What the record means to the window is the program's wiring
// (app/settings_wiring.h); this class keeps the file's own rules.
class SettingsFile
{
public:
    // Reads the file. Gives the record to apply, or nothing when there is nothing to apply: no
    // file (the blank record is then written, as a first run leaves it) or the blank record of a
    // first run that never reached its shutdown. Throws for a file that fails to load, which is
    // remembered so that Save keeps it as "CfgTerminal.bak" before replacing it.
    std::optional<SettingsRecord> Load();
    // What was read (blank until then): a save starts from it, so that what the window does not
    // show survives.
    const SettingsRecord& record() const { return record_; }
    // Replaces the file with this record; a file that failed to load is kept beside first, as
    // "CfgTerminal.bak". A file another program saved or wrote into since the load (a second
    // Velmora in the same folder) is kept under a name of its own, which is given (empty
    // otherwise).
    std::string Save(const SettingsRecord& record);
    // The newest unsaved macro lists of an earlier run the user has been told of.
    void rememberUnsavedMacrosTold(std::int64_t modifiedNs)
    {
        record_.unsavedMacrosToldNs = modifiedNs;
    }

private:
    SettingsRecord record_;
    bool keepFailedFile_ = false;
    KnownStateFile file_{kSettingsFileName};
};

} // namespace velmora::settings
