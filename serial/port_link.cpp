#include "serial/port_link.h"

#include "forms/combo_box.h"
#include "forms/simple_controls.h"
#include "forms/toggles.h"
#include "platform/clock.h"
#include "platform/dialogs.h"
#include "serial/open_failure_message.h"
#include "serial/port_listing.h"
#include "serial/texts.h"
#include "text/integer.h"

#include <algorithm>

namespace velmora::serial {

using namespace std::chrono_literals;

namespace {

// Enables the button again however its click ends, a conversion error included.
class ReenableOnExit
{
public:
    explicit ReenableOnExit(forms::Control& button) : button_(button) { button_.setEnabled(false); }
    ~ReenableOnExit() { button_.setEnabled(true); }
    ReenableOnExit(const ReenableOnExit&) = delete;
    ReenableOnExit& operator=(const ReenableOnExit&) = delete;

private:
    forms::Control& button_;
};

// The number in a line-setting box: the selected entry, or what the user typed there. Text that
// is no number ends the connect with the runtime's conversion message, quoting it; a number no
// port can run at (zero, negative, far too large) is 0, which every port refuses.
std::uint32_t numberIn(const forms::ComboBox& box)
{
    const std::string text = box.itemIndex() >= 0 ? box.selectedItem() : box.text();
    const std::int32_t number = text::toInteger(text);
    return number > 0 ? static_cast<std::uint32_t>(number) : 0;
}

} // namespace

bool PortLink::probe()
{
    return PortHandle != nullptr && PortHandle->applyLine(PortDcb);
}

bool PortLink::OpenPort()
{
    auto& w = controls_;

    // A listed port opens by its full path. A port the system does not list (a virtual pair,
    // a device typed by path) is taken from the box's text when no entry is selected. While
    // the user is connected this is the watchdog reopening a lost port: the device the user
    // connected, wherever it answers now.
    const bool reopening = ConnectState() == 1;
    const std::string boxText =
        w.ComPort.itemIndex() >= 0 ? w.ComPort.selectedItem() : w.ComPort.text();
    PortName = reopening ? whereConnectedDeviceIs() : listing_.devicePathFor(boxText);

    // A rate typed into the box is used as it stands; the driver says whether it can run at it.
    PortBaudRate = numberIn(w.BaudRate);
    const std::uint32_t dataBits = numberIn(w.ComBits);
    PortDataBits = dataBits <= 8 ? static_cast<std::uint8_t>(dataBits) : 0;
    if (w.ComStopBits.itemIndex() >= 0)
        PortStopBits = static_cast<std::uint8_t>(w.ComStopBits.itemIndex());

    if (PortName.empty() && !reopening) dialogs_.message(kChoosePort);
    if (!PortName.empty()) lastNamedPort_ = PortName;

    // A handle that still works as a port is released before the new open. A frame still
    // leaving on it ends here: cut by the close, or gone with the device.
    if (probe()) release();
    endFrame(FrameEnd::How::Failed);
    heldAfterFrame_ = 0;

    clock_.sleep(5ms);

    OpenResult opened = PortName.empty() ? OpenResult{} : serial_.open(PortName);
    PortHandle = std::move(opened.port);
    if (PortHandle == nullptr) {
        openFailure_ = opened.failure;
        return false;
    }

    PortDcb.baudRate = PortBaudRate;
    PortDcb.dataBits = PortDataBits;
    PortDcb.parity = options_.parity;
    PortDcb.stopBits = PortStopBits;
    PortDcb.flowControl = options_.flowControl;
    PortIsOpen = true;

    if (!PortHandle->applyLine(PortDcb)) {
        PortIsOpen = false;
        PortHandle->close(); // refused settings must not keep the device busy
        openFailure_ = {.reason = OpenFailure::Reason::SettingsRefused, .deviceGroup = {}};
        return false;
    }
    holdModemLines();
    ++openCount_;
    return true;
}

bool PortLink::holdModemLines()
{
    bool held = PortHandle->setModemLine(ModemLine::Dtr, options_.dtr == LineHold::Active);
    // With RTS/CTS flow control the driver drives RTS itself.
    if (PortDcb.flowControl != FlowControl::RtsCts)
        held = PortHandle->setModemLine(ModemLine::Rts, options_.rts == LineHold::Active) && held;
    return held;
}

std::optional<ModemInputs> PortLink::modemInputs()
{
    if (!PortIsOpen || !PortHandle) return std::nullopt;
    return PortHandle->modemInputs();
}

bool PortLink::setLineOptions(const LineOptions& options)
{
    options_ = options;
    const bool held = !PortIsOpen || holdModemLines();
    showLineInHint();
    return held;
}

void PortLink::showLineInHint()
{
    const auto& w = controls_;
    // The whole path first: a long one typed into the narrow box shows only its end there.
    const std::string path =
        w.ComPort.text().empty() ? std::string() : listing_.devicePathFor(w.ComPort.text());
    w.ComPort.setHint((path.empty() ? std::string() : path + "\n") + kPortHintPrefix +
                      lineSummary(w.ComBits.text(), w.ComStopBits.text(), options_) +
                      kPortHintHowToChange);
}

PortLink::LineAction PortLink::pulse(ModemLine line)
{
    if (!PortIsOpen) return LineAction::NotOpen;
    const LineHold hold = line == ModemLine::Dtr ? options_.dtr : options_.rts;
    if (!PortHandle->setModemLine(line, hold != LineHold::Active)) return LineAction::Refused;
    clock_.sleep(kPulseLength);
    PortHandle->setModemLine(line, hold == LineHold::Active);
    return LineAction::Done;
}

PortLink::LineAction PortLink::sendBreak(std::chrono::milliseconds length)
{
    if (!PortIsOpen) return LineAction::NotOpen;
    if (!PortHandle->setBreak(true)) return LineAction::Refused;
    clock_.sleep(length);
    PortHandle->setBreak(false);
    return LineAction::Done;
}

std::string PortLink::whereConnectedDeviceIs()
{
    // A device without an identity is known by its name alone (an on-board UART, a
    // pseudo-terminal). One with an identity is never looked for by its old name: another
    // adapter may answer there now.
    if (!connectedIdentity_.known()) return connectedPath_;
    const std::optional<PortInfo> now = ports_.locate(connectedIdentity_);
    if (!now) return {};
    if (now->openPath() != connectedPath_) {
        connectedPath_ = now->openPath();
        listing_.showPort(*now);
    }
    return connectedPath_;
}

std::size_t PortLink::bytesWaiting()
{
    return PortHandle->bytesWaiting();
}

std::size_t PortLink::read(std::span<std::uint8_t> into)
{
    return PortHandle->read(into);
}

std::size_t PortLink::bytesHeld() const
{
    return PortIsOpen ? PortHandle->bytesHeld() : 0;
}

void PortLink::descriptorReadable()
{
    if (PortIsOpen) PortHandle->descriptorReadable();
}

bool PortLink::lost() const
{
    return PortIsOpen && PortHandle->lost();
}

void PortLink::startWrite(std::vector<std::uint8_t> frame,
                          std::function<void(const FrameEnd&)> ended)
{
    if (outgoing_ || !PortIsOpen) return;
    outgoing_.emplace(std::move(frame), clock_.monotonic());
    frameEnded_ = std::move(ended);
    frameCounted_ = 0;
    writeMore();
}

void PortLink::writeMore()
{
    if (!outgoing_) return;
    switch (outgoing_->step(*PortHandle, PortDcb, clock_.monotonic())) {
    case OutgoingFrame::State::Leaving:
        return countFrameProgress();
    case OutgoingFrame::State::Left:
        return endFrame(FrameEnd::How::Left);
    case OutgoingFrame::State::Stalled:
        return endFrame(FrameEnd::How::Stalled);
    case OutgoingFrame::State::Failed:
        return endFrame(FrameEnd::How::Failed);
    }
}

forms::Timer::Wake PortLink::writeWake()
{
    if (!outgoing_) return {};
    return outgoing_->nextWake(descriptor(), PortDcb, clock_.monotonic());
}

void PortLink::followFrame()
{
    if (!outgoing_) return;
    switch (outgoing_->look(*PortHandle, PortDcb, clock_.monotonic())) {
    case OutgoingFrame::State::Left:
        return endFrame(FrameEnd::How::Left);
    case OutgoingFrame::State::Failed:
        return endFrame(FrameEnd::How::Failed);
    case OutgoingFrame::State::Leaving:
    case OutgoingFrame::State::Stalled:
        return countFrameProgress();
    }
}

void PortLink::cutFrame()
{
    if (!PortIsOpen) return;
    followFrame();
    const bool cut = writing();
    purge();
    if (cut) endFrame(FrameEnd::How::Closed);
}

void PortLink::countFrameProgress()
{
    if (!outgoing_) return;
    const std::size_t sent = std::max(outgoing_->sent(), frameCounted_);
    const std::size_t left = sent - frameCounted_;
    frameCounted_ = sent;
    if (left > 0 && outputLeft) outputLeft(left);
}

void PortLink::countLeftOutput()
{
    if (heldAfterFrame_ == 0 || outgoing_ || !PortIsOpen) return;
    const std::size_t held = std::min(PortHandle->outputWaiting(), heldAfterFrame_);
    const std::size_t left = heldAfterFrame_ - held;
    heldAfterFrame_ = held;
    if (left > 0 && outputLeft) outputLeft(left);
}

void PortLink::endFrame(FrameEnd::How how)
{
    if (!outgoing_) return;
    countFrameProgress();
    const FrameEnd end{.sent = frameCounted_, .size = outgoing_->size(), .how = how};
    // Only a frame that stopped on a held line leaves bytes in the driver that may still go:
    // a cut or a close dropped them, and a device that is gone took them with it.
    heldAfterFrame_ = how == FrameEnd::How::Stalled ? outgoing_->held() : 0;
    outgoing_.reset();
    // The sender may start the next frame from here.
    auto ended = std::move(frameEnded_);
    frameEnded_ = nullptr;
    if (ended) ended(end);
}

void PortLink::purge()
{
    // What left since the last look counts; what is dropped does not.
    countLeftOutput();
    // Sends never overlap, so written bytes the driver still holds are stuck (a line the
    // device holds back, a frame cut short): those go. Otherwise the output is left alone: on
    // a pseudo-terminal it is what the other end has not read yet, our own earlier frames.
    const bool stuck = PortHandle->outputWaiting() > 0;
    // A scripted run keeps what was received until one of its calls takes it.
    if (stuck || !keepReceived_)
        PortHandle->purge(!stuck          ? SerialPort::Queues::Input
                          : keepReceived_ ? SerialPort::Queues::Output
                                          : SerialPort::Queues::Both);
    if (stuck) heldAfterFrame_ = 0;
}

int PortLink::descriptor() const
{
    return PortHandle == nullptr ? -1 : PortHandle->descriptor();
}

void PortLink::ClosePort()
{
    if (!PortIsOpen) return;
    release();
}

void PortLink::release()
{
    // A frame still leaving stops where the line has got to, and the purge drops what the
    // driver holds of ours: a close would otherwise wait for bytes that a held or dead line
    // never sends.
    followFrame();
    const bool cut = writing();
    purge();
    PortHandle->close();
    PortIsOpen = false;
    heldAfterFrame_ = 0;
    if (closed) closed();
    if (cut) endFrame(FrameEnd::How::Closed);
}

void PortLink::BTConnectClick()
{
    ReenableOnExit reenable(controls_.BTConnect);
    if (ConnectState() == 0) {
        connect();
    } else {
        disconnect();
    }
}

void PortLink::connect()
{
    auto& w = controls_;
    if (!OpenPort()) {
        // With no port named at all, OpenPort has already said so.
        if (!PortName.empty()) dialogs_.message(portWillNotOpenMessage(openFailure_));
        return;
    }
    // Remembered for reopening: the device, not just the name, is what the user connected.
    connectedPath_ = PortName;
    connectedIdentity_ = ports_.identify(PortName);
    setLineControlsEnabled(false);
    w.BTConnect.setCaption("Disconnect");
    ConnectState_ = 1;
    w.ComPort.setColor(forms::colors::kLime);
    if (w.SendAsReconn.checked() && CheckSendDataAftConnect) CheckSendDataAftConnect();
}

void PortLink::disconnect()
{
    auto& w = controls_;
    ClosePort();
    setLineControlsEnabled(true);
    w.BTConnect.setCaption("Connect");
    ConnectState_ = 0;
    w.ComPort.setColor(forms::colors::kWindow);
}

std::array<forms::Control*, 5> PortLink::lineControls() const
{
    auto& w = controls_;
    return {&w.ComPort, &w.BaudRate, &w.BTRescan, &w.ComBits, &w.ComStopBits};
}

void PortLink::setLineControlsEnabled(bool enabled)
{
    for (forms::Control* control : lineControls())
        control->setEnabled(enabled);
}

} // namespace velmora::serial
