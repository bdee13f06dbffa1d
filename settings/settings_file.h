#pragma once

#include "platform/state_file.h"
#include "settings/settings_record.h"

#include <array>

namespace velmora::forms {
class CheckBox;
class ComboBox;
class Control;
class Edit;
class Label;
class RadioButton;
} // namespace velmora::forms

namespace velmora::log {
class LogAppearance;
}

namespace velmora::rx {
class ReceivePoll;
}

namespace velmora::serial {
class PortLink;
class PortListing;
} // namespace velmora::serial

namespace velmora::settings {

inline constexpr const char* kSettingsFileName = "CfgTerminal";
// The longest "CfgTerminal" taken for one: the record, then 64 KiB for its trailer to grow in.
// A longer file is damaged.
inline constexpr std::size_t kSettingsFileLongest = longestStateFile(kSettingsRecordSize);

// The settings file "CfgTerminal" in the current directory: read and applied to the controls as
// the last step of start-up, collected from them and written at shutdown.
class SettingsFile
{
public:
    struct Controls
    {
        forms::ComboBox& ComPort;
        forms::ComboBox& BaudRate;
        forms::ComboBox& ComBits;
        forms::ComboBox& ComStopBits;
        forms::CheckBox& AutoConnect;
        forms::Edit& FiltrLog;
        forms::CheckBox& VisTime;
        forms::RadioButton& RBASCII;
        forms::RadioButton& RBHEX;
        forms::RadioButton& RBManual;
        forms::RadioButton& RBSel;
        forms::RadioButton& RBAfterAns;
        forms::RadioButton& RBPeriod;
        forms::RadioButton& RBName;
        forms::RadioButton& RbData;
        forms::Edit& PeriodTX;
        forms::CheckBox& SendAsReconn;
        forms::Edit& MainStrCmd;
        forms::Edit& AddStrCmd;
    };

    struct Collaborators
    {
        serial::PortLink& link; // names the port of the last open attempt, holds the line options
        const serial::PortListing& listing; // the box's names for the system's ports
        log::LogAppearance& appearance;     // the log's font size and colours
        rx::ReceivePoll& receive;           // holds RxTimeoutMs
    };

    SettingsFile(Controls controls, Collaborators collaborators)
        : controls_(controls), with_(collaborators)
    {
    }

    // Reads the file and applies it to the controls in a fixed order (checking a radio button
    // runs its click action, so later fields win over what those actions set), or creates the
    // file from the blank record when there is none. A file that fails to load is remembered, so
    // that Save keeps it as "CfgTerminal.bak" before replacing it.
    void Load();
    // The font-size display: the loaded size when it is a size the arrows can reach, otherwise
    // the log window's own.
    void ShowFontSize();
    // Collects the record from the controls and replaces the file with it.
    void Save();
    // Collects the record from the controls into Settings, as Save writes it.
    void collect();

    SettingsRecord Settings; // blank until loaded; then the file's record

private:
    void apply();

    Controls controls_;
    Collaborators with_;
    bool keepFailedFile_ = false;
};

} // namespace velmora::settings
