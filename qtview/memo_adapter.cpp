#include "qtview/memo_adapter.h"

#include "forms/memo.h"
#include "forms/user_input.h"
#include "qtview/convert.h"
#include "qtview/log_lines_view.h"

#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTextCursor>
#include <QTimer>

namespace velmora::qtview {

QString visibleText(std::string_view windows1251)
{
    QString text = toQt(windows1251);
    for (QChar& c : text) {
        const char16_t code = c.unicode();
        if (code < 0x20)
            c = QChar(char16_t(0x2400 + code));
        else if (code == 0x7F)
            c = QChar(char16_t(0x2421));
    }
    return text;
}

MemoAdapter::MemoAdapter(forms::Memo& memo, QWidget* parent)
    : ControlAdapter(memo, new QPlainTextEdit(parent)), memo_(memo),
      text_(static_cast<QPlainTextEdit*>(widget()))
{
    text_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    text_->setLineWrapMode(QPlainTextEdit::NoWrap);
    text_->setUndoRedoEnabled(false);
    watch(text_->viewport());
    QObject::connect(text_, &QPlainTextEdit::textChanged, this, [this] {
        if (!applying_) memo_.user().editText(fromQt(text_->toPlainText()));
    });
}

void MemoAdapter::linesAppended(std::size_t firstNewLine)
{
    (void)firstNewLine; // everything past what is shown goes in at the next update
    scheduleUpdate();
}

void MemoAdapter::apply(forms::Property property)
{
    switch (property) {
    case forms::Property::Lines:
        resetPending_ = true;
        scheduleUpdate();
        break;
    case forms::Property::ReadOnly:
        text_->setReadOnly(memo_.readOnly());
        break;
    default:
        break;
    }
}

void MemoAdapter::scheduleUpdate()
{
    if (updateScheduled_) return;
    updateScheduled_ = true;
    QTimer::singleShot(0, this, [this] { update(); });
}

void MemoAdapter::update()
{
    updateScheduled_ = false;
    applying_ = true;
    const auto& lines = memo_.lines();
    if (resetPending_ || shownLines_ > lines.size()) {
        text_->clear();
        shownLines_ = 0;
        resetPending_ = false;
    }
    if (shownLines_ < lines.size()) {
        QScrollBar* scroll = text_->verticalScrollBar();
        const bool following = scroll->value() == scroll->maximum();
        QString block;
        for (std::size_t i = shownLines_; i < lines.size(); ++i) {
            if (i > 0) block += QChar('\n');
            block += visibleText(lines[i]);
        }
        QTextCursor end(text_->document());
        end.movePosition(QTextCursor::End);
        end.insertText(block);
        shownLines_ = lines.size();
        if (following) scroll->setValue(scroll->maximum());
    }
    applying_ = false;
}

LogAdapter::LogAdapter(forms::Memo& memo, QWidget* parent)
    : ControlAdapter(memo, new LogLinesView(memo.lines(), parent)),
      view_(static_cast<LogLinesView*>(widget()))
{
    watch(view_->viewport());
}

void LogAdapter::linesAppended(std::size_t firstNewLine)
{
    (void)firstNewLine;
    view_->linesAdded();
}

void LogAdapter::apply(forms::Property property)
{
    if (property == forms::Property::Lines) view_->linesReset();
}

} // namespace velmora::qtview
