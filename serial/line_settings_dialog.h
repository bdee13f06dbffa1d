#pragma once

#include "serial/line_options.h"
#include "serial/port_link.h"

#include <string>

namespace velmora {
class Dialogs;
}

namespace velmora::forms {
class Button;
class ComboBox;
class Form;
} // namespace velmora::forms

namespace velmora::serial {

// The line-settings window's behaviour: it shows the port link's options, hands every change
// back to the link at once, and drives the pulses and the break through it.
class LineSettingsDialog
{
public:
    struct Controls
    {
        forms::Form& LineSettings;
        forms::ComboBox& ParityBox; // entries in the order of Parity
        forms::ComboBox& FlowBox;   // FlowControl
        forms::ComboBox& DtrBox;    // LineHold
        forms::Button& DtrPulse;
        forms::ComboBox& RtsBox; // LineHold
        forms::Button& RtsPulse;
        forms::ComboBox& EncodingBox; // TextEncoding
        forms::Button& SendBreak;
        forms::Button& CloseButton;
    };

    struct Collaborators
    {
        PortLink& link;
        Dialogs& dialogs;
    };

    LineSettingsDialog(Controls controls, Collaborators collaborators);

    // The port box's context menu and the shortcut: the window, modally, with the link's options.
    void Show();

    // Any of the four drop-downs changed.
    void OptionsChange();
    void DtrPulseClick();
    void RtsPulseClick();
    void SendBreakClick();
    void CloseButtonClick();

private:
    LineOptions chosen() const;
    void showOptions(const LineOptions& options);
    // The pulse buttons serve the lines held for pulses; with RTS/CTS the driver has RTS.
    void enableForOptions(const LineOptions& options);
    void tell(PortLink::LineAction result, const std::string& refused);

    Controls controls_;
    PortLink& link_;
    Dialogs& dialogs_;
};

} // namespace velmora::serial
