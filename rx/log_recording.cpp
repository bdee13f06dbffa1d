#include "rx/log_recording.h"

#include "app/main_window.h"
#include "platform/runtime_error.h"
#include "rx/texts.h"

namespace velmora::rx {

void LogRecording::StartLogClick()
{
    auto& w = window_;
    auto& s = w.state;
    if (w.StartLog.tag() == 0) {
        // Recording counts as on only once the file exists: a failed creation leaves the
        // button and the state as they were.
        if (!s.LogFileCreated) {
            const std::string name = LogFileNameFor(w.platform.clock.now());
            file_.create(name);
            s.LogFileName = name;
            s.LogFileCreated = true;
        }
        w.StartLog.setTag(1);
        w.StartLog.setCaption("Pause Log");
        s.LogFileActive = true;
        w.STLog.setCaption(kRecordingTo + s.LogFileName);
    } else {
        pause();
    }
}

void LogRecording::pause()
{
    auto& w = window_;
    w.StartLog.setTag(0);
    w.StartLog.setCaption("Go Log");
    w.STLog.setCaption(kRecordingPaused + w.state.LogFileName + ")");
    w.state.LogFileActive = false;
}

void LogRecording::recordLine(const std::string& line)
{
    if (!window_.state.LogFileActive) return;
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
        if (window_.state.LogFileActive) pause();
        throw;
    }
}

void LogRecording::closeAtShutdown()
{
    if (window_.state.LogFileCreated) file_.close();
}

} // namespace velmora::rx
