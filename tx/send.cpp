#include "tx/send.h"

#include "forms/edit.h"
#include "forms/simple_controls.h"
#include "forms/toggles.h"
#include "log/display_mode.h"
#include "log/log_line.h"
#include "log/log_output.h"
#include "log/status_line.h"
#include "log/traffic_statistics.h"
#include "platform/clock.h"
#include "platform/dialogs.h"
#include "serial/port_link.h"
#include "tx/checksum.h"
#include "tx/command_history.h"
#include "tx/frame_encoding.h"
#include "tx/texts.h"

#include <optional>

namespace velmora::tx {

namespace {

// Clears the busy flag however the send ends, a log file error included, so that one failed
// write to the log never blocks every later send.
class BusyGuard
{
public:
    explicit BusyGuard(bool& busy) : busy_(busy) { busy_ = true; }
    ~BusyGuard() { busy_ = false; }
    BusyGuard(const BusyGuard&) = delete;
    BusyGuard& operator=(const BusyGuard&) = delete;

private:
    bool& busy_;
};

} // namespace

void Send::SendPortData(std::string command)
{
    // Only a modal window opened by this very operation lets a second send start here.
    if (SendBusy_) return;
    BusyGuard busy(SendBusy_);

    if (!with_.link.isOpen()) {
        with_.dialogs.showModal(controls_.OpenPortError);
        return;
    }
    if (command.empty()) return;

    with_.history.remember(command);

    const DisplayMode mode = with_.displayMode.mode();
    const std::string tail = ConvAddStr(controls_.AddStrCmd.text(), command, mode);
    const Frame frame = EncodeFrame(command, tail, mode);

    std::optional<LocalTime> stamp;
    if (controls_.VisTime.checked()) stamp = with_.clock.now();
    with_.log.output(log::transmitLine(frame.logText, stamp));

    with_.link.purge();

    // The frame goes out whole, however long the command and the tail make it; the byte
    // counter counts what left on the line.
    const std::size_t sent = with_.link.write(frame.bytes);
    with_.statistics.countSentBytes(static_cast<std::uint32_t>(sent));
    showFrameOutcome(sent, frame.bytes.size());

    with_.statistics.countSentFrame();
}

void Send::showFrameOutcome(std::size_t sent, std::size_t size)
{
    if (sent == size) {
        with_.status.restore();
    } else {
        with_.status.note(shortFrameNote(sent, size));
    }
}

void Send::ButtonSendClick()
{
    SendPortData(controls_.MainStrCmd.text());
}

void Send::MainStrCmdKeyPress(char& key)
{
    if (key == kEnter) {
        key = 0;
        SendPortData(controls_.MainStrCmd.text());
    } else if (key == kEscape) {
        key = 0;
        controls_.MainStrCmd.setText("");
    }
}

} // namespace velmora::tx
