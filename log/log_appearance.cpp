/*
 * Keeps the log font size in its own field and pushes it to both log windows and the size display,
 * while the Colors button's tag selects the scheme to paint on all six shared fields, advancing
 * after each press.
 */
#include "log/log_appearance.h"

#include "forms/simple_controls.h"
#include "log/appearance_steps.h"

#include <string>

namespace velmora::log {

LogAppearance::LogAppearance(Controls controls)
    : controls_(controls), LogFontSize_(controls.MainWindow.font().size)
{
}

void LogAppearance::SriftClick(bool up)
{
    // Clamped before use: at 100, an up press leaves 100, yet the display and windows are still
    // refreshed.
    LogFontSize_ = fontSizeAfterArrow(LogFontSize_, up);
    showFontSize(LogFontSize_);
    resizeLogWindows();
}

void LogAppearance::BTPalitraClick()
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
    // The tag wraps after the last scheme: from tag 5 the next is (5 + 1) % 6, which is 0.
    c.BTPalitra.setTag((position + 1) % static_cast<int>(kColourSchemes.size()));
}

void LogAppearance::resizeLogWindows()
{
    for (forms::Control* log : {&controls_.MainWindow, &controls_.SecondWindow}) {
        forms::Font font = log->font();
        font.size = LogFontSize_;
        log->setFont(font);
    }
}

void LogAppearance::showFontSize(std::int32_t size)
{
    controls_.SriftText.setCaption(std::to_string(size));
}

std::int32_t LogAppearance::logWindowFontSize() const
{
    return controls_.MainWindow.font().size;
}

void LogAppearance::paintBackground(forms::Color color)
{
    for (forms::Control* field : controls_.coloured)
        field->setColor(color);
}

void LogAppearance::paintText(forms::Color color)
{
    for (forms::Control* field : controls_.coloured) {
        forms::Font font = field->font();
        font.color = color;
        field->setFont(font);
    }
}

forms::Color LogAppearance::background() const
{
    // Read from the first field, the command line, alone; the paint methods keep all six alike.
    return controls_.coloured.front()->color();
}

forms::Color LogAppearance::textColor() const
{
    return controls_.coloured.front()->font().color;
}

} // namespace velmora::log
