#pragma once

#include "qtview/control_adapter.h"

class QAbstractButton;

namespace velmora::qtview {

// A check box or a radio button. The model decides the state (radio buttons are exclusive
// there, not in Qt); the widget only shows it.
class ToggleAdapter : public ControlAdapter
{
public:
    ToggleAdapter(forms::Control& control, QWidget* parent);

protected:
    void apply(forms::Property property) override;

private:
    bool checkedInModel() const;

    QAbstractButton* toggle_;
};

} // namespace velmora::qtview
