/*
 * Holds a list box's entries and selected index, with no link between the selection and the text.
 * Replacing the entries always clears the selection.
 */
#include "forms/list_box.h"

namespace velmora::forms {

ListBox::ListBox(Form& form, Control* parent, std::string name)
    : Control(form, parent, ControlKind::ListBox, std::move(name))
{
    setColor(colors::kWindow);
}

void ListBox::setItems(std::vector<std::string> items)
{
    items_ = std::move(items);
    // Cleared without comparing, and only Items is notified.
    itemIndex_ = -1;
    notify(Property::Items);
}

void ListBox::addItem(std::string item)
{
    items_.push_back(std::move(item));
    notify(Property::Items);
}

void ListBox::clearItems()
{
    setItems({});
}

void ListBox::setItemIndex(int index)
{
    // Indexes out of range become -1; the same index sends no notification.
    if (index < -1 || index >= static_cast<int>(items_.size())) index = -1;
    if (index == itemIndex_) return;
    itemIndex_ = index;
    notify(Property::Selection);
}

void ListBox::userSelect(int index)
{
    if (index < 0 || index >= static_cast<int>(items_.size())) return;
    setItemIndex(index);
    // Only onClick runs, since a list box has no change handler.
    if (onClick) onClick();
}

} // namespace velmora::forms
