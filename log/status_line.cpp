/*
 * Keeps the label's standing text apart from a passing note, so restore() can bring the standing
 * text back; say() and note() both write the label at once.
 */
#include "log/status_line.h"

#include "forms/simple_controls.h"

namespace velmora::log {

StatusLine::StatusLine(forms::Label& STLog) : STLog_(STLog), said_(STLog.caption()) {}

void StatusLine::say(const std::string& text)
{
    said_ = text;
    noteShown_ = false;
    STLog_.setCaption(text);
}

void StatusLine::note(const std::string& text)
{
    noteShown_ = true;
    STLog_.setCaption(text);
}

void StatusLine::restore()
{
    if (!noteShown_) return;
    noteShown_ = false;
    STLog_.setCaption(said_);
}

void StatusLine::setShown(bool shown)
{
    STLog_.setVisible(shown);
}

} // namespace velmora::log
