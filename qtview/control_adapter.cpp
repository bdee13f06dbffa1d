/*
 * Binds one model control to one Qt widget in both directions. Model changes arrive through
 * propertyChanged, which applies the shared properties (geometry, visibility, font, colours,
 * tool-tip) and then passes the same property to the subclass's apply; applyAll replays every
 * property once. In the other direction, an event filter on each watched widget turns keys,
 * clicks, mouse moves, focus and context menus into calls on the control's user path, but only
 * where the control has a handler.
 */
#include "qtview/control_adapter.h"

#include "forms/user_input.h"
#include "qtview/convert.h"
#include "qtview/literal_text.h"

#include <QContextMenuEvent>
#include <QEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <memory>

namespace velmora::qtview {

namespace {
// Every adapter uses these words until setWords gives it the words of its own window.
const WindowWords kUntranslated{Translation::untranslated(), ""};
} // namespace

// The widget is the adapter's QObject parent, so destroying the widget destroys the adapter along
// with it.
ControlAdapter::ControlAdapter(forms::Control& control, QWidget* widget)
    : QObject(widget), control_(control), widget_(widget), words_(&kUntranslated)
{
    control_.setObserver(this);
    // The mouse over a control is that control's alone: a move over a control without a
    // mouse-move handler must not reach the panel beneath it (which would clear the help).
    widget_->setAttribute(Qt::WA_NoMousePropagation);
    watch(widget_);
}

ControlAdapter::~ControlAdapter()
{
    // Detaching here stops the control from notifying an adapter that no longer exists.
    control_.setObserver(nullptr);
}

void ControlAdapter::watch(QWidget* widget)
{
    widget->installEventFilter(this);
    // Without tracking, Qt sends mouse moves only while a button is held down.
    if (control_.onMouseMove) widget->setMouseTracking(true);
}

void ControlAdapter::applyAll()
{
    // For a button, the last caption fitting happens with Text, after Geometry and Typeface have
    // already been set.
    for (const auto property :
         {forms::Property::Geometry, forms::Property::Visible, forms::Property::Enabled,
          forms::Property::Background, forms::Property::Typeface, forms::Property::Hint,
          forms::Property::Text, forms::Property::Items, forms::Property::Selection,
          forms::Property::Checked, forms::Property::ReadOnly, forms::Property::Lines,
          forms::Property::Picture, forms::Property::Alignment, forms::Property::Border}) {
        propertyChanged(property);
    }
}

void ControlAdapter::propertyChanged(forms::Property property)
{
    // The flag also covers the kind's own apply, so any signal the widget emits during either step
    // can be told apart from the user's doing.
    applying_ = true;
    switch (property) {
    case forms::Property::Geometry:
        applyGeometry();
        break;
    case forms::Property::Visible:
        widget_->setVisible(control_.visible());
        break;
    case forms::Property::Enabled:
        widget_->setEnabled(control_.enabled());
        break;
    // Both properties go through the same steps, because the font carries the text colour that
    // applyColors sets next to the background.
    case forms::Property::Background:
    case forms::Property::Typeface:
        widget_->setFont(toQt(control_.font()));
        applyColors();
        break;
    case forms::Property::Hint:
        applyHint();
        break;
    default:
        break;
    }
    apply(property);
    applying_ = false;
}

void ControlAdapter::applyGeometry()
{
    const forms::Bounds& b = control_.bounds();
    // A negative width or height from the model is shown as 0.
    widget_->setGeometry(b.left, b.top, std::max(b.width, 0), std::max(b.height, 0));
}

void ControlAdapter::applyColors()
{
    QPalette palette = widget_->palette();
    const QColor background = toQt(control_.color());
    QColor text = toQt(control_.font().color);
    // The desktop's text colour was chosen for the desktop's backgrounds: on a fixed colour of
    // the program's own (aqua, say) a dark theme's light text would vanish.
    if (forms::isSystemColor(control_.font().color) && !forms::isSystemColor(control_.color()))
        text = readableOn(text, background);
    palette.setColor(backgroundRole(), background);
    // A disabled control keeps the style's greyed text, so that it looks disabled.
    palette.setColor(QPalette::Active, textRole(), text);
    palette.setColor(QPalette::Inactive, textRole(), text);
    widget_->setPalette(palette);
    // Controls that take their parent's colour are see-through, as labels lying over other
    // controls (the arrow over the command line's end) need.
    widget_->setAutoFillBackground(backgroundRole() == QPalette::Window && control_.hasOwnColor());
}

QString ControlAdapter::shownText() const
{
    // User data is only converted; the program's own texts are looked up in the window's words.
    return control_.textIsData() ? toQt(control_.text()) : words_->text(control_.text());
}

QString ControlAdapter::shownHint() const
{
    return control_.hintIsData() ? toQt(control_.hint()) : words_->text(control_.hint());
}

void ControlAdapter::applyHint()
{
    widget_->setToolTip(control_.showHint() ? literalToolTip(shownHint()) : QString());
}

// Returning true stops the event here; every case except a swallowed or replaced key and a shown
// context menu also lets the widget have the event.
bool ControlAdapter::eventFilter(QObject* watched, QEvent* event)
{
    switch (event->type()) {
    case QEvent::KeyPress:
        return keyPressed(static_cast<QKeyEvent*>(event));
    case QEvent::KeyRelease: {
        const auto* key = static_cast<QKeyEvent*>(event);
        // Auto-repeat releases are ignored, so holding a key down reports a single key-up; keys
        // that have no virtual code are not reported.
        if (!key->isAutoRepeat() && control_.onKeyUp) {
            if (const int code = virtualKeyOf(*key); code != 0) control_.user().keyUp(code);
        }
        return false;
    }
    case QEvent::MouseMove:
        if (control_.onMouseMove) control_.user().mouseMove();
        return false;
    case QEvent::MouseButtonRelease:
        // Buttons and toggles report their clicks through their own signals.
        if (control_.onClick && (control_.kind() == forms::ControlKind::Edit ||
                                 control_.kind() == forms::ControlKind::Label ||
                                 control_.kind() == forms::ControlKind::Memo ||
                                 control_.kind() == forms::ControlKind::LogMemo)) {
            control_.user().click();
        }
        return false;
    case QEvent::MouseButtonDblClick:
        if (control_.onDblClick) control_.user().dblClick();
        return false;
    case QEvent::ContextMenu:
        // When the control has no menu of its own, the widget shows its usual one, if it has any.
        if (control_.contextMenu.empty()) return false;
        showContextMenu(watched, static_cast<QContextMenuEvent*>(event)->globalPos());
        return true;
    case QEvent::FocusIn:
        // A focus change the model made itself is not reported back as if the user had made it.
        if (control_.focusable() && !control_.focused()) control_.user().focus();
        return false;
    default:
        return false;
    }
}

QMenu* ControlAdapter::standardContextMenu(QObject* watched)
{
    auto* field = qobject_cast<QLineEdit*>(watched);
    // A disabled text field gets a plain menu instead of its copy and paste entries.
    return field != nullptr && field->isEnabled() ? field->createStandardContextMenu()
                                                  : new QMenu(widget_);
}

void ControlAdapter::showContextMenu(QObject* watched, const QPoint& where)
{
    // A text field keeps its own entries (copy, paste) above the control's.
    std::unique_ptr<QMenu> menu(standardContextMenu(watched));
    // The menu is owned by the unique_ptr and deleted once exec returns, which is after any chosen
    // action has run.
    if (!menu->isEmpty()) menu->addSeparator();
    for (std::size_t i = 0; i < control_.contextMenu.size(); ++i) {
        menu->addAction(literalCaption(words_->text(control_.contextMenu[i].caption)),
                        [this, i] { control_.user().chooseFromContextMenu(i); });
    }
    menu->exec(where);
}

// Turns the key into one character for the model, then decides who inserts it. If a handler turns
// 'a' into 'A', the widget's own 'a' is dropped and insertCharacter puts 'A' in. An unchanged 'a'
// goes back to the widget to insert. A handler that returns 0 drops the key altogether.
bool ControlAdapter::keyPressed(QKeyEvent* event)
{
    char typed = 0;
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        typed = '\r';
        break;
    case Qt::Key_Backspace:
        typed = '\b';
        break;
    case Qt::Key_Escape:
        typed = 27;
        break;
    default:
        if (event->text().size() == 1 && event->text()[0].isPrint())
            typed = characterFromQt(event->text()[0]);
        break;
    }
    if (typed == 0) return false; // not a character: the widget handles it (arrows, Delete)

