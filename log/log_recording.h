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

class StatusLine;

// Recording the log to this run's one file: started, paused and resumed by one button.
class LogRecording
{
public:
    struct Controls
    {
        forms::Button& StartLog; // its tag: 0 not recording, 1 recording
    };

    LogRecording(Controls controls, StatusLine& status, Clock& clock)
        : controls_(controls), status_(status), clock_(clock)
    {
    }

    void StartLogClick();
    // The file the next click creates takes this name (a path) instead of the one from the clock:
    // a scripted run's log goes where it was asked to.
    void nameNextFile(std::string name) { nextFileName_ = std::move(name); }
    // Writes a kept log line to the file while recording is on.
    void recordLine(const std::string& line);
    // Called by the housekeeping tick, so the file never lags behind the window for long.
    void flush();
    bool hasUnflushedLines() const { return file_.hasUnflushedLines(); }
    // Closes the file at shutdown, if one was created.
    void closeAtShutdown();

    bool LogFileCreated() const { return LogFileCreated_; } // this run's log file is open
    bool LogFileActive() const { return LogFileActive_; }   // lines are being written to it
    const std::string& LogFileName() const { return LogFileName_; }
    // The folder the log file goes to when it is not the one the user started the program from
    // (a start from the desktop menu), for the status line to name; empty otherwise.
    void showFolder(std::string folder) { LogFolderShown_ = std::move(folder); }

private:
    void pause();
    // The log file as the status line names it: in its folder when that is named.
    std::string shownFileName() const;

    Controls controls_;
    StatusLine& status_; // names the file
    Clock& clock_;
    LogFile file_;
    bool LogFileCreated_ = false;
    bool LogFileActive_ = false;
    std::string LogFileName_;
    std::string LogFolderShown_;
    std::string nextFileName_;
};

} // namespace velmora::log
