#include "tx/send.h"

#include "app/main_window.h"
#include "rx/log_line.h"
#include "tx/checksum.h"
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

DisplayMode Send::displayMode() const
{
    return window_.RBHEX.checked() ? DisplayMode::Hex : DisplayMode::Ascii;
}

void Send::SendPortData(std::string command)
{
    auto& w = window_;
    auto& state = w.state;

    // Only a modal window opened by this very operation lets a second send start here.
    if (state.SendBusy) return;
    BusyGuard busy(state.SendBusy);

    if (!w.portLink.PortIsOpen) {
        w.platform.dialogs.showModal(w.OpenPortError);
        return;
    }
    if (command.empty()) return;

    history.remember(command);
    if (state.ListShowsHistory) ReadOldCmd();

    const DisplayMode mode = displayMode();
    const std::string tail = ConvAddStr(w.AddStrCmd.text(), command, mode);
    const Frame frame = EncodeFrame(command, tail, mode);

    std::optional<LocalTime> stamp;
    if (w.VisTime.checked()) stamp = w.platform.clock.now();
    w.logOutput.output(rx::transmitLine(frame.logText, stamp));

    w.portLink.PortHandle->purge();

    state.TxByteTotal += static_cast<std::uint32_t>(frame.bytes.size());
    w.StaticText3.setCaption(kTxTotalPrefix + std::to_string(state.TxByteTotal) + kRxTotalPrefix +
                             std::to_string(state.RxByteTotal));

    // The frame goes out whole, however long the command and the tail make it. A failed or
    // partial write is not told apart: the counters count the frame as sent.
    w.portLink.PortHandle->write(frame.bytes);

    state.SentPacketCount += 1;
    w.LSend.setCaption(kSentCountPrefix + std::to_string(state.SentPacketCount));
}

void Send::ButtonSendClick()
{
    SendPortData(window_.MainStrCmd.text());
}

void Send::MainStrCmdKeyPress(char& key)
{
    if (key == kEnter) {
        key = 0;
        SendPortData(window_.MainStrCmd.text());
    } else if (key == kEscape) {
        key = 0;
        window_.MainStrCmd.setText("");
    }
}

void Send::ReadOldCmd()
{
    auto& w = window_;
    w.OldCmdList.clearItems();
    w.FastOldCmd.clearItems();
    for (const std::string& command : history.usedEntries()) {
        w.OldCmdList.addItem(command);
        w.FastOldCmd.addItem(command);
    }
}

} // namespace velmora::tx
