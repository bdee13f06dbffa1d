#pragma once

#include "forms/control.h"

namespace velmora::forms {

// A one-line edit box. Setting the text from code runs the change handler, as the user's
// typing does; the typing limit binds only the user.
class Edit : public Control
{
public:
    Edit(Form& form, Control* parent, std::string name);

    bool focusable() const override { return true; }
    void setText(std::string_view text) override;

    // Most characters the user may type; 0 = no limit.
    std::size_t typingLimit() const { return typingLimit_; }
    void setTypingLimit(std::size_t limit) { typingLimit_ = limit; }

    bool readOnly() const { return readOnly_; }
    void setReadOnly(bool readOnly);
    bool bordered() const { return bordered_; }
    void setBordered(bool bordered);

    Handler onChange;

protected:
    void userCharacter(char key) override;
    void userEditedText(std::string_view text) override;
    std::size_t userPasted(std::string_view text, std::size_t from, std::size_t to) override;

private:
    void changeText(std::string_view text);

    std::size_t typingLimit_ = 0;
    bool readOnly_ = false;
    bool bordered_ = true;
};

} // namespace velmora::forms
