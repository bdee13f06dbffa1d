// The housekeeping tick of the main window.
#include "app/main_window.h"

#include "app/texts.h"

#include <cstdio>

namespace velmora::app {

namespace {

std::string longTimeText(const LocalTime& time)
{
    char text[16];
    std::snprintf(text, sizeof text, "%02d:%02d:%02d", time.hour, time.minute, time.second);
    return text;
}

} // namespace

void TForm1::CustomFunctionsTimer()
{
    FastOldCmd.setWidth(MainStrCmd.width());

    // The log is emptied, not trimmed: this bounds its memory and the cost of appending.
    if (MainWindow.lineCount() > static_cast<std::size_t>(kLogLineLimit)) MainWindow.clear();

    TextTime.setCaption(longTimeText(platform.clock.now()));

    // Cyclic sending from a file keeps the period timer running whatever stopped it.
    if (CiklSend.checked() && RBPeriod.checked()) TimerPeriod.setEnabled(true);
}

} // namespace velmora::app
