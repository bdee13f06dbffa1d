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
#include "tx/outgoing_text.h"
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

// A frame that takes longer than this shows its progress in the status line.
constexpr std::chrono::milliseconds kProgressAfter = std::chrono::seconds(1);

} // namespace

bool Send::SendBusy() const
{
    return SendBusy_ || with_.link.writing();
}

void Send::SendPortData(std::string command)
{
    // Sends never overlap: none starts while a frame is still leaving, nor from a modal window
    // this very operation opened.
    if (SendBusy()) return;
    BusyGuard busy(SendBusy_);

    if (!with_.link.isOpen()) {
        with_.dialogs.showModal(controls_.OpenPortError);
        return;
    }
    if (command.empty()) return;

    // What the line's encoding cannot carry is refused, never dropped: the field keeps it.
    const TextEncoding encoding = with_.link.lineOptions().textEncoding;
    OutgoingText out =
        frameFor(command, controls_.AddStrCmd.text(), with_.displayMode.mode(), encoding);
    if (!out.missing.empty()) {
        with_.dialogs.message(text::fill(
            encoding == TextEncoding::Utf8 ? kNotUtf8 : kNotInWindows1251, {out.missing}));
        return;
    }
    Frame& frame = out.frame;

    with_.history.remember(command);

    std::optional<LocalTime> stamp;
    if (controls_.VisTime.checked()) stamp = with_.clock.now();
    with_.log.output(log::transmitLine(frame.logText, stamp),
                     out.logInUtf8 ? forms::LineEncoding::Utf8 : forms::LineEncoding::Windows1251);

    // Our previous frame has left (sends never overlap): the purge cuts none of ours.
    with_.link.purge();

    // The frame goes out whole, however long the command and the tail make it, as the port
    // takes it; the byte counter counts what left on the line.
    leavingSince_ = with_.clock.monotonic();
    if (frameStarting) frameStarting(frame.bytes);
    with_.link.startWrite(std::move(frame.bytes),
                          [this](const serial::PortLink::FrameEnd& end) { frameEnded(end); });
    if (with_.link.writing()) controls_.TxTimer.setEnabled(true);
}

void Send::TxTimerTimer()
{
    with_.link.writeMore();
    if (!with_.link.writing()) return;
    if (with_.clock.monotonic() - leavingSince_ >= kProgressAfter)
        with_.status.note(frameProgressNote(with_.link.frameSent(), with_.link.frameSize()));
}

forms::Timer::Wake Send::TxTimerWake()
{
    forms::Timer::Wake wake = with_.link.writeWake();
    // The progress is first shown a second after the frame started.
    const auto progressIn = leavingSince_ + kProgressAfter - with_.clock.monotonic();
    if (wake.after && progressIn > std::chrono::milliseconds(0))
        wake.after = std::min(*wake.after, progressIn);
    return wake;
}

void Send::frameEnded(const serial::PortLink::FrameEnd& end)
{
    controls_.TxTimer.setEnabled(false);
    // Its bytes were counted as they left (the link's outputLeft), the last of them just now.
    with_.statistics.countSentFrame();
    showFrameOutcome(end);
    // A note in the program's words under the frame's line, shown in the user's language.
    if (end.sent != end.size)
        with_.log.output(cutFrameLogLine(end.sent, end.size), forms::LineEncoding::ProgramWords);
}

void Send::showFrameOutcome(const serial::PortLink::FrameEnd& end)
{
    using How = serial::PortLink::FrameEnd::How;
    if (end.sent == end.size) {
        with_.status.restore();
    } else if (end.how == How::Closed) {
        with_.status.note(stoppedFrameNote(end.sent, end.size));
    } else {
        with_.status.note(shortFrameNote(end.sent, end.size));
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
