// The housekeeping tick of the main window.
#include "app/main_window.h"

#include "app/texts.h"

#include <cstdio>

namespace velmora::app {

using namespace std::chrono_literals;

namespace {

constexpr auto kFlushDelay = 10ms; // the log file lags the window by at most this

} // namespace

void TForm1::CustomFunctionsTimer()
{
    auto& f = form;
    f.FastOldCmd.setWidth(f.MainStrCmd.width());

    // The log is emptied, not trimmed: this bounds its memory and the cost of appending.
    if (f.MainWindow.lineCount() > static_cast<std::size_t>(kLogLineLimit)) f.MainWindow.clear();

    f.TextTime.setCaption(clockText(platform.clock.now()));

    // Cyclic sending from a file keeps the period timer running whatever stopped it.
    if (f.CiklSend.checked() && f.RBPeriod.checked()) f.TimerPeriod.setEnabled(true);

    // Lines recorded since the last tick reach the file even if the program is then killed.
    logRecording.flush();
    flushCapture();
}

forms::Timer::Wake TForm1::CustomFunctionsWake()
{
    const auto& f = form;
    const bool somethingToDo =
        f.FastOldCmd.width() != f.MainStrCmd.width() ||
        f.MainWindow.lineCount() > static_cast<std::size_t>(kLogLineLimit) ||
        (f.CiklSend.checked() && f.RBPeriod.checked() && !f.TimerPeriod.enabled());
    if (somethingToDo) return {-1, 0ms};
    const LocalTime now = platform.clock.now();
    if (f.TextTime.caption() != clockText(now)) return {-1, 0ms};
    if (logRecording.hasUnflushedLines()) return {-1, kFlushDelay};
    // Otherwise only the clock changes, at the next full second.
    return {-1, engine::Engine::untilNextSecond(now)};
}

std::string TForm1::clockText(const LocalTime& time)
{
    char text[16];
    std::snprintf(text, sizeof text, "%02d:%02d:%02d", time.hour, time.minute, time.second);
    return text;
}

} // namespace velmora::app
