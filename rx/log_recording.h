#pragma once

#include "rx/log_file.h"

#include <string>

namespace velmora::app {
class TForm1;
}

namespace velmora::rx {

// Recording the log to this run's one file: started, paused and resumed by one button.
class LogRecording
{
public:
    explicit LogRecording(app::TForm1& window) : window_(window) {}

    void StartLogClick();
    // Writes a kept log line to the file while recording is on.
    void recordLine(const std::string& line);
    // Called by the housekeeping tick, so the file never lags behind the window for long.
    void flush();
    bool hasUnflushedLines() const { return file_.hasUnflushedLines(); }
    // Closes the file at shutdown, if one was created.
    void closeAtShutdown();

private:
    void pause();

    app::TForm1& window_;
    LogFile file_;
};

} // namespace velmora::rx
