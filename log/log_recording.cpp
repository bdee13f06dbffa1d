#include "log/log_recording.h"

#include "forms/simple_controls.h"
#include "log/status_line.h"
#include "log/texts.h"
#include "platform/clock.h"
#include "platform/runtime_error.h"
#include "text/fill.h"

namespace velmora::log {

void LogRecording::StartLogClick()
{
    forms::Button& StartLog = controls_.StartLog;
    if (StartLog.tag() == 0) {
        // Recording counts as on only once the file exists: a failed creation leaves the
        // button and the state as they were.
        if (!LogFileCreated_) {
            const std::string name =
                nextFileName_.empty() ? LogFileNameFor(clock_.now()) : nextFileName_;
            file_.create(name);
            LogFileName_ = name;
            LogFileCreated_ = true;
        }
        StartLog.setTag(1);
        StartLog.setCaption("Pause Log");
        LogFileActive_ = true;
        status_.say(text::fill(kRecordingTo, {shownFileName()}));
    } else {
        pause();
    }
}

void LogRecording::pause()
{
    controls_.StartLog.setTag(0);
    controls_.StartLog.setCaption("Go Log");
    status_.say(text::fill(kRecordingPaused, {shownFileName()}));
    LogFileActive_ = false;
}

std::string LogRecording::shownFileName() const
{
    return LogFolderShown_.empty() ? LogFileName_ : LogFolderShown_ + "/" + LogFileName_;
}

void LogRecording::recordLine(const std::string& line)
{
    if (!LogFileActive_) return;
    try {
        file_.writeLine(line);
    } catch (const RuntimeError&) {
        // A full disk stays full: recording pauses, so the user is told once and not for every
        // line that follows; "Go Log" tries again.
        pause();
        throw;
    }
}

void LogRecording::flush()
{
    try {
        file_.flush();
    } catch (const RuntimeError&) {
        if (LogFileActive_) pause();
        throw;
    }
}

void LogRecording::closeAtShutdown()
{
    if (LogFileCreated_) file_.close();
}

} // namespace velmora::log
