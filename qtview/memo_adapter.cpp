#include "qtview/memo_adapter.h"

#include "forms/memo.h"
#include "forms/user_input.h"
#include "qtview/convert.h"

#include <QPlainTextEdit>

namespace velmora::qtview {

MemoAdapter::MemoAdapter(forms::Memo& memo, QWidget* parent)
    : ControlAdapter(memo, new QPlainTextEdit(parent)), memo_(memo), text_(static_cast<QPlainTextEdit*>(widget()))
{
    text_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    text_->setLineWrapMode(QPlainTextEdit::NoWrap);
    watch(text_->viewport());
    QObject::connect(text_, &QPlainTextEdit::textChanged, this, [this] {
        if (!applying_) memo_.user().editText(fromQt(text_->toPlainText()));
    });
}

void MemoAdapter::linesAppended(std::size_t firstNewLine)
{
    applying_ = true;
    const auto& lines = memo_.lines();
    for (std::size_t i = firstNewLine; i < lines.size(); ++i) text_->appendPlainText(toQt(lines[i]));
    applying_ = false;
}

void MemoAdapter::apply(forms::Property property)
{
    switch (property) {
    case forms::Property::Lines:
        text_->clear();
        linesAppended(0);
        break;
    case forms::Property::ReadOnly:
        text_->setReadOnly(memo_.readOnly());
        break;
    default:
        break;
    }
}

} // namespace velmora::qtview
