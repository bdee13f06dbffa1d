/*
 * Holds the state shared by every control and the rules of its tree. A control links itself into
 * its parent's child list when built and unlinks when destroyed. Size changes ripple down through
 * followParent according to each child's anchors. Colour and font are looked up through the
 * parents until one has its own. Each setter compares before storing and notifies the observer
 * only on a real change, while the focus itself is kept by the form.
 */
#include "forms/control.h"

#include "forms/form.h"
#include "forms/user_input.h"

#include <algorithm>

namespace velmora::forms {

namespace {

// Kinds whose text starts out as the user's data; every other kind starts with textIsData false.
bool holdsData(ControlKind kind)
{
    switch (kind) {
    case ControlKind::Edit:
    case ControlKind::Memo:
    case ControlKind::LogMemo:
    case ControlKind::ListBox:
    case ControlKind::ComboBox:
        return true;
    default:
        return false;
    }
}

} // namespace

Control::Control(Form& form, Control* parent, ControlKind kind, std::string name)
    : form_(form), parent_(parent), kind_(kind), name_(std::move(name)),
      textIsData_(holdsData(kind))
{
    // The parent pointer is not owned; the child list exists so setBounds can reach the children.
    if (parent_ != nullptr) parent_->children_.push_back(this);
}

Control::~Control()
{
    // Unlinks from the parent so that a later resize of the parent never reaches a destroyed
    // child.
    if (parent_ != nullptr) std::erase(parent_->children_, this);
}

void Control::setBounds(Bounds bounds)
{
    if (bounds == bounds_) return;
    // Taken before bounds_ is overwritten; a pure move notifies but leaves the children where they
    // are.
    const int widthChange = bounds.width - bounds_.width;
    const int heightChange = bounds.height - bounds_.height;
    bounds_ = bounds;
    notify(Property::Geometry);
    if (widthChange == 0 && heightChange == 0) return;
    // Recursive: each child's setBounds passes its own size change on to its children.
    for (Control* child : children_)
        child->followParent(widthChange, heightChange);
}

void Control::followParent(int widthChange, int heightChange)
{
    // Sizes are kept as computed, below zero too, so that growing back restores them exactly;
    // the front end shows a negative size as nothing.
    Bounds moved = bounds_;
    // If the parent grows by 40 wide, a control anchored left and right widens by 40, one anchored
    // right alone moves 40, and one without a right anchor stays put; the vertical anchors work
    // the same way.
    if ((anchors_ & AnchorRight) != 0) {
        if ((anchors_ & AnchorLeft) != 0) {
            moved.width += widthChange;
        } else {
            moved.left += widthChange;
        }
    }
    if ((anchors_ & AnchorBottom) != 0) {
        if ((anchors_ & AnchorTop) != 0) {
            moved.height += heightChange;
        } else {
            moved.top += heightChange;
        }
    }
    setBounds(moved);
}

void Control::setLeft(int left)
{
    setBounds({left, bounds_.top, bounds_.width, bounds_.height});
}
void Control::setTop(int top)
{
    setBounds({bounds_.left, top, bounds_.width, bounds_.height});
}
void Control::setWidth(int width)
{
    setBounds({bounds_.left, bounds_.top, width, bounds_.height});
}
void Control::setHeight(int height)
{
    setBounds({bounds_.left, bounds_.top, bounds_.width, height});
}

void Control::setVisible(bool visible)
{
    if (visible == visible_) return;
    visible_ = visible;
    notify(Property::Visible);
}

void Control::setEnabled(bool enabled)
{
    if (enabled == enabled_) return;
    enabled_ = enabled;
    notify(Property::Enabled);
}

bool Control::showing() const
{
    // Walks up to the root, so any hidden ancestor hides this control; a form starts hidden.
    for (const Control* c = this; c != nullptr; c = c->parent_) {
        if (!c->visible_) return false;
    }
    return true;
}

bool Control::usable() const
{
    // A hidden control is never usable, even when it and all its parents are enabled.
    if (!showing()) return false;
    for (const Control* c = this; c != nullptr; c = c->parent_) {
        if (!c->enabled_) return false;
    }
    return true;
}

// The base only stores; subclasses override this to add lookups or handlers and call storeText for
// the plain store.
void Control::setText(std::string_view text)
{
    storeText(text);
}

void Control::storeText(std::string_view text)
{
    if (text == text_) return;
    text_ = text;
    notify(Property::Text);
}

void Control::setTextIsData(bool data)
{
    if (data == textIsData_) return;
    textIsData_ = data;
    notify(Property::Text);
}

void Control::setHintIsData(bool data)
{
    if (data == hintIsData_) return;
    hintIsData_ = data;
    notify(Property::Hint);
}

Color Control::color() const
{
    for (const Control* c = this; c != nullptr; c = c->parent_) {
        // The nearest own colour up the chain wins; if none is set anywhere, the button face
        // colour is used.
        if (c->color_) return *c->color_;
    }
    return colors::kBtnFace;
}

void Control::setColor(Color color)
{
    // An empty optional never equals a value, so setting the colour already inherited still makes
    // it the control's own and notifies.
    if (color_ == color) return;
    color_ = color;
    notify(Property::Background);
}

Font Control::font() const
{
    for (const Control* c = this; c != nullptr; c = c->parent_) {
        if (c->font_) return *c->font_;
    }
    // With no own font anywhere in the chain, a default Font.
    return Font{};
}

void Control::setFont(const Font& font)
{
    if (font_ == font) return;
    font_ = font;
    notify(Property::Typeface);
}

void Control::setHint(std::string_view hint)
{
    if (hint == hint_) return;
    hint_ = hint;
    notify(Property::Hint);
}

void Control::setShowHint(bool show)
{
    if (show == showHint_) return;
    showHint_ = show;
    notify(Property::Hint);
}

bool Control::focused() const
{
    // The focus lives only in the form; a control keeps no flag of its own.
    return form_.focusedControl() == this;
}

void Control::setFocus()
{
    form_.moveFocus(this);
}

UserInput Control::user()
{
    return UserInput(*this);
}

void Control::notify(Property property)
{
    // Without an observer, changes are kept but reported to no one.
    if (observer_ != nullptr) observer_->propertyChanged(property);
}

void Control::userClick()
{
    // The base click only runs onClick; kinds with more to do override it.
    if (onClick) onClick();
}

} // namespace velmora::forms
