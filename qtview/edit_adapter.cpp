#include "qtview/edit_adapter.h"

#include "forms/edit.h"
#include "forms/user_input.h"
#include "qtview/convert.h"

#include <QLineEdit>
#include <limits>

namespace velmora::qtview {

EditAdapter::EditAdapter(forms::Edit& edit, QWidget* parent)
    : ControlAdapter(edit, new QLineEdit(parent)), edit_(edit),
      line_(static_cast<QLineEdit*>(widget()))
{
    // The typing limit is kept here and not with setMaxLength, which would also cut text that
    // the program itself puts into the field. The widget's own default limit (32,767
    // characters) is lifted for the same reason: it would cut a long pasted command, and text
    // set by the program, without a word.
    line_->setMaxLength(std::numeric_limits<int>::max());
    QObject::connect(line_, &QLineEdit::textEdited, this, [this](const QString& text) {
        if (applying_) return;
        edit_.user().editText(fromQt(text));
        // The model may have refused the edit (typing limit, read-only).
        if (fromQt(line_->text()) != edit_.text()) propertyChanged(forms::Property::Text);
    });
}

void EditAdapter::apply(forms::Property property)
{
    switch (property) {
    case forms::Property::Text:
        if (!edit_.textIsData()) {
            line_->setText(shownText()); // the program's words in a read-only field
        } else if (fromQt(line_->text()) != edit_.text()) {
            line_->setText(toQt(edit_.text()));
        }
        break;
    case forms::Property::ReadOnly:
        line_->setReadOnly(edit_.readOnly());
        break;
    case forms::Property::Border:
        line_->setFrame(edit_.bordered());
        break;
    default:
        break;
    }
}

bool EditAdapter::hasRoom() const
{
    const std::size_t limit = edit_.typingLimit();
    if (limit == 0) return true;
    const auto length =
        static_cast<std::size_t>(line_->text().size() - line_->selectedText().size());
    return length < limit;
}

void EditAdapter::insertCharacter(char character)
{
    line_->insert(toQt(std::string_view(&character, 1)));
    edit_.user().editText(fromQt(line_->text()));
}

} // namespace velmora::qtview
