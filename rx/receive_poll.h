#pragma once

#include "forms/timer.h"

#include <array>
#include <cstdint>
#include <functional>
#include <span>

namespace velmora {
class Clock;
}

namespace velmora::forms {
class CheckBox;
class Control;
class Label;
class RadioButton;
} // namespace velmora::forms

namespace velmora::log {
class DisplayModeChoice;
class LogOutput;
class TrafficStatistics;
} // namespace velmora::log

namespace velmora::serial {
class PortLink;
}

namespace velmora::rx {

// The receive tick: reads what the port has waiting into the receive buffer and completes a
// packet once nothing more has arrived for longer than the time-out, or once the buffer
// holds more than 1500 bytes; a completed packet becomes one log line.
class ReceivePoll
{
public:
    struct Controls
    {
        const forms::CheckBox& VisTime;
        forms::Label& TimeOutAns;    // shows the time-out
        const forms::Control& Form1; // its background shows a time-out of 0
    };

    struct Collaborators
    {
        serial::PortLink& link;
        const log::DisplayModeChoice& displayMode;
        log::LogOutput& log;
        log::TrafficStatistics& statistics;
        Clock& clock;
    };

    ReceivePoll(Controls controls, Collaborators collaborators)
        : controls_(controls), with_(collaborators)
    {
    }

    void RxTimerTimer();
    // Moves up to count waiting bytes into the receive buffer.
    void ReadComInBufRx(std::uint32_t count);
    // Renders the receive buffer as one log line and empties it; a non-empty line ends with
    // the after-answer step.
    void ReadBufRxInLog();

    // The port closed: the bytes it sent that are not yet shown go with it, so the next port
    // (or the same one reopened) starts on a packet of its own.
    void portClosed() { RxLen_ = 0; }

    // When the next tick can do something: at once while bytes are waiting, when the packet
    // being collected times out, when the port becomes readable; never while it is closed.
    forms::Timer::Wake nextWake();

    // The after-answer step: runs after every packet that gave a non-empty log line, whether
    // or not the filter showed it. The sending modes decide what, if anything, goes next.
    std::function<void()> afterAnswer;

    // Each completed packet's bytes as they came, before the log shows them; empty while no one
    // needs them (the plot window is closed), when it costs one test per packet.
    std::function<void(std::span<const std::uint8_t>)> packetReceived;

    // Every byte read from the port, in order, as it is read, and the end of each packet once the
    // time-out has cut it: the window's byte-exact capture writes them to its file, a scripted
    // run keeps them all until its calls take them.
    std::function<void(std::span<const std::uint8_t> bytes)> bytesRead;
    std::function<void()> packetEnded;

    static constexpr std::int32_t kPacketCut = 1500; // more buffered than this completes a packet

    // Received bytes not yet rendered: a packet being collected.
    std::int32_t RxLen() const { return RxLen_; }

    // --- the packet time-out ---
    // The arrows beside "TimeRX" step it; the display turns yellow unless it is 0.
    void TimeOutRxClick(bool up);
    std::int32_t RxTimeoutMs() const { return RxTimeoutMs_; }
    // Takes a stored time-out; showRxTimeout() then shows it.
    void setRxTimeoutMs(std::int32_t timeoutMs) { RxTimeoutMs_ = timeoutMs; }
    // "TimeRX: " and the time-out, yellow when it is above 0 (otherwise the colour stays).
    void showRxTimeout();

private:
    std::int32_t weekNow();

    Controls controls_;
    Collaborators with_;
    std::array<std::uint8_t, 2048> RxBuffer_{}; // received bytes not yet rendered
    std::int32_t RxLen_ = 0;
    bool RxBusy_ = false;             // a receive tick is in progress
    std::int32_t LastRxActivity_ = 0; // week-clock ms when bytes were last seen waiting
    std::int32_t RxTimeoutMs_ = 0;    // packet-separation time-out
};

} // namespace velmora::rx
