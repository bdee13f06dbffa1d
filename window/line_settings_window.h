#pragma once

#include "forms/combo_box.h"
#include "forms/form.h"
#include "forms/simple_controls.h"

namespace velmora::window {

// The keys that open the line-settings window from anywhere in the main window.
inline constexpr const char* kLineSettingsKeys = "Ctrl+Shift+P";

// The line settings that have no room in the top bar: parity, flow control, how DTR and RTS are
// held, the pulse buttons that reset a board, the break, and the encoding of the text sent.
// Shown modally from the port box's context menu and by kLineSettingsKeys. The drop-downs'
// entries are in the order of the values they stand for (Parity, FlowControl, LineHold,
// TextEncoding).
class TLineSettings : public forms::Form
{
public:
    explicit TLineSettings(forms::EventBoundary& boundary);

    forms::Label& ParityLabel;
    forms::ComboBox& ParityBox;
    forms::Label& FlowLabel;
    forms::ComboBox& FlowBox;
    forms::Label& DtrLabel;
    forms::ComboBox& DtrBox;
    forms::Button& DtrPulse;
    forms::Label& RtsLabel;
    forms::ComboBox& RtsBox;
    forms::Button& RtsPulse;
    forms::Label& EncodingLabel;
    forms::ComboBox& EncodingBox;
    forms::Button& SendBreak;
    forms::Label& Note;
    forms::Button& CloseButton;
};

} // namespace velmora::window
