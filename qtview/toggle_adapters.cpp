/*
 * Shows a model check box or radio button as a Qt toggle whose state comes from the model. A click
 * is passed to the model, and the widget is then set back to the model's checked state. Qt's own
 * toggling therefore never decides what is shown.
 */
#include "qtview/toggle_adapters.h"

#include "forms/toggles.h"
#include "forms/user_input.h"
#include "qtview/literal_text.h"

#include <QCheckBox>
#include <QRadioButton>

namespace velmora::qtview {

namespace {
QAbstractButton* makeToggle(forms::Control& control, QWidget* parent)
{
    if (control.kind() == forms::ControlKind::RadioButton) {
        auto* radio = new QRadioButton(parent);
        // Qt's automatic grouping is switched off, so a click cannot uncheck sibling buttons
        // behind the model's back.
        radio->setAutoExclusive(false);
        return radio;
    }
    return new QCheckBox(parent);
}
} // namespace

ToggleAdapter::ToggleAdapter(forms::Control& control, QWidget* parent)
    : ControlAdapter(control, makeToggle(control, parent)),
      toggle_(static_cast<QAbstractButton*>(widget()))
{
    QObject::connect(toggle_, &QAbstractButton::clicked, this, [this] {
        control_.user().click();
        propertyChanged(forms::Property::Checked); // Qt toggled on its own; show the model's state
    });
}

bool ToggleAdapter::checkedInModel() const
{
    // The control's kind picks which model type to read, matching the widget that makeToggle
    // built.
    if (control_.kind() == forms::ControlKind::RadioButton) {
        return static_cast<const forms::RadioButton&>(control_).checked();
    }
    return static_cast<const forms::CheckBox&>(control_).checked();
}

void ToggleAdapter::apply(forms::Property property)
{
    switch (property) {
    case forms::Property::Text:
        toggle_->setText(literalCaption(shownText()));
        break;
    case forms::Property::Checked:
        toggle_->setChecked(checkedInModel());
        break;
    default:
        break;
    }
}

} // namespace velmora::qtview
