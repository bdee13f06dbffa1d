/*
 * Mirrors one model form as a Qt window. The constructor registers as the form's observer and
 * builds an adapter tree that matches the model's control tree. It then adds the help panel, a
 * TimerDriver per model timer on a shared wake schedule, and a QShortcut per form shortcut, and
 * pushes the initial title, size, colours and focus. After that, model changes arrive through
 * propertyChanged, while user resizes and closes go back through the model or the close hook. The
 * destructor detaches from the form before the timers and the schedule are deleted.
 */
#include "qtview/form_view.h"

#include "forms/combo_box.h"
#include "forms/edit.h"
#include "forms/form.h"
#include "forms/list_box.h"
#include "forms/memo.h"
#include "forms/timer.h"
#include "forms/user_input.h"
#include "qtview/button_adapter.h"
#include "qtview/convert.h"
#include "qtview/edit_adapter.h"
#include "qtview/help_panel_view.h"
#include "qtview/list_adapters.h"
#include "qtview/memo_adapter.h"
#include "qtview/static_adapters.h"
#include "qtview/timer_driver.h"
#include "qtview/toggle_adapters.h"
#include "window/main_form.h"

#include <QCloseEvent>
#include <QKeySequence>
#include <QResizeEvent>
#include <QShortcut>
#include <algorithm>

