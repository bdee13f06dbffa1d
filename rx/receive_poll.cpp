#include "rx/receive_poll.h"

#include "app/main_window.h"
#include "rx/log_line.h"
#include "rx/receive_line.h"
#include "rx/texts.h"
#include "rx/week_clock.h"

#include <algorithm>
#include <span>

namespace velmora::rx {

using namespace std::chrono_literals;

std::int32_t ReceivePoll::weekNow()
{
    return WeekClock(window_.platform.clock.now());
}

void ReceivePoll::RxTimerTimer()
{
    auto& s = window_.state;
    auto& link = window_.portLink;

    // A tick that starts while an earlier one waits in a message box only clears the flag.
    if (s.RxBusy) {
        s.RxBusy = false;
        return;
    }
    s.RxBusy = true;
    if (link.PortIsOpen) {
        const std::size_t waiting = link.PortHandle->bytesWaiting();
        const std::int32_t now = weekNow();
        if (waiting > 0) {
            ReadComInBufRx(static_cast<std::uint32_t>(waiting));
            window_.statistics.countRead(now);
        }
        if (now < s.LastRxActivity) s.LastRxActivity = now; // the clock went back
        if (waiting > 0) s.LastRxActivity = now;
        const std::int32_t idle = now - s.LastRxActivity;
        if (idle > s.RxTimeoutMs || s.RxLen > kPacketCut) ReadBufRxInLog();
    }
    // An error above (writing the log file) leaves the flag set: the next tick clears it.
    s.RxBusy = false;
}

void ReceivePoll::ReadComInBufRx(std::uint32_t count)
{
    auto& s = window_.state;
    const auto room =
        static_cast<std::uint32_t>(s.RxBuffer.size()) - static_cast<std::uint32_t>(s.RxLen);
    const std::uint32_t toRead = std::min(count, room);
    const std::size_t got = window_.portLink.PortHandle->read(
        std::span(s.RxBuffer).subspan(static_cast<std::size_t>(s.RxLen), toRead));
    s.RxByteTotal += static_cast<std::uint32_t>(got);
    window_.StaticText3.setCaption("TX: " + std::to_string(s.TxByteTotal) +
                                   " RX: " + std::to_string(s.RxByteTotal));
    s.RxLen += static_cast<std::int32_t>(got);
}

void ReceivePoll::ReadBufRxInLog()
{
    auto& w = window_;
    auto& s = w.state;
    if (s.RxLen == 0) return;

    const std::string prefix =
        w.VisTime.checked() ? timeStampPrefix(w.platform.clock.now(), Direction::Received) : "";
    const std::string line =
        ReceiveLine(std::span(s.RxBuffer).first(static_cast<std::size_t>(s.RxLen)),
                    w.send.displayMode(), prefix);
    s.RxLen = 0; // the bytes are gone from here on, whatever happens to the line
    if (line.empty()) return;

    w.logOutput.output(line);
    afterAnswer();
}

void ReceivePoll::afterAnswer()
{
    auto& w = window_;
    auto& s = w.state;
    // An answer is acted on only when nothing more is waiting.
    const std::size_t waiting = w.portLink.PortIsOpen ? w.portLink.PortHandle->bytesWaiting() : 0;
    if (!w.RBAfterAns.checked() || waiting != 0) return;

    if (!s.CommandFileMode) {
        w.send.SendPortData(w.MainStrCmd.text());
        return;
    }
    const auto lines = static_cast<std::int32_t>(w.OldCmdList.items().size());
    bool mayRepeat = true;
    if (s.CommandIndex == lines) {
        if (!w.CiklSend.checked()) {
            mayRepeat = false;
            if (!s.AllSentNotice) w.platform.dialogs.message(kAllCommandsSent);
        }
        s.CommandIndex = 0;
    }
    if (mayRepeat && s.CommandIndex < lines) {
        const std::string command = w.OldCmdList.items()[static_cast<std::size_t>(s.CommandIndex)];
        w.send.SendPortData(command);
        ++s.CommandIndex;
    }
}

forms::Timer::Wake ReceivePoll::nextWake()
{
    auto& s = window_.state;
    auto& link = window_.portLink;
    if (!link.PortIsOpen) return {}; // nothing is polled: stay asleep until the port opens
    const int descriptor = link.PortHandle->descriptor();
    if (s.RxBusy || link.PortHandle->bytesWaiting() > 0) return {descriptor, 0ms};
    if (s.RxLen == 0) return {descriptor, std::nullopt};

    const std::int32_t now = weekNow();
    if (now < s.LastRxActivity) return {descriptor, 0ms};
    // The packet completes on the first tick with more than RxTimeoutMs of quiet.
    const std::int64_t due = std::int64_t{s.LastRxActivity} + s.RxTimeoutMs + 1 - now;
    return {descriptor, std::chrono::milliseconds(std::max<std::int64_t>(due, 0))};
}

} // namespace velmora::rx
