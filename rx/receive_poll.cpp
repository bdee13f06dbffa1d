#include "rx/receive_poll.h"

#include "forms/simple_controls.h"
#include "forms/toggles.h"
#include "log/display_mode.h"
#include "log/log_line.h"
#include "log/log_output.h"
#include "log/traffic_statistics.h"
#include "platform/clock.h"
#include "rx/receive_line.h"
#include "rx/timeout_steps.h"
#include "rx/week_clock.h"
#include "serial/port_link.h"

#include <algorithm>
#include <span>
#include <string>

namespace velmora::rx {

using namespace std::chrono_literals;

std::int32_t ReceivePoll::weekNow()
{
    return WeekClock(with_.clock.now());
}

void ReceivePoll::RxTimerTimer()
{
    // A tick that starts while an earlier one waits in a message box only clears the flag.
    if (RxBusy_) {
        RxBusy_ = false;
        return;
    }
    RxBusy_ = true;
    if (with_.link.isOpen()) {
        const std::size_t waiting = with_.link.bytesWaiting();
        const std::int32_t now = weekNow();
        if (waiting > 0) {
            ReadComInBufRx(static_cast<std::uint32_t>(waiting));
            with_.statistics.countRead(now);
        }
        if (now < LastRxActivity_) LastRxActivity_ = now; // the clock went back
        if (waiting > 0) LastRxActivity_ = now;
        const std::int32_t idle = now - LastRxActivity_;
        if (idle > RxTimeoutMs_ || RxLen_ > kPacketCut) ReadBufRxInLog();
    }
    // An error above (writing the log file) leaves the flag set: the next tick clears it.
    RxBusy_ = false;
}

void ReceivePoll::ReadComInBufRx(std::uint32_t count)
{
    const auto room =
        static_cast<std::uint32_t>(RxBuffer_.size()) - static_cast<std::uint32_t>(RxLen_);
    const std::uint32_t toRead = std::min(count, room);
    const auto into = std::span(RxBuffer_).subspan(static_cast<std::size_t>(RxLen_), toRead);
    const std::size_t got = with_.link.read(into);
    with_.statistics.countReceivedBytes(static_cast<std::uint32_t>(got));
    if (bytesRead && got > 0) bytesRead(into.first(got));
    RxLen_ += static_cast<std::int32_t>(got);
}

void ReceivePoll::ReadBufRxInLog()
{
    if (RxLen_ == 0) return;

    const std::string prefix =
        controls_.VisTime.checked()
            ? log::timeStampPrefix(with_.clock.now(), log::Direction::Received)
            : "";
    const auto packet = std::span(RxBuffer_).first(static_cast<std::size_t>(RxLen_));
    const log::DisplayMode mode = with_.displayMode.mode();
    const std::string line = ReceiveLine(packet, mode, prefix);
    const forms::LineEncoding encoding = ReceiveLineEncoding(packet, mode);
    RxLen_ = 0; // the bytes are gone from here on, whatever happens to the line
    if (packetReceived) packetReceived(packet);
    if (packetEnded) packetEnded();
    if (line.empty()) return;

    with_.log.output(line, encoding);
    if (afterAnswer) afterAnswer();
}

forms::Timer::Wake ReceivePoll::nextWake()
{
    serial::PortLink& link = with_.link;
    if (!link.isOpen()) return {}; // nothing is polled: stay asleep until the port opens
    const int descriptor = link.descriptor();
    // Only what the port holds already is looked at: asking the driver here would cost a
    // system call on every pass of the event loop. Bytes still in the driver make the
    // descriptor readable, which wakes the tick.
    if (RxBusy_ || link.bytesHeld() > 0) return {descriptor, 0ms};
    if (RxLen_ == 0) return {descriptor, std::nullopt};

    const std::int32_t now = weekNow();
    if (now < LastRxActivity_) return {descriptor, 0ms};
    // The packet completes on the first tick with more than the time-out of quiet.
    const std::int64_t due = std::int64_t{LastRxActivity_} + RxTimeoutMs_ + 1 - now;
    return {descriptor, std::chrono::milliseconds(std::max<std::int64_t>(due, 0))};
}

void ReceivePoll::TimeOutRxClick(bool up)
{
    RxTimeoutMs_ = rxTimeoutAfterArrow(RxTimeoutMs_, up);
    controls_.TimeOutAns.setCaption("TimeRX: " + std::to_string(RxTimeoutMs_));
    controls_.TimeOutAns.setColor(RxTimeoutMs_ != 0 ? forms::colors::kYellow
                                                    : controls_.Form1.color());
}

void ReceivePoll::showRxTimeout()
{
    controls_.TimeOutAns.setCaption("TimeRX: " + std::to_string(RxTimeoutMs_));
    if (RxTimeoutMs_ > 0) controls_.TimeOutAns.setColor(forms::colors::kYellow);
}

} // namespace velmora::rx
