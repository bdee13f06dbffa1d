/*
 * Handles the top bar's three display buttons. Each one steps a stored value (the log view's font
 * size, the button's own tag as a scheme index, the receive poll's time-out) and then updates the
 * controls to show it.
 */
#include "rx/display_settings.h"

#include "forms/simple_controls.h"
#include "log/log_view.h"
#include "rx/display_steps.h"
#include "rx/receive_poll.h"

#include <string>

namespace velmora::rx {

void DisplaySettings::SriftClick(bool up)
{
    auto& c = controls_;
    // This is a reference into the log view, so the new size is stored there as well as shown.
    std::int32_t& size = with_.view.LogFontSize;
    size = fontSizeAfterArrow(size, up);
    c.SriftText.setCaption(std::to_string(size));
    for (forms::Control* log : {&c.MainWindow, &c.SecondWindow}) {
        forms::Font font = log->font();
        font.size = size;
        log->setFont(font);
    }
}

void DisplaySettings::BTPalitraClick()
{
    auto& c = controls_;
    const int tag = c.BTPalitra.tag();
    // A tag out of the cycle (only code could set one) starts it again.
    const auto position = tag >= 0 && tag < static_cast<int>(kColourSchemes.size()) ? tag : 0;
    const ColourScheme& scheme = kColourSchemes[static_cast<std::size_t>(position)];
    for (forms::Control* field : c.coloured) {
        field->setColor(scheme.background);
        forms::Font font = field->font();
        font.color = scheme.text;
        field->setFont(font);
    }
    // With six schemes, for example, tag 5 applies the last scheme and wraps the tag back to 0.
    c.BTPalitra.setTag((position + 1) % static_cast<int>(kColourSchemes.size()));
}

void DisplaySettings::TimeOutRxClick(bool up)
{
    auto& c = controls_;
    std::int32_t& timeout = with_.receive.RxTimeoutMs;
    timeout = rxTimeoutAfterArrow(timeout, up);
    c.TimeOutAns.setCaption("TimeRX: " + std::to_string(timeout));
    // A zero time-out takes the form's own colour, so the display blends into the background.
    c.TimeOutAns.setColor(timeout != 0 ? forms::colors::kYellow : c.Form1.color());
}

} // namespace velmora::rx
