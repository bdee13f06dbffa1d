#include "qtview/edit_adapter.h"

#include "forms/edit.h"
#include "forms/user_input.h"
#include "qtview/convert.h"

#include <QClipboard>
#include <QContextMenuEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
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
        } else if (!pasting_ && fromQt(line_->text()) != edit_.text()) {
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

// Every way text is pasted or dropped into the field goes to paste() instead of into the
// widget: the paste keys, the context menu's Paste, the middle button's selection paste and a
// drop. The widget would take the text whole, past the key filter and the typing limit.
bool EditAdapter::eventFilter(QObject* watched, QEvent* event)
{
    QClipboard* clipboard = QGuiApplication::clipboard();
    switch (event->type()) {
    case QEvent::KeyPress:
        if (static_cast<QKeyEvent*>(event)->matches(QKeySequence::Paste)) {
            if (!line_->isReadOnly()) paste(clipboard->text());
            return true;
        }
        break;
    case QEvent::MouseButtonRelease:
        if (static_cast<QMouseEvent*>(event)->button() == Qt::MiddleButton &&
            clipboard->supportsSelection()) {
            ControlAdapter::eventFilter(watched, event); // a click all the same
            if (!line_->isReadOnly()) {
                line_->deselect(); // the text goes where the button was pressed
                paste(clipboard->text(QClipboard::Selection));
            }
            return true;
        }
        break;
    case QEvent::ContextMenu:
        showContextMenu(static_cast<QContextMenuEvent*>(event)->globalPos());
        return true;
    case QEvent::Drop:
        return dropped(static_cast<QDropEvent*>(event));
    default:
        break;
    }
    return ControlAdapter::eventFilter(watched, event);
}

void EditAdapter::paste(const QString& text)
{
    const QString shown = line_->text();
    const int start = line_->hasSelectedText() ? line_->selectionStart() : line_->cursorPosition();
    const int end = line_->hasSelectedText() ? line_->selectionEnd() : start;
    const std::size_t from = fromQt(shown.left(start)).size();
    const std::size_t to = fromQt(shown.left(end)).size();

    pasting_ = true;
    const std::size_t pasted = edit_.user().paste(fromQt(text), from, to);
    pasting_ = false;

    // The widget puts in what the model took, so that its undo can take the paste back.
    if (pasted != 0 && from + pasted <= edit_.text().size()) {
        applying_ = true;
        line_->insert(toQt(std::string_view(edit_.text()).substr(from, pasted)));
        applying_ = false;
    }
    propertyChanged(forms::Property::Text); // in case the model's text came out otherwise
}

void EditAdapter::showContextMenu(const QPoint& where)
{
    QMenu* menu = line_->createStandardContextMenu();
    menu->setAttribute(Qt::WA_DeleteOnClose);
    // The menu's Paste is the widget's own; it is told by its text, which has the shortcut
    // after a tab.
    for (QAction* action : menu->actions()) {
        if (action->text().section(QLatin1Char('\t'), 0, 0) != QLineEdit::tr("&Paste")) continue;
        action->disconnect(line_);
        QObject::connect(action, &QAction::triggered, this,
                         [this] { paste(QGuiApplication::clipboard()->text()); });
    }
    menu->popup(where);
}

bool EditAdapter::dropped(QDropEvent* event)
{
    if (line_->isReadOnly() || !event->mimeData()->hasText()) return false;
    // Text moved within the field is the field's own already: the widget moves it.
    if (event->source() == line_ && event->dropAction() == Qt::MoveAction) return false;
    // The field may take only part of the text, so it is copied: whatever it came from keeps
    // it whole.
    event->setDropAction(Qt::CopyAction);
    event->accept();
    line_->setCursorPosition(line_->cursorPositionAt(event->position().toPoint()));
    QDragLeaveEvent leave; // ends the widget's drop caret, as its own drop would
    QCoreApplication::sendEvent(line_, &leave);
    paste(event->mimeData()->text());
    return true;
}

} // namespace velmora::qtview
