#pragma once

#include <array>

namespace velmora::forms {
class Button;
class Control;
class Label;
} // namespace velmora::forms

namespace velmora::log {
class LogView;
}

namespace velmora::rx {

class ReceivePoll;

// The top bar's display controls: the log's font size, its colour scheme and the time-out that
// separates received packets.
class DisplaySettings
{
public:
    struct Controls
    {
        const forms::Control& Form1; // its background shows a time-out of 0
        forms::Label& SriftText;
        forms::Control& MainWindow;
        forms::Control& SecondWindow;
        forms::Button& BTPalitra; // its tag: the scheme the next press applies
        // The log and the fields that share its colours.
        std::array<forms::Control*, 6> coloured;
        forms::Label& TimeOutAns;
    };

    struct Collaborators
    {
        log::LogView& view;   // holds LogFontSize
        ReceivePoll& receive; // holds RxTimeoutMs
    };

    DisplaySettings(Controls controls, Collaborators collaborators)
        : controls_(controls), with_(collaborators)
    {
    }

    void SriftClick(bool up);
    void BTPalitraClick();
    void TimeOutRxClick(bool up);

private:
    Controls controls_;
    Collaborators with_;
};

} // namespace velmora::rx
