#pragma once

#include "forms/control.h"

namespace velmora::forms {

// A framed area that holds other controls.
class Panel : public Control
{
public:
    enum class Bevel
    {
        None,
        Raised,
        Lowered,
    };

    Panel(Form& form, Control* parent, std::string name)
        : Control(form, parent, ControlKind::Panel, std::move(name))
    {
    }
    Bevel bevel() const { return bevel_; }
    void setBevel(Bevel bevel)
    {
        bevel_ = bevel;
        notify(Property::Border);
    }

private:
    Bevel bevel_ = Bevel::Raised;
};

class Button : public Control
{
public:
    Button(Form& form, Control* parent, std::string name)
        : Control(form, parent, ControlKind::Button, std::move(name))
    {
    }
    bool focusable() const override { return true; }
};

// A label or a static text: a caption with an alignment and an optional sunken border.
class Label : public Control
{
public:
    enum class Align
    {
        Left,
        Center,
        Right,
    };

    Label(Form& form, Control* parent, std::string name)
        : Control(form, parent, ControlKind::Label, std::move(name))
    {
    }
    Align alignment() const { return alignment_; }
    void setAlignment(Align alignment)
    {
        alignment_ = alignment;
        notify(Property::Alignment);
    }
    bool sunken() const { return sunken_; }
    void setSunken(bool sunken)
    {
        sunken_ = sunken;
        notify(Property::Border);
    }

private:
    Align alignment_ = Align::Left;
    bool sunken_ = false;
};

// The pair of small arrow buttons beside a number.
class UpDown : public Control
{
public:
    UpDown(Form& form, Control* parent, std::string name)
        : Control(form, parent, ControlKind::UpDown, std::move(name))
    {
    }
    bool focusable() const override { return true; }

    std::function<void(bool up)> onArrowClick;
};

// A picture; the front end draws the artwork named by picture().
class Image : public Control
{
public:
    Image(Form& form, Control* parent, std::string name)
        : Control(form, parent, ControlKind::Image, std::move(name))
    {
    }
    const std::string& picture() const { return picture_; }
    void setPicture(std::string picture)
    {
        picture_ = std::move(picture);
        notify(Property::Picture);
    }

private:
    std::string picture_;
};

} // namespace velmora::forms
