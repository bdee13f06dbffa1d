/*
 * Shows a forms::Memo's lines in Qt widgets. MemoAdapter owns an editable SymbolTextEdit: model
 * changes only schedule an update(), which runs once from a zero-delay timer and appends the lines
 * not yet shown, or clears first when the list was replaced or shrank. Text typed by the user goes
 * back through memo_.user().editText, except while update() is writing. LogAdapter hands the model
 * to a LogLinesView and only tells it when lines grow or are reset.
 */
#include "qtview/memo_adapter.h"

#include "forms/memo.h"
#include "forms/user_input.h"
#include "qtview/convert.h"
#include "qtview/log_lines_view.h"
#include "qtview/symbol_text_edit.h"

#include <QMenu>
#include <QScrollBar>
#include <QTimer>

namespace velmora::qtview {

MemoAdapter::MemoAdapter(forms::Memo& memo, QWidget* parent)
    : ControlAdapter(memo, new SymbolTextEdit(parent)), memo_(memo),
      text_(static_cast<SymbolTextEdit*>(widget()))
{
    text_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    text_->setLineWrapMode(QPlainTextEdit::NoWrap);
    text_->setUndoRedoEnabled(false);
    watch(text_->viewport());
    // applying_ is true only inside update(), so text that update() appends is not sent back to
    // the model as a user edit.
    QObject::connect(text_, &QPlainTextEdit::textChanged, this, [this] {
        if (!applying_) memo_.user().editText(fromQt(text_->realText()));
    });
}

void MemoAdapter::linesAppended(std::size_t firstNewLine)
{
    (void)firstNewLine; // everything past what is shown goes in at the next update
    // firstNewLine is not needed: update() appends from shownLines_ up to the model's current
    // count.
    scheduleUpdate();
}

void MemoAdapter::apply(forms::Property property)
{
    switch (property) {
    case forms::Property::Lines:
        // A Lines change can replace the whole list, so the next update clears the widget before
        // appending.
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
    // Many calls in one event-loop pass make a single timer; update() clears the flag first.
    if (updateScheduled_) return;
    updateScheduled_ = true;
    QTimer::singleShot(0, this, [this] { update(); });
}

void MemoAdapter::update()
{
    updateScheduled_ = false;
    applying_ = true;
    const auto& lines = memo_.lines();
    // Also clears when the model shrank: 10 lines shown but 4 held clears, then appends all 4.
    if (resetPending_ || shownLines_ > lines.size()) {
        text_->clear();
        shownLines_ = 0;
        resetPending_ = false;
    }
    if (shownLines_ < lines.size()) {
        QScrollBar* scroll = text_->verticalScrollBar();
        // Checked before appending, since appending raises the scroll maximum.
        const bool following = scroll->value() == scroll->maximum();
        text_->appendLines(memo_, shownLines_);
        shownLines_ = lines.size();
        if (following) scroll->setValue(scroll->maximum());
    }
    applying_ = false;
}

LogAdapter::LogAdapter(forms::Memo& memo, QWidget* parent)
    : ControlAdapter(memo, new LogLinesView(memo, parent)),
      view_(static_cast<LogLinesView*>(widget()))
{
    watch(view_->viewport());
    view_->setWords([this](std::string_view windows1251) { return words_->text(windows1251); });
}

void LogAdapter::linesAppended(std::size_t firstNewLine)
{
    (void)firstNewLine;
    view_->linesAdded();
}

QMenu* MemoAdapter::standardContextMenu(QObject*)
{
    return text_->createStandardContextMenu();
}

QMenu* LogAdapter::standardContextMenu(QObject*)
{
    return view_->createStandardContextMenu();
}

void LogAdapter::apply(forms::Property property)
{
    if (property == forms::Property::Lines) view_->linesReset();
}

} // namespace velmora::qtview
