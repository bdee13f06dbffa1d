#include "serial/connection_watchdog.h"

#include "forms/color.h"
#include "forms/combo_box.h"
#include "forms/toggles.h"
#include "serial/port_link.h"

namespace velmora::serial {

void ConnectionWatchdog::CheckConnectTimer()
{
    if (pausedAfterOpen_) endReconnectPause();

    auto& w = controls_;
    const bool alive = portWorks();
    const bool autoConnect = w.AutoConnect.checked();
    // What left since of a frame that stopped on a held line counts, once a second.
    if (alive) link_.countLeftOutput();

    if (!autoConnect && !alive && link_.isOpen()) w.ComPort.setColor(forms::colors::kRed);
    if (link_.ConnectState() == 1 && !link_.isOpen() && !autoConnect)
        w.ComPort.setColor(forms::colors::kRed);
    if (!alive) link_.ClosePort();

    if (autoConnect) {
        if (link_.ConnectState() == 1 && !alive) {
            if (link_.OpenPort()) {
                w.ComPort.setColor(forms::colors::kLime);
                reconnected();
            } else {
                w.ComPort.setColor(forms::colors::kYellow);
            }
        }
        if (link_.ConnectState() == 0) w.ComPort.setColor(forms::colors::kWindow);
    }
}

void ConnectionWatchdog::reconnected()
{
    // The next tick ends the pause; until then the window keeps working (bytes the device
    // sends meanwhile are shown as they come).
    pausedAfterOpen_ = link_.openCount();
    controls_.CheckConnect.setInterval(kReconnectPause);
}

void ConnectionWatchdog::endReconnectPause()
{
    const bool sameConnection =
        link_.ConnectState() == 1 && link_.isOpen() && link_.openCount() == *pausedAfterOpen_;
    // A port that vanished again during the pause gets nothing: the send would only be
    // logged and counted as if it had gone out.
    const bool sendsOnConnection = sameConnection && controls_.SendAsReconn.checked() &&
                                   portWorks() && CheckSendDataAftConnect;
    // Still pausing while those who send are told: what they do now belongs to the pause.
    if (reconnectPauseEnding) reconnectPauseEnding(sendsOnConnection);
    pausedAfterOpen_.reset();
    controls_.CheckConnect.setInterval(kTick);

    if (sendsOnConnection) CheckSendDataAftConnect();
}

bool ConnectionWatchdog::portWorks()
{
    // A working port takes its line settings again; a vanished, closed or never opened one
    // does not (on Linux a hung-up descriptor fails at once). One whose read failed is not
    // asked: the driver has already told.
    return !link_.lost() && link_.probe();
}

forms::Timer::Wake ConnectionWatchdog::nextWake() const
{
    // A read that found the device gone is taken at once, not at the next second; the pause
    // after a reconnection still runs its course, so a device that fails every read is not
    // reopened over and over.
    if (link_.lost() && !pausedAfterOpen_) return {-1, std::chrono::milliseconds(0)};
    const auto& w = controls_;
    const bool work = pausedAfterOpen_.has_value() || link_.ConnectState() == 1 ||
                      (w.AutoConnect.checked() && w.ComPort.color() != forms::colors::kWindow);
    if (!work) return {};
    return {-1, w.CheckConnect.interval()};
}

} // namespace velmora::serial
