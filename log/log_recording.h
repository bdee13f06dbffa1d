#pragma once

#include "log/log_file.h"

#include <string>

namespace velmora {
class Clock;
}

namespace velmora::forms {
class Button;
class Label;
} // namespace velmora::forms

namespace velmora::log {

// Recording the log to this run's one file: started, paused and resumed by one button.
class LogRecording
{
public:
    struct Controls
    {
        forms::Button& StartLog; // its tag: 0 not recording, 1 recording
        forms::Label& STLog;     // the status line that names the file
    };

    LogRecording(Controls controls, Clock& clock) : controls_(controls), clock_(clock) {}

    void StartLogClick();
    // Writes a kept log line to the file while recording is on.
    void recordLine(const std::string& line);
    // Called by the housekeeping tick, so the file never lags behind the window for long.
    void flush();
    bool hasUnflushedLines() const { return file_.hasUnflushedLines(); }
    // Closes the file at shutdown, if one was created.
    void closeAtShutdown();

    bool LogFileCreated = false; // this run's log file is open
    bool LogFileActive = false;  // log lines are being written to it
    std::string LogFileName;
    // The folder the log file goes to when it is not the one the user started the program from
    // (a start from the desktop menu), as the status line names it; empty otherwise.
    std::string LogFolderShown;

private:
    void pause();
    // The log file as the status line names it: in its folder when that is named.
    std::string shownFileName() const;

    Controls controls_;
    Clock& clock_;
    LogFile file_;
};

} // namespace velmora::log
