#include "forms/edit.h"

#include "text/windows1251.h"
#include <algorithm>

namespace velmora::forms {

namespace {
constexpr char kBackspace = '\b';
}

Edit::Edit(Form& form, Control* parent, std::string name)
    : Control(form, parent, ControlKind::Edit, std::move(name))
{
    setColor(colors::kWindow);
}

void Edit::setText(std::string_view text)
{
    changeText(text);
}

void Edit::setReadOnly(bool readOnly)
{
    if (readOnly == readOnly_) return;
    readOnly_ = readOnly;
    notify(Property::ReadOnly);
}

void Edit::setBordered(bool bordered)
{
    if (bordered == bordered_) return;
    bordered_ = bordered;
    notify(Property::Border);
}

void Edit::changeText(std::string_view text)
{
    if (text == this->text()) return;
    storeText(text);
    if (onChange) onChange();
}

void Edit::userCharacter(char key)
{
    if (readOnly_) return;
    std::string edited = text();
    if (key == kBackspace) {
        if (edited.empty()) return;
        edited.resize(text::lastCharacterStart(edited)); // a character beyond Windows-1251 whole
    } else if (static_cast<unsigned char>(key) < 0x20) {
        return; // Enter, Escape and other control keys are not text
    } else {
        if (typingLimit_ != 0 && edited.size() >= typingLimit_) return;
        edited += key;
    }
    changeText(edited);
}

void Edit::userEditedText(std::string_view text)
{
    if (readOnly_) return;
    if (typingLimit_ != 0 && text.size() > typingLimit_ && text.size() > this->text().size()) {
        return; // the field takes no more from the user
    }
    changeText(text);
}

std::size_t Edit::userPasted(std::string_view text, std::size_t from, std::size_t to)
{
    if (readOnly_) return 0;
    const std::string& before = this->text();
    from = std::min(from, before.size());
    to = std::clamp(to, from, before.size());
    // What fits goes in and the rest of a long paste is cut off, as a typed character past the
    // limit is refused. Text the program put in may already reach the limit: then nothing fits.
    const std::size_t kept = before.size() - (to - from);
    if (typingLimit_ != 0)
        text = velmora::text::wholeCharacters(text, typingLimit_ > kept ? typingLimit_ - kept : 0);
    if (text.empty()) return 0;
    std::string edited;
    edited.reserve(kept + text.size());
    edited.append(before, 0, from).append(text).append(before, to);
    changeText(edited);
    return text.size();
}

} // namespace velmora::forms
