#pragma once

#include "qtview/control_adapter.h"

class QFrame;
class QLabel;

namespace velmora::qtview {

// A label or static text.
class LabelAdapter : public ControlAdapter
{
public:
    LabelAdapter(forms::Control& control, QWidget* parent);

protected:
    void apply(forms::Property property) override;

private:
    QLabel* label_;
};

// A panel: a framed area holding other controls.
class PanelAdapter : public ControlAdapter
{
public:
    PanelAdapter(forms::Control& control, QWidget* parent);

protected:
    void apply(forms::Property property) override;

private:
    QFrame* frame_;
};

// The two arrow buttons of an up-down pair.
class UpDownAdapter : public ControlAdapter
{
public:
    UpDownAdapter(forms::Control& control, QWidget* parent);
};

// A picture drawn by the front end from the artwork's name.
class ImageAdapter : public ControlAdapter
{
public:
    ImageAdapter(forms::Control& control, QWidget* parent);

protected:
    void apply(forms::Property property) override;
};

} // namespace velmora::qtview
