// The period timer: asks every millisecond, sends once a period has passed on the day clock.
#include "sending/day_clock.h"
#include "sending/sending_modes.h"

#include "forms/edit.h"
#include "forms/list_box.h"
#include "forms/toggles.h"
#include "platform/clock.h"
#include "platform/dialogs.h"
#include "sending/texts.h"
#include "serial/port_link.h"
#include "tx/send.h"

#include <algorithm>

namespace velmora::sending {

void SendingModes::TimerPeriodTimer()
{
    AllSentNotice_ = true;
    if (!controls_.RBPeriod.checked()) return;
    const std::int32_t now = DayClock(with_.clock.now());
    const std::optional<std::int32_t> period = readPeriod(controls_.PeriodTX.text());
    if (!period) return; // an empty field stops periodic sending without a message

    // A send needs more than the period since the last one. Ticks while the port is closed, or
    // while a reconnection pauses, send nothing and leave the last send time as it was, so the
    // sends resume at once.
    if (!(*period < msSince(LastPeriodSendMs_, now) && with_.link.isOpen()) || pausing()) return;
    // A frame still leaving holds the next one back: it goes out as soon as the line is free.
    if (with_.send.SendBusy()) return;
    LastPeriodSendMs_ = now;

    if (!CommandFileMode()) {
        with_.send.SendPortData(controls_.MainStrCmd.text());
        return;
    }
    if (CommandIndex_ < commandCount()) {
        sendNextCommand();
    } else if (controls_.CiklSend.checked()) {
        CommandIndex_ = 0; // line 0 goes out one period later
    } else {
        controls_.TimerPeriod.setEnabled(false);
        CommandIndex_ = 0;
        AllSentNotice_ = false;
        with_.dialogs.message(kAllCommandsSent);
    }
}

forms::Timer::Wake SendingModes::periodWake()
{
    if (!controls_.RBPeriod.checked() || !with_.link.isOpen() || pausing()) return {};
    // Nothing is sent while a frame is leaving; the loop asks again once it has left.
    if (with_.send.SendBusy()) return {};
    const std::optional<std::int32_t> period = readPeriod(controls_.PeriodTX.text());
    if (!period) return {};
    const std::int32_t now = DayClock(with_.clock.now());
    const std::int64_t due = std::int64_t{*period} + 1 - msSince(LastPeriodSendMs_, now);
    return {-1, std::chrono::milliseconds(std::max<std::int64_t>(due, 0))};
}

} // namespace velmora::sending