    const char accepted = control_.user().pressKey(typed);
    if (accepted == 0) return true; // swallowed by the handler

    // Enter, Backspace and Escape map below 0x20, so they pass the room check; only characters
    // that would add text are refused once the limit is reached.
    const bool printable = static_cast<unsigned char>(accepted) >= 0x20;
    if (printable && !hasRoom()) return true;
    if (accepted != typed) {
        if (printable) insertCharacter(accepted);
        return true;
    }
    return false;
}

// Letters and digits keep Qt's key value, which equals the ASCII capital letter or digit (A = 65,
// 7 = 55). F1 to F12 become 112 to 123, so F5 is 116.
int virtualKeyOf(const QKeyEvent& event)
{
    const int key = event.key();
    switch (key) {
    case Qt::Key_Backspace:
        return 8;
    case Qt::Key_Tab:
        return 9;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        return 13;
    case Qt::Key_Shift:
        return 16;
    case Qt::Key_Control:
        return 17;
    case Qt::Key_Alt:
        return 18;
    case Qt::Key_Escape:
        return 27;
    case Qt::Key_Space:
        return 32;
    case Qt::Key_PageUp:
        return 33;
    case Qt::Key_PageDown:
        return 34;
    case Qt::Key_End:
        return 35;
    case Qt::Key_Home:
        return 36;
    case Qt::Key_Left:
        return 37;
    case Qt::Key_Up:
        return 38;
    case Qt::Key_Right:
        return 39;
    case Qt::Key_Down:
        return 40;
    case Qt::Key_Insert:
        return 45;
    case Qt::Key_Delete:
        return 46;
    default:
        break;
    }
    if ((key >= Qt::Key_0 && key <= Qt::Key_9) || (key >= Qt::Key_A && key <= Qt::Key_Z))
        return key;
    if (key >= Qt::Key_F1 && key <= Qt::Key_F12) return 112 + (key - Qt::Key_F1);
    return 0;
}

} // namespace velmora::qtview
