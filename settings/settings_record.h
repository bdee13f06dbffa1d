#pragma once

#include "forms/color.h"
#include "platform/serial_port.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace velmora::settings {

// The one record of "CfgTerminal": what the user chose, kept between runs. Fields in the order
// they lie in the file.
struct SettingsRecord
{
    std::string lastPort;               // the port of the last open attempt, as the user named it
    std::uint8_t baudRateIndex = 0;     // entry index of BaudRate, 255 with none selected
    std::uint8_t dataBitsIndex = 0;     // ComBits
    std::uint8_t stopBitsIndex = 0;     // ComStopBits
    bool autoConnect = false;           // AutoConnect
    std::int32_t rxTimeoutMs = 0;       // RxTimeoutMs
    std::string logFilter;              // FiltrLog, at most 250 characters
    std::int32_t logFontSize = 0;       // LogFontSize
    forms::Color background = 0;        // of the command line and the five fields like it
    forms::Color textColor = 0;         // their text
    bool timeStamps = false;            // VisTime
    std::uint8_t displayMode = 0;       // 1 ASCII, 2 HEX
    std::uint8_t sendMode = 0;          // 1 Manual, 2 OnSelect, 3 AfterAnswer, 4 Period
    std::int32_t periodMs = 0;          // PeriodTX
    bool sendOnConnection = false;      // SendAsReconn
    std::string commandLine;            // MainStrCmd, at most 250 characters
    std::string tail;                   // AddStrCmd, at most 250 characters
    bool macroButtonsShowNames = false; // RBName

    // Kept after the record, where only this program looks (settings_record.cpp):
    std::string typedBaudRate; // BaudRate's text when it selects no entry (a rate typed there)
    LineOptions lineOptions;   // parity, flow control, DTR and RTS
    // The modification time (nanoseconds) of the newest "CmdConfig.unsaved" the user was told
    // of at a start-up, so that each is told once.
    std::int64_t unsavedMacrosToldNs = 0;

    bool operator==(const SettingsRecord&) const = default;
};

inline constexpr std::size_t kSettingsRecordSize = 788;
inline constexpr std::size_t kSettingsTextCapacity = 250;

// The file's bytes: the 788-byte record, followed by the trailer's sections that hold anything
// (see settings_record.cpp for the layout).
std::string encodeSettings(const SettingsRecord& record);

// Reads the record from the start of a file's bytes, and what the trailer after it holds; a
// trailer that is cut short or unknown is ignored from there on. Throws ReadBeyondEndOfFile for
// fewer than 788 bytes. Nothing else is checked: a text whose length byte claims more than its
// field holds is cut to the field.
SettingsRecord decodeSettings(std::string_view bytes);

} // namespace velmora::settings