namespace velmora::qtview {

namespace {

ControlAdapter* makeAdapter(forms::Control& control, QWidget* container)
{
    using forms::ControlKind;
    // Form and Timer controls get no widget here. The null result makes build skip them and
    // everything under them; timers are driven separately through the form's timer list.
    switch (control.kind()) {
    case ControlKind::Panel:
        return new PanelAdapter(control, container);
    case ControlKind::Button:
        return new ButtonAdapter(control, container);
    case ControlKind::Edit:
        return new EditAdapter(static_cast<forms::Edit&>(control), container);
    case ControlKind::Memo:
        return new MemoAdapter(static_cast<forms::Memo&>(control), container);
    case ControlKind::LogMemo:
        return new LogAdapter(static_cast<forms::LogMemo&>(control), container);
    case ControlKind::ListBox:
        return new ListBoxAdapter(static_cast<forms::ListBox&>(control), container);
    case ControlKind::ComboBox:
        return new ComboBoxAdapter(static_cast<forms::ComboBox&>(control), container);
    case ControlKind::RadioButton:
    case ControlKind::CheckBox:
        return new ToggleAdapter(control, container);
    case ControlKind::Label:
        return new LabelAdapter(control, container);
    case ControlKind::UpDown:
        return new UpDownAdapter(control, container);
    case ControlKind::Image:
        return new ImageAdapter(control, container);
    case ControlKind::Form:
    case ControlKind::Timer:
        break;
    }
    return nullptr;
}

// The catalogue's context of a window's words, by the window's name.
const char* contextOf(const forms::Form& form)
{
    static const std::unordered_map<std::string, const char*> kContexts = {
        {"Form1", contexts::kMainWindow},
        {"Info", contexts::kAboutWindow},
        {"FormEditHelpCmd", contexts::kMacroEditor},
        {"OpenPortError", contexts::kOpenPortError},
        {"LineSettings", contexts::kLineSettingsWindow},
    };
    const auto found = kContexts.find(form.name());
    // A window missing from the table uses its own name as its catalogue context.
    return found != kContexts.end() ? found->second : form.name().c_str();
}

} // namespace

FormView::FormView(forms::Form& form, QWidget* parent)
    : FormView(form, Translation::untranslated(), parent)
{
}

FormView::FormView(forms::Form& form, const Translation& translation, QWidget* parent)
    : QWidget(parent), form_(form), words_{translation, contextOf(form)}
{
    form_.setObserver(this);
    // The whole adapter tree is built before the help panel, which looks its lines up in
    // adapters_.
    for (forms::Control* child : form_.children())
        build(*child, this);
    // In the program's own language each help line shows its caption, as any label does.
    auto* main = dynamic_cast<window::MainForm*>(&form_);
    // Only the main window has a help panel view. Untranslated, its labels show their captions as
    // any label does.
    if (main != nullptr && translation.translates()) showHelpPanel(main->helpLines);
    for (forms::Timer* timer : form_.timers())
        timers_.push_back(new TimerDriver(*timer, *wakes_, this));
    if (!timers_.empty()) {
        // After each model event, every driver gets eventHandled(). The listener is registered
        // only when there are timers; otherwise its id stays 0, which the destructor checks before
        // removing it.
        afterEventListener_ = form_.boundary().addAfterEvent([this] {
            for (TimerDriver* timer : timers_)
                timer->eventHandled();
        });
    }
    for (const forms::Form::Shortcut& shortcut : form_.shortcuts) {
        auto* keys = new QShortcut(QKeySequence(QString::fromStdString(shortcut.keys)), this);
        // The key text is copied so the lambda holds no reference into form_.shortcuts.
        const std::string which = shortcut.keys;
        QObject::connect(keys, &QShortcut::activated, this,
                         [this, which] { form_.user().pressShortcut(which); });
    }
    // Sends the initial title, size and colours as if the model had reported them. Background
    // shares its case with Typeface, so this also sets the font.
    propertyChanged(forms::Property::Text);
    propertyChanged(forms::Property::Geometry);
    propertyChanged(forms::Property::Background);
    applyFocus();
}

void FormView::showHelpPanel(const std::array<forms::Label*, 12>& lines)
{
    std::array<LabelAdapter*, 12> adapters{};
    for (std::size_t i = 0; i < lines.size(); ++i)
        adapters[i] = static_cast<LabelAdapter*>(adapters_.at(lines[i]));
    helpPanel_ = std::make_unique<HelpPanelView>(lines, adapters, words_.translation);
    for (LabelAdapter* line : adapters)
        line->showThrough([this] {
            if (helpPanel_) helpPanel_->show();
        });
}

FormView::~FormView()
{
    if (afterEventListener_ != 0) form_.boundary().removeAfterEvent(afterEventListener_);
    form_.setObserver(nullptr);
    // The timers leave the wake schedule before it goes.
    for (TimerDriver* timer : timers_)
        delete timer;
    delete wakes_;
}

void FormView::build(forms::Control& control, QWidget* container)
{
    ControlAdapter* adapter = makeAdapter(control, container);
    if (adapter == nullptr) return;
    adapters_[&control] = adapter;
    adapter->setWords(words_);
    for (forms::Control* child : control.children())
        build(*child, adapter->widget());
    adapter->applyAll();
}

QWidget* FormView::widgetOf(const forms::Control& control) const
{
    const auto found = adapters_.find(&control);
    return found == adapters_.end() ? nullptr : found->second->widget();
}

void FormView::propertyChanged(forms::Property property)
{
    switch (property) {
    case forms::Property::Text: {
        // "Velmora v1.07 — /dev/ttyUSB0 921600 8E1": the caption, then what the program adds.
        QString title = words_.text(form_.caption());
        if (!form_.titleDetail().empty())
            title += QStringLiteral(" \u2014 ") + words_.text(form_.titleDetail());
        setWindowTitle(title);
        break;
    }
    case forms::Property::Geometry:
        // Minimum sizes are outer sizes, like the size. A model minimum of 400x300 becomes a
        // client minimum of 392x273, and one smaller than the frame clamps at 0.
        if (form_.minimumWidth() > 0 || form_.minimumHeight() > 0) {
            setMinimumSize(std::max(form_.minimumWidth() - kFrameWidth, 0),
                           std::max(form_.minimumHeight() - kFrameHeight, 0));
        }
        resize(form_.width() - kFrameWidth, form_.height() - kFrameHeight);
        break;
    case forms::Property::Background:
    case forms::Property::Typeface: {
        QPalette palette = this->palette();
        palette.setColor(QPalette::Window, toQt(form_.color()));
        setPalette(palette);
        setAutoFillBackground(true);
        setFont(toQt(form_.font()));
        break;
    }
    case forms::Property::Focus:
        applyFocus();
        break;
    case forms::Property::Visible:
        // Only a hide is reported; showing the window again calls nothing.
        if (!form_.visible() && onHidden) onHidden();
        break;
    default:
        break;
    }
}

void FormView::applyFocus()
{
    const forms::Control* focused = form_.focusedControl();
    if (focused == nullptr) return;
    // Focus is set only when it would change, so a repeated Focus notice causes no new focus
    // events.
    if (QWidget* widget = widgetOf(*focused); widget != nullptr && !widget->hasFocus())
        widget->setFocus();
}

void FormView::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    // The frame changed the window's size (a drag, maximising, the desktop): the controls
    // follow in the model, which sends their new places back.
    const int width = event->size().width() + kFrameWidth;
    const int height = event->size().height() + kFrameHeight;
    // Example: the model at 800x600 calls resize(792, 573), and the resulting event adds the frame
    // back to 800x600. That equals the model's size, so the model's own changes are not echoed
    // back to it.
    if (width != form_.width() || height != form_.height()) form_.user().resize(width, height);
}

void FormView::closeEvent(QCloseEvent* event)
{
    // With no handler set, the window closes; a handler returning false keeps it open.
    if (onCloseRequest && !onCloseRequest()) {
        event->ignore();
        return;
    }
    event->accept();
}

} // namespace velmora::qtview
