/*
 * Keeps the combo box's entries, their hints, the selected index and the text in step. setText and
 * setItems look the text up among the entries to choose the selection. setItemIndex goes the other
 * way and copies the chosen entry into the text. Changes made from code only notify the observer.
 * The user paths (typing, edited text, a pick) reuse these same steps and then run onClick and
 * onChange.
 */
#include "forms/combo_box.h"

namespace velmora::forms {

ComboBox::ComboBox(Form& form, Control* parent, std::string name)
    : Control(form, parent, ControlKind::ComboBox, std::move(name))
{
    setColor(colors::kWindow);
}

void ComboBox::setItems(std::vector<std::string> items)
{
    items_ = std::move(items);
    // Hints reset to one empty string per entry, so itemHints() stays as long as items().
    itemHints_.assign(items_.size(), {});
    // The text keeps its entry if the new list has one reading it exactly: text "COM2" in
    // {"COM1","COM2"} gives 1, otherwise -1.
    itemIndex_ = indexOf(text());
    notify(Property::Items);
    notify(Property::Selection);
}

void ComboBox::addItem(std::string item, std::string itemHint)
{
    items_.push_back(std::move(item));
    // Pushed with the entry so both vectors keep equal length; the selection is not looked up
    // again here.
    itemHints_.push_back(std::move(itemHint));
    notify(Property::Items);
}

void ComboBox::clear()
{
    items_.clear();
    itemHints_.clear();
    itemIndex_ = -1;
    storeText("");
    notify(Property::Items);
    notify(Property::Selection);
}

void ComboBox::setItemIndex(int index)
{
    // Any index outside -1..size-1 deselects, e.g. 5 with three entries gives -1, and the text is
    // then left as it was.
    if (index < -1 || index >= static_cast<int>(items_.size())) index = -1;
    selectQuietly(index);
    // storeText rather than setText, so the text is not looked up again: with a duplicate entry,
    // that lookup would select its first copy instead.
    if (index >= 0) storeText(items_[static_cast<std::size_t>(index)]);
}

std::string ComboBox::selectedItem() const
{
    return itemIndex_ < 0 ? std::string{} : items_[static_cast<std::size_t>(itemIndex_)];
}

void ComboBox::setText(std::string_view text)
{
    storeText(text);
    // Text first, then selection; text matching no entry deselects.
    selectQuietly(indexOf(text));
}

void ComboBox::userCharacter(char key)
{
    if (!editable_) return;
    // Edits a copy; backspace drops the last byte, and other keys below 0x20 are ignored.
    std::string edited = text();
    if (key == '\b') {
        if (edited.empty()) return;
        edited.pop_back();
    } else if (static_cast<unsigned char>(key) < 0x20) {
        return;
    } else {
        edited += key;
    }
    userEditedText(edited);
}

void ComboBox::userEditedText(std::string_view text)
{
    // Text equal to the current one runs no handler, so a repeated report fires onChange once.
    if (!editable_ || text == this->text()) return;
    setText(text);
    if (onChange) onChange();
}

void ComboBox::userSelect(int index)
{
    // Picks out of range are ignored and run no handler.
    if (index < 0 || index >= static_cast<int>(items_.size())) return;
    setItemIndex(index);
    if (onClick) onClick();
    if (onChange) onChange();
}

int ComboBox::indexOf(std::string_view text) const
{
    for (std::size_t i = 0; i < items_.size(); ++i) {
        if (items_[i] == text) return static_cast<int>(i);
    }
    return -1;
}

void ComboBox::selectQuietly(int index)
{
    // Reselecting the current index sends no notification.
    if (index == itemIndex_) return;
    itemIndex_ = index;
    notify(Property::Selection);
}

} // namespace velmora::forms
