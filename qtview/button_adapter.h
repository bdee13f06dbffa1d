#pragma once

#include "qtview/control_adapter.h"

class QPushButton;

namespace velmora::qtview {

class ButtonAdapter : public ControlAdapter
{
public:
    ButtonAdapter(forms::Control& control, QWidget* parent);

protected:
    void apply(forms::Property property) override;
    QPalette::ColorRole backgroundRole() const override { return QPalette::Button; }
    QPalette::ColorRole textRole() const override { return QPalette::ButtonText; }

private:
    // The caption as much as fits, ending in "…" when it does not, and then the whole of it in
    // the tool-tip above the hint.
    void showCaption();

    QPushButton* button_;
};

} // namespace velmora::qtview
