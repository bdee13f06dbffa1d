#pragma once

#include <cstddef>

namespace velmora::forms {

enum class Property
{
    Text,
    Geometry,
    Visible,
    Enabled,
    Background,
    Typeface,
    Hint,
    Items,
    Selection,
    Checked,
    ReadOnly,
    Lines, // a memo's lines were replaced or emptied
    Picture,
    TimerState, // a timer's interval
    Alignment,
    Border,
    Focus, // a window's focused control changed
};

// The front end's view of one control: told of every change so it can keep its widget in
// step. A memo reports appended lines on their own, so showing the log costs O(new text).
class ControlObserver
{
public:
    virtual ~ControlObserver() = default;
    virtual void propertyChanged(Property property) = 0;
    virtual void linesAppended(std::size_t firstNewLine) { (void)firstNewLine; }
};

} // namespace velmora::forms
