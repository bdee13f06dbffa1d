#pragma once

#include "platform/state_file.h"
#include "settings/settings_record.h"

#include <optional>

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
    // Replaces the file with this record; a file that failed to load is kept beside first.
    void Save(const SettingsRecord& record);

private:
    SettingsRecord record_;
    bool keepFailedFile_ = false;
};

} // namespace velmora::settings
