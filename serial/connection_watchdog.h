#pragma once

#include "forms/timer.h"

#include <chrono>
#include <cstdint>
#include <functional>
#include <optional>

namespace velmora::forms {
class CheckBox;
class ComboBox;
} // namespace velmora::forms

namespace velmora::serial {

class PortLink;

// Once a second, checks that the port the user connected still works, and at once when a read
// has found its device gone. A lost port turns the port box red; with "AutoConnect" ticked the
// watchdog reopens it instead, yellow while it cannot, lime once it can, and after a
// reconnection sends on connection when "Отправить при соединении" is checked. A working port's
// tick also counts what has left since of a frame that stopped on a held line.
class ConnectionWatchdog
{
public:
    struct Controls
    {
        forms::Timer& CheckConnect; // its interval also times the pause after a reconnection
        forms::ComboBox& ComPort;   // its colour tells the link's state
        const forms::CheckBox& AutoConnect;
        const forms::CheckBox& SendAsReconn;
    };

    ConnectionWatchdog(Controls controls, PortLink& link) : controls_(controls), link_(link) {}

    void CheckConnectTimer();

    // When the next tick can do something: at once when a read found the port's device gone
    // (after the pause, during one); every interval while the user is connected, a
    // reconnection is pausing, or the box's colour is still to be put right; never while
    // nobody is connected and "AutoConnect" is off.
    forms::Timer::Wake nextWake() const;

    // Send on connection, after the pause that follows a reconnection.
    std::function<void()> CheckSendDataAftConnect;
    // Runs as the pause ends, before the send on connection; told whether that send follows.
    std::function<void(bool sendsOnConnection)> reconnectPauseEnding;

    // A device that has just come back is given time to start: nothing is sent to it until
    // the pause ends, though the window, and what the device says, go on meanwhile.
    bool reconnectPausing() const { return pausedAfterOpen_.has_value(); }

    // The pause between a reconnection and the send on connection, which gives a device that
    // has just come back time to start. The window stays responsive meanwhile.
    static constexpr std::chrono::milliseconds kReconnectPause{2000};
    static constexpr std::chrono::milliseconds kTick{1000};

private:
    // The port is open, no read found it gone, and it takes its line settings again.
    bool portWorks();
    void reconnected();
    // The pause is over: the send on connection goes to the reopened port if it still works
    // and the user has not disconnected or reconnected meanwhile.
    void endReconnectPause();

    Controls controls_;
    PortLink& link_;
    // While a reconnection pauses: the open it follows.
    std::optional<std::uint64_t> pausedAfterOpen_;
};

} // namespace velmora::serial
