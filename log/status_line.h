#pragma once

#include <string>

namespace velmora::forms {
class Label;
}

namespace velmora::log {

// The line under the macro grid that tells what the program is doing: whether the log is
// being recorded and where, and, for a while, a note over that (a frame that left short).
// The one writer of STLog.
class StatusLine
{
public:
    // Tells what the design put there until something else is said.
    explicit StatusLine(forms::Label& STLog);

    // What the line tells until something else is said; a note shown is gone with it.
    void say(const std::string& text);
    // A note over what the line tells, shown until restore() or the next say().
    void note(const std::string& text);
    // What the line told before the note, back again; nothing when no note is shown.
    void restore();
    // Whether the line is shown (the macro editor shows its instructions there instead).
    void setShown(bool shown);

private:
    forms::Label& STLog_;
    std::string said_;
    bool noteShown_ = false;
};

} // namespace velmora::log
