#pragma once

#include "settings/settings_file.h"

#include <string>

namespace velmora::forms {
class CheckBox;
class ComboBox;
class Edit;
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

namespace velmora::app {

// What "CfgTerminal" means to the window: its record applied to the controls and their owners as
// the last step of start-up, and collected back from them at shutdown.
class SettingsWiring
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

    struct Owners
    {
        settings::SettingsFile& file;
        serial::PortLink& link; // names the port of the last open attempt, holds the line options
        const serial::PortListing& listing; // the box's names for the system's ports
        log::LogAppearance& appearance;     // the log's font size and colours
        rx::ReceivePoll& receive;           // the packet time-out
    };

    SettingsWiring(Controls controls, Owners owners) : controls_(controls), with_(owners) {}

    // Reads the file and applies its record in a fixed order (checking a radio button runs its
    // click action, so later fields win over what those actions set). Throws what the file's
    // Load throws.
    void Load();
    // The font-size display: the loaded size when it is a size the arrows can reach, otherwise
    // the log window's own.
    void ShowFontSize();
    // Replaces the file with the record collected from the window. Gives the name another
    // program's file was kept under first (empty when there was none).
    std::string Save();
    // The record as Save writes it: what was read, with what the window shows now.
    settings::SettingsRecord collect() const;

private:
    void apply(const settings::SettingsRecord& s);

    Controls controls_;
    Owners with_;
};

} // namespace velmora::app
