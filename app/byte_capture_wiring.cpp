// The byte-exact capture of what the port received: started from the log window's context menu
// or by --capture, fed by the receive tick, written out on the housekeeping tick and at the end.
#include "app/main_window.h"

#include "app/texts.h"
#include "forms/memo.h"
#include "text/fill.h"

#include <cstdio>

namespace velmora::app {

namespace {

// "RX_20261213-224512.bin": the local date and time the capture was offered.
std::string suggestedCaptureName(const LocalTime& t)
{
    char name[40];
    std::snprintf(name, sizeof name, "RX_%04d%02d%02d-%02d%02d%02d.bin", t.year, t.month, t.day,
                  t.hour, t.minute, t.second);
    return name;
}

} // namespace

void TForm1::wireByteCapture()
{
    receive.bytesRead = [this](std::span<const std::uint8_t> bytes) {
        byteCapture.received(bytes);
    };
    form.MainWindow.contextMenu.front().onChoose = [this] { captureMenuChosen(); };
    showCaptureInMenu();
}

void TForm1::captureMenuChosen()
{
    if (byteCapture.capturing()) {
        stopCapture();
        return;
    }
    const std::optional<std::string> file =
        platform.dialogs.saveFile(suggestedCaptureName(platform.clock.now()));
    if (file) startCapture(*file);
}

void TForm1::startCapture(const std::string& file)
{
    if (const auto failure = form.boundary().attempt([&] { byteCapture.start(file); }))
        platform.dialogs.message(text::fill(kCaptureNotStarted, {file, *failure}));
    showCaptureInMenu();
}

void TForm1::stopCapture()
{
    const std::string file = byteCapture.path();
    if (const auto failure = form.boundary().attempt([&] { byteCapture.stop(); }))
        platform.dialogs.message(text::fill(kCaptureStopped, {file, *failure}));
    showCaptureInMenu();
}

void TForm1::flushCapture()
{
    const std::string file = byteCapture.path();
    if (const auto failure = form.boundary().attempt([&] { byteCapture.flush(); })) {
        showCaptureInMenu();
        platform.dialogs.message(text::fill(kCaptureStopped, {file, *failure}));
    }
}

void TForm1::showCaptureInMenu()
{
    form.MainWindow.contextMenu.front().caption =
        byteCapture.capturing() ? kCaptureStopCaption : kCaptureStartCaption;
}

} // namespace velmora::app
