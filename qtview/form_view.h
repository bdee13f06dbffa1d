#pragma once

#include "forms/observer.h"
#include "qtview/translation.h"
#include "qtview/wake_schedule.h"

#include <QWidget>
#include <array>
#include <functional>
#include <memory>
#include <unordered_map>
#include <vector>

namespace velmora::forms {
class Control;
class Form;
class Label;
} // namespace velmora::forms

namespace velmora::qtview {

class ControlAdapter;
class HelpPanelView;
class TimerDriver;

// The widgets of one window of the model, placed at the model's absolute geometry, with an
// adapter per control and a Qt timer per model timer. The program's words in it are shown as
// the translation gives them, in the window's own context of the catalogue.
class FormView : public QWidget, public forms::ControlObserver
{
public:
    explicit FormView(forms::Form& form, QWidget* parent = nullptr);
    FormView(forms::Form& form, const Translation& translation, QWidget* parent = nullptr);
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
    void showHelpPanel(const std::array<forms::Label*, 12>& lines);
    void applyFocus();

    forms::Form& form_;
    const WindowWords words_;
    std::unordered_map<const forms::Control*, ControlAdapter*> adapters_;
    std::unique_ptr<HelpPanelView> helpPanel_;
    WakeSchedule* wakes_ = new WakeSchedule(this);
    std::vector<TimerDriver*> timers_;
    int afterEventListener_ = 0;
};

} // namespace velmora::qtview
