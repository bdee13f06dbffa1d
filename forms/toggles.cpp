/*
 * Setters for check boxes and radio buttons: each reports Property::Checked and runs onClick only
 * when the state actually changes.
 */
#include "forms/toggles.h"

namespace velmora::forms {

void CheckBox::setChecked(bool checked)
{
    if (checked == checked_) return;
    checked_ = checked;
    notify(Property::Checked);
    if (onClick) onClick();
}

void RadioButton::setChecked(bool checked)
{
    if (checked == checked_) return;
    checked_ = checked;
    notify(Property::Checked);
    // Unchecking stops here. Checking unchecks every other radio button under the same parent;
    // each of those reports its own change but, being unchecked, runs no handler and goes no
    // further.
    if (!checked) return;
    if (parent() != nullptr) {
        for (Control* sibling : parent()->children()) {
            if (sibling != this && sibling->kind() == ControlKind::RadioButton) {
                static_cast<RadioButton*>(sibling)->setChecked(false);
            }
        }
    }
    if (onClick) onClick();
}

} // namespace velmora::forms
