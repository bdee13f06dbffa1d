/*
 * Adapters for controls that show things rather than take text: labels, panels, pictures, and the
 * up-down arrow pair. Each one creates its Qt widget through the ControlAdapter base. Each maps
 * the model's property changes onto that widget in apply() and ignores properties it does not
 * show. Only the up-down pair sends input back to the model, through the control's user()
 * interface.
 */
#include "qtview/static_adapters.h"

#include "forms/simple_controls.h"
#include "forms/user_input.h"
#include "qtview/convert.h"
#include "qtview/pictures.h"

#include <QLabel>
#include <QPainter>
#include <QToolButton>
#include <QVBoxLayout>

namespace velmora::qtview {

LabelAdapter::LabelAdapter(forms::Control& control, QWidget* parent)
    : ControlAdapter(control, new QLabel(parent)), label_(static_cast<QLabel*>(widget()))
{
    // Plain text, so a caption containing '<' is never read as rich text.
    label_->setTextFormat(Qt::PlainText);
    label_->setMargin(0);
    label_->setIndent(1);
}

void LabelAdapter::showThrough(std::function<void()> showGroup)
{
    // The group function runs once straight away, so the label shows the group's text from the
    // start and not only after its first change.
    showGroup_ = std::move(showGroup);
    showGroup_();
}

void LabelAdapter::showCaption(const QString& text)
{
    label_->setText(text);
}

void LabelAdapter::apply(forms::Property property)
{
    const auto& label = static_cast<const forms::Label&>(control_);
    switch (property) {
    case forms::Property::Text:
    case forms::Property::Typeface:
        // A label handed to a group sets no text of its own. The group function decides what is
        // shown, and showCaption is how it can set this label's text.
        if (showGroup_) {
            showGroup_();
        } else if (label.font().name == "Symbol") {
            label_->setText(displayText(label.caption(), label.font())); // arrows, not words
        } else {
            label_->setText(shownText());
        }
        break;
    case forms::Property::Alignment: {
        Qt::Alignment horizontal = Qt::AlignLeft;
        if (label.alignment() == forms::Label::Align::Center) horizontal = Qt::AlignHCenter;
        if (label.alignment() == forms::Label::Align::Right) horizontal = Qt::AlignRight;
        // Vertical alignment is always top. Horizontal alignment follows the model, and is Left
        // unless the model says Center or Right.
        label_->setAlignment(horizontal | Qt::AlignTop);
        break;
    }
    case forms::Property::Border:
        label_->setFrameStyle(label.sunken() ? (QFrame::Panel | QFrame::Sunken) : QFrame::NoFrame);
        label_->setLineWidth(1);
        break;
    default:
        break;
    }
}

PanelAdapter::PanelAdapter(forms::Control& control, QWidget* parent)
    : ControlAdapter(control, new QFrame(parent)), frame_(static_cast<QFrame*>(widget()))
{
}

void PanelAdapter::apply(forms::Property property)
{
    if (property != forms::Property::Border) return;
    // Only Border matters here. Raised and Lowered each give a one-pixel panel frame, and None
    // gives no frame.
    switch (static_cast<const forms::Panel&>(control_).bevel()) {
    case forms::Panel::Bevel::None:
        frame_->setFrameStyle(QFrame::NoFrame);
        break;
    case forms::Panel::Bevel::Raised:
        frame_->setFrameStyle(QFrame::Panel | QFrame::Raised);
        break;
    case forms::Panel::Bevel::Lowered:
        frame_->setFrameStyle(QFrame::Panel | QFrame::Sunken);
        break;
    }
    frame_->setLineWidth(1);
}

UpDownAdapter::UpDownAdapter(forms::Control& control, QWidget* parent)
    : ControlAdapter(control, new QWidget(parent))
{
    auto* layout = new QVBoxLayout(widget());
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    // Two stacked buttons, up first, share the widget's height. They auto-repeat while held and
    // take no focus, so keyboard focus stays on other controls.
    for (const bool up : {true, false}) {
        auto* arrow = new QToolButton(widget());
        arrow->setArrowType(up ? Qt::UpArrow : Qt::DownArrow);
        arrow->setAutoRepeat(true);
        arrow->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
        arrow->setFocusPolicy(Qt::NoFocus);
        layout->addWidget(arrow);
        // Each click, including each auto-repeat, tells the model which arrow was pressed.
        QObject::connect(arrow, &QToolButton::clicked, this,
                         [this, up] { control_.user().clickArrow(up); });
    }
}

namespace {
class PictureWidget : public QWidget
{
public:
    PictureWidget(const ImageAdapter& adapter, QWidget* parent) : QWidget(parent), adapter_(adapter)
    {
    }

protected:
    // Every paint reads the model's current picture and draws it into the whole widget rectangle,
    // using the adapter's words for any text it holds.
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        const auto& image = static_cast<const forms::Image&>(adapter_.control());
        drawPicture(image.picture(), painter, rect(), adapter_.words());
    }

private:
    const ImageAdapter& adapter_;
};
} // namespace

// The picture widget keeps a reference to this adapter so that at paint time it can reach the
// control and the words.
ImageAdapter::ImageAdapter(forms::Control& control, QWidget* parent)
    : ControlAdapter(control, new PictureWidget(*this, parent))
{
}

void ImageAdapter::apply(forms::Property property)
{
    // A new picture only schedules a repaint; paintEvent then reads the picture from the model.
    if (property == forms::Property::Picture) widget()->update();
}

} // namespace velmora::qtview
