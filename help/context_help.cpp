/*
 * Writes a topic's twelve lines into the panel's twelve labels, index for index, or blanks every
 * label.
 */
#include "help/context_help.h"

#include "forms/simple_controls.h"

namespace velmora::help {

void ContextHelp::show(Topic topic)
{
    const TopicLines& lines = topicLines(topic);
    for (std::size_t i = 0; i < lines_.size(); ++i)
        lines_[i]->setCaption(lines[i]);
}

void ContextHelp::ClearHelp()
{
    for (forms::Label* line : lines_)
        line->setCaption({});
}

} // namespace velmora::help
