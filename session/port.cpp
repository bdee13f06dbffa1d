/*
 * Drives one serial port through the window's own form controls and engine as a user would.
 * connect fills in the form and clicks Connect, send puts the tail in place and sends a command,
 * and close reads what is left and disconnects. The constructor wires the engine's callbacks so
 * that every received byte lands in stream_. When the journal records, each packet and frame also
 * becomes a receive or send event. Dialog messages are collected in dialogs_ and turned into the
 * run's own words, and afterPass tracks new bytes and the port going away and coming back.
 */
#include "session/port.h"

#include "forms/combo_box.h"
#include "forms/toggles.h"
#include "forms/user_input.h"
#include "rx/receive_poll.h"
#include "serial/open_failure_message.h"
#include "session/texts.h"
#include "session/words.h"

#include <algorithm>

namespace velmora::session {

namespace {

const char* stopBitsText(StopBits stopBits)
{
    switch (stopBits) {
    case StopBits::One:
        return "1";
    case StopBits::OneAndAHalf:
        return "1,5";
    case StopBits::Two:
        return "2";
    }
    return "1";
}

} // namespace

std::string logFileOfPort(const std::string& log, int number)
{
    // Port 1 and runs without a log keep the name as given, and other ports get ".N" before the
    // extension: run.log with 2 gives run.2.log, and logs/run with 3 gives logs/run.3.
    if (log.empty() || number <= 1) return log;
    const std::size_t slash = log.rfind('/');
    const std::size_t dot = log.rfind('.');
    // A dot counts as an extension only if it is neither the name's first character nor inside a
    // directory name, so .hidden becomes .hidden.2 and a.b/run becomes a.b/run.2.
    const bool extension =
        dot != std::string::npos && dot > 0 && (slash == std::string::npos || dot > slash + 1);
    const std::string suffix = "." + std::to_string(number);
    return extension ? log.substr(0, dot) + suffix + log.substr(dot) : log + suffix;
}

// boundary_ routes every message text into dialogs_, and form_ and OpenPortError_ are built on
// boundary_, so it has to be initialised before them.
Port::Port(PortSettings settings, Platform platform, Journal& journal, const Words& words)
    : settings_(std::move(settings)), journal_(journal), words_(words),
      boundary_([this](const std::string& text) { dialogs_.message(text); }), form_(boundary_),
      OpenPortError_(boundary_),
      engine_({.form = form_, .OpenPortError = OpenPortError_}, {.serial = platform.serial,
                                                                 .ports = platform.ports,
                                                                 .clock = platform.clock,
                                                                 .dialogs = dialogs_})
{
    // Every byte read is kept for the calls and the journal, every packet's end marked.
    engine_.receive.bytesRead = [this](std::span<const std::uint8_t> bytes) {
        stream_.append(bytes);
        // stream_ always gets the bytes, while packet_ collects them only when they will be
        // journaled.
        if (journal_.records()) packet_.append(bytes.begin(), bytes.end());
    };
    engine_.receive.packetEnded = [this] {
        stream_.endPacket();
        if (!journal_.records()) return;
        journal_.bytesEvent("receive", path(), packet_);
        packet_.clear();
    };
    engine_.send.frameStarting = [this](const std::vector<std::uint8_t>& bytes) {
        journal_.bytesEvent("send", path(),
                            {reinterpret_cast<const char*>(bytes.data()), bytes.size()});
    };
    engine_.portLink.keepReceivedBytes(true);
    // The counters start from nothing, as the window's start-up has them.
    engine_.statistics.BTClrStatClick();
    form_.setVisible(true); // its controls take the user's clicks
}

Port::~Port() = default;

void Port::select(forms::ComboBox& box, const std::string& text)
{
    const auto& items = box.items();
    const auto found = std::find(items.begin(), items.end(), text);
    if (found != items.end()) {
        // A value found in the list is picked by index as a click would pick it; anything else,
        // such as a baud rate missing from the list, is typed into the box.
        box.user().select(static_cast<int>(found - items.begin()));
    } else {
        box.user().editText(text);
    }
}

std::optional<std::string> Port::connect()
{
    auto& f = form_;
    // The log first: nothing the port says may come before it.
    if (!settings_.logFile.empty()) {
        engine_.logRecording.nameNextFile(settings_.logFile);
        f.StartLog.user().click();
        // StartLog is clicked after nameNextFile so that it takes the configured name; if no file
        // became active, the last window message gives the reason.
        if (!engine_.logRecording.LogFileActive()) {
            const std::vector<std::string> why = takeMessages();
            return words_.fill(
                kRunContext, kLogNotCreated,
                {settings_.logFile, why.empty() ? "" : words_.text(kMessagesContext, why.back())});
        }
    }

    // The top bar and the line-settings window, as a user fills them in.
    engine_.portLink.setLineOptions(settings_.line);
    select(f.BaudRate, settings_.baudRate);
    select(f.ComBits, std::to_string(settings_.dataBits));
    select(f.ComStopBits, stopBitsText(settings_.stopBits));
    engine_.receive.setRxTimeoutMs(settings_.rxTimeoutMs);
    // The check box is clicked only when its state differs, since a click toggles it.
    if (f.VisTime.checked() != settings_.timeStamps) f.VisTime.user().click();
    engine_.displayMode.choose(settings_.mode);
    if (f.AutoConnect.checked() != (settings_.reconnect.count() > 0)) f.AutoConnect.user().click();
    f.ComPort.user().editText(settings_.path);
    f.BTConnect.user().click();

    if (!engine_.portLink.isOpen()) {
        takeMessages(); // the window's own message box, told here in the run's words
        const std::string reason = serial::openFailureReason(engine_.portLink.lastOpenFailure());
        return words_.fill(kRunContext, kPortWouldNotOpen,
                           {settings_.path, reason.empty()
                                                ? words_.text(kRunContext, kSystemRefused)
                                                : words_.text(kMessagesContext, reason)});
    }
    path_ = engine_.portLink.portName();
    // The open count is kept so that afterPass can tell a reopened link from the same connection.
    opens_ = engine_.portLink.openCount();
    journal_.event("open", {Journal::text("port", path_), Journal::text("baud", settings_.baudRate),
                            Journal::text("log", settings_.logFile)});
    return std::nullopt;
}

void Port::showWhatArrived()
{
    auto& link = engine_.portLink;
    auto& receive = engine_.receive;
    // A device that never stops talking is not waited for: what had arrived by now is read.
    std::size_t left = link.isOpen() ? link.bytesWaiting() : 0;
    // Only the bytes waiting at the start are read: with 300 waiting and 120 read, 180 are left,
    // and a read that brings nothing ends the loop.
    while (left > 0 && link.isOpen()) {
        const std::uint64_t before = stream_.received();
        receive.ReadComInBufRx(static_cast<std::uint32_t>(left));
        const auto got = static_cast<std::size_t>(stream_.received() - before);
        // A receive buffer past the packet cut, or a read that brought nothing, is written to the
        // log as a packet before reading on.
        if (receive.RxLen() > rx::ReceivePoll::kPacketCut || got == 0) receive.ReadBufRxInLog();
        left = got == 0 ? 0 : left - std::min(left, got);
    }
    // Whatever is still buffered is closed as the last packet.
    receive.ReadBufRxInLog();
}

void Port::close()
{
    // What has arrived is read and shown, and no answer sends anything more now.
    engine_.answerAccepted = [] { return false; };
    boundary_.run([this] {
        showWhatArrived();
        // Connect is clicked only while ConnectState is 1, the same state presence() reports as
        // Away when the link is closed, so a port waiting to come back is let go as well.
        if (engine_.portLink.ConnectState() == 1) form_.BTConnect.user().click();
    });
    journal_.event("close", {Journal::text("port", path())});
    if (engine_.logRecording.LogFileCreated()) {
        // A log that fails to close adds its failure to the collected messages instead of
        // throwing.
        if (auto failure = boundary_.attempt([this] { engine_.logRecording.closeAtShutdown(); }))
            dialogs_.message(*failure);
    }
}

const std::string& Port::path() const
{
    return path_.empty() ? settings_.path : path_;
}

Presence Port::presence() const
{
    const auto& link = engine_.portLink;
    if (link.isOpen()) return Presence::Open;
    // A closed link whose ConnectState is still 1 counts as Away, not Closed.
    return link.ConnectState() == 1 ? Presence::Away : Presence::Closed;
}

std::chrono::milliseconds Port::awayFor(std::chrono::milliseconds now) const
{
    return awaySince_ ? now - *awaySince_ : std::chrono::milliseconds(0);
}

bool Port::sending()
{
    // While the link is writing, one send timer tick is run, so each poll of this moves the
    // transmission on.
    if (engine_.portLink.writing()) boundary_.run([this] { engine_.send.TxTimerTimer(); });
    return engine_.send.SendBusy();
}

void Port::send(const std::string& command, const std::string& tail, log::DisplayMode mode)
{
    boundary_.run([&] {
        // What came before the frame is a packet of its own, shown before it: the log reads in
        // the order things happened.
        showWhatArrived();
        // The display mode changes for this one frame only and is then set back to the configured
        // mode.
        engine_.displayMode.choose(mode);
        form_.AddStrCmd.setText(tail);
        engine_.send.SendPortData(command);
        engine_.displayMode.choose(settings_.mode);
    });
}

bool Port::holdLines(std::optional<bool> dtr, std::optional<bool> rts)
{
    // The change starts from the current options and alters only the lines given; nullopt leaves a
    // line as it is.
    LineOptions options = engine_.portLink.lineOptions();
    const auto hold = [](bool active) { return active ? LineHold::Active : LineHold::Inactive; };
    if (dtr) options.dtr = hold(*dtr);
    if (rts) options.rts = hold(*rts);
    return engine_.portLink.setLineOptions(options);
}

bool Port::sendBreak(std::chrono::milliseconds length)
{
    return engine_.portLink.sendBreak(length) == serial::PortLink::LineAction::Done;
}

bool Port::receiveIdle()
{
    auto& link = engine_.portLink;
    return !link.isOpen() || (engine_.receive.RxLen() == 0 && link.bytesWaiting() == 0);
}

bool Port::moreWaiting()
{
    auto& link = engine_.portLink;
    return link.isOpen() && link.bytesWaiting() > 0;
}

void Port::endPacket()
{
    boundary_.run([this] { engine_.receive.ReadBufRxInLog(); });
}

void Port::note(const std::string& text)
{
    boundary_.run([&] { engine_.logOutput.output(text); });
}

void Port::afterPass(std::chrono::milliseconds now)
{
    // No one reads the window's log; its file has every line.
    if (form_.MainWindow.lineCount() > 0) form_.MainWindow.clear();
    // heardAt_ marks when the received byte count last grew.
    if (stream_.received() != heard_) {
        heard_ = stream_.received();
        heardAt_ = now;
    }

    const auto& link = engine_.portLink;
    // A link that is open with a different open count has closed and reopened since the last look,
    // which counts as a loss even if it was never seen Away.
    const bool reopened = link.isOpen() && link.openCount() != opens_;
    if ((presence() == Presence::Away || reopened) && !awaySince_) {
        awaySince_ = now;
        // What the port sent before it went is a packet of its own.
        stream_.endPacket();
        if (journal_.records() && !packet_.empty()) {
            journal_.bytesEvent("receive", path(), packet_);
            packet_.clear();
        }
        journal_.event("lost", {Journal::text("port", path())});
    }
    // In the reopened case both branches run in one call, so lost and then back are journaled
    // together and the new open count and port name are taken.
    if (link.isOpen() && awaySince_) {
        awaySince_.reset();
        opens_ = link.openCount();
        path_ = link.portName();
        journal_.event("back", {Journal::text("port", path_)});
    }
}

std::vector<std::string> Port::takeMessages()
{
    // The moved-from vector is cleared so that it is surely empty for the next messages.
    std::vector<std::string> messages = std::move(dialogs_.messages);
    dialogs_.messages.clear();
    return messages;
}

} // namespace velmora::session
