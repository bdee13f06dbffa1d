#pragma once

#include "forms/observer.h"

#include <QWidget>
#include <functional>
#include <unordered_map>
#include <vector>

namespace velmora::forms {
class Control;
class Form;
} // namespace velmora::forms

namespace velmora::qtview {

class ControlAdapter;
class TimerDriver;

// The widgets of one window of the model, placed at the model's absolute geometry, with an
// adapter per control and a Qt timer per model timer.
class FormView : public QWidget, public forms::ControlObserver
{
public:
    explicit FormView(forms::Form& form, QWidget* parent = nullptr);
    ~FormView() override;

    void propertyChanged(forms::Property property) override;

    // Asked when the user closes the window; false keeps it open.
    std::function<bool()> onCloseRequest;
    // Runs when the program hides its window (a modal dialog closes itself so).
    std::function<void()> onHidden;

    // The widget that shows this control, or nullptr.
    QWidget* widgetOf(const forms::Control& control) const;

    // The window's outer size less this is the client area the controls are placed in.
    static constexpr int kFrameWidth = 8;
    static constexpr int kFrameHeight = 27;

protected:
    void closeEvent(QCloseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void build(forms::Control& control, QWidget* container);
    void applyFocus();

    forms::Form& form_;
    std::unordered_map<const forms::Control*, ControlAdapter*> adapters_;
    std::vector<TimerDriver*> timers_;
    int afterEventListener_ = 0;
};

} // namespace velmora::qtview
