#include "qtview/button_adapter.h"

#include "forms/user_input.h"
#include "qtview/literal_text.h"

#include <QPushButton>

namespace velmora::qtview {

ButtonAdapter::ButtonAdapter(forms::Control& control, QWidget* parent)
    : ControlAdapter(control, new QPushButton(parent)), button_(static_cast<QPushButton*>(widget()))
{
    button_->setAutoDefault(false);
    QObject::connect(button_, &QPushButton::clicked, this, [this] { control_.user().click(); });
}

void ButtonAdapter::apply(forms::Property property)
{
    if (property == forms::Property::Text) button_->setText(literalCaption(shownText()));
}

} // namespace velmora::qtview
