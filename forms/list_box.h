#pragma once

#include "forms/control.h"

#include <string>
#include <vector>

namespace velmora::forms {

// A list of entries, at most one selected. Selecting from code runs no handler.
class ListBox : public Control
{
public:
    ListBox(Form& form, Control* parent, std::string name);

    bool focusable() const override { return true; }

    const std::vector<std::string>& items() const { return items_; }
    void setItems(std::vector<std::string> items);
    void addItem(std::string item);
    void clearItems();

    int itemIndex() const { return itemIndex_; }
    void setItemIndex(int index);

protected:
    void userSelect(int index) override;

private:
    std::vector<std::string> items_;
    int itemIndex_ = -1;
};

} // namespace velmora::forms
