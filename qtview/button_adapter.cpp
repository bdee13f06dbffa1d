/*
 * Shows a control as a push button whose click goes into the model's user path. The caption is cut
 * with an ellipsis to fit the button's content area, and the full caption then moves into the
 * tool-tip above the hint.
 */
#include "qtview/button_adapter.h"

#include "forms/user_input.h"
#include "qtview/literal_text.h"

#include <QPushButton>
#include <QStyle>
#include <QStyleOptionButton>

namespace velmora::qtview {

ButtonAdapter::ButtonAdapter(forms::Control& control, QWidget* parent)
    : ControlAdapter(control, new QPushButton(parent)), button_(static_cast<QPushButton*>(widget()))
{
    // Stops the button from becoming a dialog's default while it has focus, so that pressing Enter
    // does not press it.
    button_->setAutoDefault(false);
    QObject::connect(button_, &QPushButton::clicked, this, [this] { control_.user().click(); });
}

void ButtonAdapter::apply(forms::Property property)
{
    // Each of these properties changes the caption, the room for it, or the hint, so the fitting
    // is redone for each.
    switch (property) {
    case forms::Property::Text:
    case forms::Property::Geometry:
    case forms::Property::Typeface:
    case forms::Property::Hint:
        showCaption();
        break;
    default:
        break;
    }
}

void ButtonAdapter::showCaption()
{
    const QString caption = shownText();
    QStyleOptionButton option;
    option.initFrom(button_);
    option.text = caption;
    const int room =
        button_->style()->subElementRect(QStyle::SE_PushButtonContents, &option, button_).width();
    const QString shown = button_->fontMetrics().elidedText(caption, Qt::ElideRight, room);
    button_->setText(literalCaption(shown));
    // A macro's long name: the button shows its start, the tool-tip the whole of it.
    const QString hint = control_.showHint() ? shownHint() : QString();
    // If the caption fits, the tip is the hint alone; if it is cut and there is no hint, the tip
    // is the caption; otherwise it is both.
    const QString tip = shown == caption ? hint
                        : hint.isEmpty() ? caption
                                         : caption + QLatin1Char('\n') + hint;
    button_->setToolTip(tip.isEmpty() ? QString() : literalToolTip(tip));
}

} // namespace velmora::qtview
