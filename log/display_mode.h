#pragma once

#include <optional>

namespace velmora::forms {
class RadioButton;
}

namespace velmora::log {

// How commands are written and received bytes are shown: as text, or as hexadecimal pairs
// ("01 02 03"). Stored as 1 and 2.
enum class DisplayMode
{
    Ascii = 1,
    Hex = 2,
};

// The ASCII / HEX buttons: the one place that tells which is chosen. Both directions ask at
// the moment of use and keep no copy.
class DisplayModeChoice
{
public:
    DisplayModeChoice(forms::RadioButton& RBASCII, forms::RadioButton& RBHEX)
        : RBASCII_(RBASCII), RBHEX_(RBHEX)
    {
    }

    DisplayMode mode() const;
    // The button that is checked; none only when code unchecked both.
    std::optional<DisplayMode> checked() const;
    // Checks the mode's button, which runs its click action as a user's click would.
    void choose(DisplayMode mode);

private:
    forms::RadioButton& RBASCII_;
    forms::RadioButton& RBHEX_;
};

} // namespace velmora::log
