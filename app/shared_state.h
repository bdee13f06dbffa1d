#pragma once

#include <array>
#include <cstdint>
#include <string>

namespace velmora::app {

// The state every part of the main window shares, with the values the process starts with.
// It lives in the main window for the whole run and is read and written on the one
// user-interface thread.
struct SharedState
{
    std::int32_t LastPeriodSendMs = 0; // ms since midnight when the period timer last sent
    std::int32_t LastRxActivity = 0;   // week-clock ms when bytes were last seen waiting
    std::int32_t LogFontSize = 0;      // font size of both log windows
    std::int32_t RxTimeoutMs = 0;      // packet-separation time-out
    bool ListShowsHistory = false;     // the sent-commands list is shown
    bool CommandFileMode = false;      // a command file is loaded and listed
    std::int32_t SentPacketCount = 0;
    std::int32_t ReadPacketCount = 0;
    std::int32_t MinPacketGap = 2147483647; // shortest gap between packets, ms
    std::int32_t MaxPacketGap = 0;          // longest gap between packets, ms
    std::int32_t PrevReadTime = 0;          // week-clock ms of the last two reads that found bytes
    std::int32_t LastReadTime = 0;
    std::string CurrentMacroCommand; // command last picked from a macro button or list
    bool StartupScan = false;        // silences the no-ports messages during start-up
    std::uint32_t RxByteTotal = 0;
    std::uint32_t TxByteTotal = 0;
    std::int32_t CommandIndex = 0; // next command-file line to send
    bool AllSentNotice = false;    // governs the end-of-file message
    bool LogFileCreated = false;   // this run's log file is open
    bool LogFileActive = false;    // log lines are being written to it
    std::string LogFileName;
    bool SendBusy = false; // a send is in progress
    bool RxBusy = false;   // a receive poll is in progress
    std::array<std::uint8_t, 2048> RxBuffer{};
    std::int32_t RxLen = 0;
    std::int32_t CurrentListIndex = 1; // macro list shown on the panel, 1..100
    std::int32_t EditedMacroIndex = 0; // macro last edited, 1..48
    bool EditorMode = false;           // the macro panel shows edit boxes
};

} // namespace velmora::app
