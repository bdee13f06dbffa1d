#pragma once

#include "forms/color.h"

#include <array>
#include <cstdint>

namespace velmora::forms {
class Button;
class Control;
class Label;
} // namespace velmora::forms

namespace velmora::log {

// How the log looks: the font size of both log windows, stepped by the arrows beside its
// display, and the colours the Colors button steps through, which the command fields share.
class LogAppearance
{
public:
    struct Controls
    {
        forms::Label& SriftText; // the font-size display
        forms::Control& MainWindow;
        forms::Control& SecondWindow;
        forms::Button& BTPalitra; // its tag: the scheme the next press applies
        // The log and the fields that share its colours, the command line first (its colours
        // are the ones told).
        std::array<forms::Control*, 6> coloured;
    };

    // The log windows' size starts as the one the design gives the live log.
    explicit LogAppearance(Controls controls);

    void SriftClick(bool up);
    void BTPalitraClick();

    // The font size of both log windows.
    std::int32_t LogFontSize() const { return LogFontSize_; }
    // Takes a stored size; the windows follow at resizeLogWindows().
    void setLogFontSize(std::int32_t size) { LogFontSize_ = size; }
    void resizeLogWindows();
    // What the font-size display shows.
    void showFontSize(std::int32_t size);
    // The size the live log's font has now.
    std::int32_t logWindowFontSize() const;

    // The shared colours, each painted on all six fields.
    void paintBackground(forms::Color color);
    void paintText(forms::Color color);
    forms::Color background() const;
    forms::Color textColor() const;

private:
    Controls controls_;
    std::int32_t LogFontSize_;
};

} // namespace velmora::log
