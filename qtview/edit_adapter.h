#pragma once

#include "qtview/control_adapter.h"

class QLineEdit;

namespace velmora::forms {
class Edit;
}

namespace velmora::qtview {

class EditAdapter : public ControlAdapter
{
public:
    EditAdapter(forms::Edit& edit, QWidget* parent);

protected:
    void apply(forms::Property property) override;
    QPalette::ColorRole backgroundRole() const override { return QPalette::Base; }
    QPalette::ColorRole textRole() const override { return QPalette::Text; }
    bool hasRoom() const override;
    void insertCharacter(char character) override;

private:
    forms::Edit& edit_;
    QLineEdit* line_;
};

} // namespace velmora::qtview
