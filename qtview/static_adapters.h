#pragma once

#include "qtview/control_adapter.h"

#include <functional>

class QFrame;
class QLabel;

namespace velmora::qtview {

// A label or static text.
class LabelAdapter : public ControlAdapter
{
public:
    LabelAdapter(forms::Control& control, QWidget* parent);

    // Leaves what the label shows to `showGroup`, run whenever its caption changes: for labels
    // whose captions together make one text (the help panel's lines).
    void showThrough(std::function<void()> showGroup);
    void showCaption(const QString& text);

protected:
    void apply(forms::Property property) override;

private:
    QLabel* label_;
    std::function<void()> showGroup_;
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
    // The words a picture holds, in the user's language.
    const WindowWords& words() const { return *words_; }

protected:
    void apply(forms::Property property) override;
};

} // namespace velmora::qtview
