/*
 * Owns a window's controls in creation order, finds them by name, keeps the focused control and
 * applies new outer sizes. resizeTo clamps the requested size to the minimum and then runs
 * onCanResize. It then calls setBounds, which moves the children by their anchors, and finally
 * runs onResize.
 */
#include "forms/form.h"

#include "forms/timer.h"

#include <algorithm>

namespace velmora::forms {

Form::Form(EventBoundary& boundary, std::string name)
    : Control(*this, nullptr, ControlKind::Form, std::move(name)), boundary_(boundary)
{
    // A window starts hidden; visible() tells whether it is shown.
    setVisible(false);
}

Form::~Form()
{
    // Children first, in reverse order of creation, so no control outlives its parent.
    while (!controls_.empty())
        controls_.pop_back();
}

Control* Form::find(std::string_view name) const
{
    for (const auto& control : controls_) {
        if (control->name() == name) return control.get();
    }
    return nullptr;
}

std::vector<Timer*> Form::timers() const
{
    std::vector<Timer*> result;
    for (const auto& control : controls_) {
        // The kind check is what makes the static_cast below sound.
        if (control->kind() == ControlKind::Timer)
            result.push_back(static_cast<Timer*>(control.get()));
    }
    return result;
}

void Form::setTitleDetail(std::string detail)
{
    if (detail == titleDetail_) return;
    titleDetail_ = std::move(detail);
    notify(Property::Text);
}

void Form::setMinimumSize(int width, int height)
{
    minimumWidth_ = width;
    minimumHeight_ = height;
    // Notifies even when unchanged, and the current size is not clamped to the new minimum here.
    notify(Property::Geometry);
}

void Form::resizeTo(int width, int height)
{
    width = std::max(width, minimumWidth_);
    height = std::max(height, minimumHeight_);
    // Clamped before comparing: with minimum width 300 and width 300, a request for 200 becomes
    // 300 and runs no handler.
    if (width == this->width() && height == this->height()) return;
    if (onCanResize) onCanResize(width, height);
    setBounds({left(), top(), width, height});
    if (onResize) onResize();
}

void Form::moveFocus(Control* control)
{
    if (control == focused_) return;
    Control* previous = focused_;
    focused_ = control;
    notify(Property::Focus);
    if (previous != nullptr && previous->onExit) previous->onExit();
    // Rechecks focused_: if the exit handler moved the focus elsewhere, the superseded target's
    // enter handler does not run.
    if (control != nullptr && focused_ == control && control->onEnter) control->onEnter();
}

} // namespace velmora::forms
