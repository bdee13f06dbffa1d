#pragma once

#include "forms/timer.h"

#include <cstdint>

namespace velmora::app {
class TForm1;
}

namespace velmora::rx {

// The receive tick: reads what the port has waiting into the receive buffer and completes a
// packet once nothing more has arrived for longer than the time-out, or once the buffer
// holds more than 1500 bytes; a completed packet becomes one log line.
class ReceivePoll
{
public:
    explicit ReceivePoll(app::TForm1& window) : window_(window) {}

    void RxTimerTimer();
    // Moves up to count waiting bytes into the receive buffer.
    void ReadComInBufRx(std::uint32_t count);
    // Renders the receive buffer as one log line and empties it; a non-empty line ends with
    // the after-answer step.
    void ReadBufRxInLog();

    // When the next tick can do something: at once while bytes are waiting, when the packet
    // being collected times out, when the port becomes readable; never while it is closed.
    forms::Timer::Wake nextWake();

    static constexpr std::int32_t kPacketCut = 1500; // more buffered than this completes a packet

private:
    void afterAnswer();
    std::int32_t weekNow();

    app::TForm1& window_;
};

} // namespace velmora::rx
