#pragma once

#include "forms/control.h"

#include <string>
#include <vector>

namespace velmora::forms {

// A drop-down list, with a text field the user may type into when it is editable. The text
// selects the entry that reads exactly the same, or none. Selecting or setting the text from
// code runs no handler; the user's pick runs the click and then the change handler, the
// user's typing the change handler.
class ComboBox : public Control
{
public:
    ComboBox(Form& form, Control* parent, std::string name);

    bool focusable() const override { return true; }

    const std::vector<std::string>& items() const { return items_; }
    void setItems(std::vector<std::string> items);
    void addItem(std::string item, std::string itemHint = {});
    // Empties the entries and the text.
    void clear();
    // A longer description of each entry, shown as its tool-tip where the front end can.
    const std::vector<std::string>& itemHints() const { return itemHints_; }

    int itemIndex() const { return itemIndex_; }
    void setItemIndex(int index);
    // The selected entry's text; empty with no entry selected.
    std::string selectedItem() const;
    // The entry that reads this text; -1 for none.
    int indexOf(std::string_view text) const;

    void setText(std::string_view text) override;

    bool editable() const { return editable_; }
    void setEditable(bool editable) { editable_ = editable; }

    Handler onChange;

protected:
    void userCharacter(char key) override;
    void userEditedText(std::string_view text) override;
    void userSelect(int index) override;

private:
    void selectQuietly(int index);

    std::vector<std::string> items_;
    std::vector<std::string> itemHints_;
    int itemIndex_ = -1;
    bool editable_ = true;
};

} // namespace velmora::forms
