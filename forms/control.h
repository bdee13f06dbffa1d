#pragma once

#include "forms/color.h"
#include "forms/font.h"
#include "forms/observer.h"

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace velmora::forms {

class Form;
class UserInput;

enum class ControlKind
{
    Form,
    Panel,
    Button,
    Edit,
    Memo,
    LogMemo,
    ListBox,
    ComboBox,
    RadioButton,
    CheckBox,
    Label,
    UpDown,
    Image,
    Timer,
};

enum Anchor : unsigned
{
    AnchorLeft = 1,
    AnchorTop = 2,
    AnchorRight = 4,
    AnchorBottom = 8,
};

struct Bounds
{
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;

    bool operator==(const Bounds&) const = default;
};

// One entry of a control's context menu: its caption and what choosing it does.
struct MenuItem
{
    std::string caption;
    std::function<void()> onChoose;
};

// One control of a window: a name, a place in its parent, the common properties and the
// handlers of the events the program reacts to. Changes made from code notify the observer
// (the front end); changes made by the user come in through user() and run inside the form's
// event boundary.
class Control
{
public:
    using Handler = std::function<void()>;

    Control(Form& form, Control* parent, ControlKind kind, std::string name);
    virtual ~Control();
    Control(const Control&) = delete;
    Control& operator=(const Control&) = delete;

    ControlKind kind() const { return kind_; }
    const std::string& name() const { return name_; }
    Control* parent() const { return parent_; }
    const std::vector<Control*>& children() const { return children_; }
    Form& form() const { return form_; }

    const Bounds& bounds() const { return bounds_; }
    int left() const { return bounds_.left; }
    int top() const { return bounds_.top; }
    int width() const { return bounds_.width; }
    int height() const { return bounds_.height; }
    void setBounds(Bounds bounds);
    void setLeft(int left);
    void setTop(int top);
    void setWidth(int width);
    void setHeight(int height);
    // The parent's edges this control keeps its distance to when the parent changes size: a
    // control anchored to both left and right (top and bottom) stretches, one anchored to the
    // right (bottom) alone moves.
    unsigned anchors() const { return anchors_; }
    void setAnchors(unsigned anchors) { anchors_ = anchors; }

    bool visible() const { return visible_; }
    void setVisible(bool visible);
    bool enabled() const { return enabled_; }
    void setEnabled(bool enabled);
    // Seen by the user: this control and every parent visible.
    bool showing() const;
    // Takes user input: showing, and this control and every parent enabled.
    bool usable() const;

    int tag() const { return tag_; }
    void setTag(int tag) { tag_ = tag; }

    // The text of edit boxes and lists, the caption of buttons, labels and windows.
    const std::string& text() const { return text_; }
    virtual void setText(std::string_view text);
    const std::string& caption() const { return text_; }
    void setCaption(std::string_view caption) { setText(caption); }

    // Colour and font follow the parent until set on the control itself.
    Color color() const;
    void setColor(Color color);
    // Whether the colour was set on this control rather than taken from its parent.
    bool hasOwnColor() const { return color_.has_value(); }
    Font font() const;
    void setFont(const Font& font);

    const std::string& hint() const { return hint_; }
    void setHint(std::string_view hint);
    bool showHint() const { return showHint_; }
    void setShowHint(bool show);

    // Whose words the control shows. The program's own (captions, hints) the front end shows in
    // the user's language; the user's data (a macro's name or command, a list's name, a file's
    // lines, the port's bytes) it shows as they are. An edit box's, memo's or list's text is
    // data unless the design says otherwise; a caption is the program's unless the design says
    // it shows data, and so is a hint.
    bool textIsData() const { return textIsData_; }
    void setTextIsData(bool data);
    bool hintIsData() const { return hintIsData_; }
    void setHintIsData(bool data);

    // Whether the control can hold the keyboard focus.
    virtual bool focusable() const { return false; }
    bool focused() const;
    // Moves the focus here from code; runs the exit and enter handlers.
    void setFocus();

    // The person at the keyboard and mouse: the way the front end and the tests come in.
    UserInput user();

    void setObserver(ControlObserver* observer) { observer_ = observer; }
    ControlObserver* observer() const { return observer_; }

    Handler onClick;
    Handler onDblClick;
    Handler onMouseMove;
    Handler onEnter;
    Handler onExit;
    std::function<void(char& key)> onKeyPress; // set key to 0 to swallow it
    std::function<void(int virtualKey)> onKeyUp;
    // The menu the right mouse button opens on the control, in order; empty for none. Set
    // before the front end shows the window. It is offered also while the control is disabled:
    // its entries act beside the control (open a dialog), they do not edit it.
    std::vector<MenuItem> contextMenu;

protected:
    void notify(Property property);
    void storeText(std::string_view text);
    // What a user's click does on this kind of control.
    virtual void userClick();
    // A character typed while the control has the focus, after the key-press handler let it
    // through.
    virtual void userCharacter(char key) { (void)key; }
    // The user's editing replaced the whole text (the front end's edit widgets report so).
    virtual void userEditedText(std::string_view text) { (void)text; }
    // Pasted text that the key-press handler let through, to replace characters from..to
    // (either may lie past the end). Returns how many characters went in.
    virtual std::size_t userPasted(std::string_view text, std::size_t from, std::size_t to)
    {
        (void)text, (void)from, (void)to;
        return 0;
    }
    virtual void userSelect(int index) { (void)index; }

private:
    friend class UserInput;

    // The parent's size changed by this much.
    void followParent(int widthChange, int heightChange);

    Form& form_;
    Control* parent_;
    ControlKind kind_;
    std::string name_;
    std::vector<Control*> children_;
    Bounds bounds_;
    unsigned anchors_ = AnchorLeft | AnchorTop;
    bool visible_ = true;
    bool enabled_ = true;
    int tag_ = 0;
    std::string text_;
    std::optional<Color> color_;
    std::optional<Font> font_;
    std::string hint_;
    bool showHint_ = false;
    bool textIsData_;
    bool hintIsData_ = false;
    ControlObserver* observer_ = nullptr;
};

} // namespace velmora::forms
