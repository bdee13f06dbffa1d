#pragma once

#include "forms/control.h"

namespace velmora::forms {

// A check box. Changing its state, from code or by the user, runs the click handler.
class CheckBox : public Control
{
public:
    CheckBox(Form& form, Control* parent, std::string name)
        : Control(form, parent, ControlKind::CheckBox, std::move(name))
    {
    }
    bool focusable() const override { return true; }

    bool checked() const { return checked_; }
    void setChecked(bool checked);

protected:
    void userClick() override { setChecked(!checked_); }

private:
    bool checked_ = false;
};

// A radio button, exclusive among the radio buttons of its parent. Checking it, from code or
// by the user, unchecks the others and runs its click handler; clicking a checked one does
// nothing.
class RadioButton : public Control
{
public:
    RadioButton(Form& form, Control* parent, std::string name)
        : Control(form, parent, ControlKind::RadioButton, std::move(name))
    {
    }
    bool focusable() const override { return true; }

    bool checked() const { return checked_; }
    void setChecked(bool checked);

protected:
    void userClick() override { setChecked(true); }

private:
    bool checked_ = false;
};

} // namespace velmora::forms
