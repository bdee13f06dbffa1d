#pragma once

#include "forms/control.h"
#include "forms/event_boundary.h"

#include <memory>
#include <string>
#include <vector>

namespace velmora::forms {

class Timer;

// A window; visible() tells whether it is shown. It owns its controls, knows which one has the
// focus and runs every event of its controls inside the program's event boundary.
class Form : public Control
{
public:
    Form(EventBoundary& boundary, std::string name);
    ~Form() override;

    // Creates a control of this window; the window owns it for its whole life.
    template <class T, class... Args> T& add(Control& parent, std::string name, Args&&... args)
    {
        auto control =
            std::make_unique<T>(*this, &parent, std::move(name), std::forward<Args>(args)...);
        T& result = *control;
        controls_.push_back(std::move(control));
        return result;
    }

    // Creates a control at its place in the parent, with its caption or text if one is given.
    template <class T>
    T& place(Control& parent, std::string name, Bounds bounds, std::string_view text = {})
    {
        T& control = add<T>(parent, std::move(name));
        control.setBounds(bounds);
        if (!text.empty()) control.setText(text);
        return control;
    }

    // The control of this name, or nullptr.
    Control* find(std::string_view name) const;
    const std::vector<std::unique_ptr<Control>>& controls() const { return controls_; }
    std::vector<Timer*> timers() const;

    Control* focusedControl() const { return focused_; }
    // Moves the focus, running the exit handler of the control that had it and the enter
    // handler of the one that gets it.
    void moveFocus(Control* control);

    EventBoundary& boundary() { return boundary_; }

    // Keys that act anywhere in the window while it is the active one: the key combination as
    // written on a menu ("Ctrl+Shift+P") and what it does. Set before the front end shows the
    // window.
    struct Shortcut
    {
        std::string keys;
        Handler onPress;
    };
    std::vector<Shortcut> shortcuts;

    // Runs when the window is activated (shown, or brought back to the front).
    Handler onActivate;
    // Runs when the user has changed the window's size; width() and height() are the new ones.
    Handler onResize;

    // What the window's title shows after its caption (the open port and its line at a glance);
    // empty for nothing. The caption stays as it is.
    const std::string& titleDetail() const { return titleDetail_; }
    void setTitleDetail(std::string detail);

    // Whether the user may change the window's size.
    bool resizable() const { return resizable_; }
    void setResizable(bool resizable) { resizable_ = resizable; }
    // The smallest outer size the user may give the window; 0 for no limit.
    int minimumWidth() const { return minimumWidth_; }
    int minimumHeight() const { return minimumHeight_; }
    void setMinimumSize(int width, int height);

    // The window takes a new outer size (the user dragged its frame, maximised it, or the
    // desktop changed it), no smaller than its minimum: onCanResize runs first, with the size
    // the window is about to take; then the window takes it and its controls follow by their
    // anchors; then onResize runs.
    void resizeTo(int width, int height);
    std::function<void(int newWidth, int newHeight)> onCanResize;

private:
    EventBoundary& boundary_;
    std::vector<std::unique_ptr<Control>> controls_;
    Control* focused_ = nullptr;
    bool resizable_ = true;
    int minimumWidth_ = 0;
    int minimumHeight_ = 0;
    std::string titleDetail_;
};

} // namespace velmora::forms
