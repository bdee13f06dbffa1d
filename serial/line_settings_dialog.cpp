/*
 * Ties the line-settings window to the port link. Show fills the drop-downs from the link's
 * current options and opens the window modally. Every drop-down change is read back whole and
 * handed to the link at once, after which the pulse and RTS controls are enabled to suit. The
 * pulse and break buttons act through the link, and its result becomes a message only when the
 * action could not be done.
 */
#include "serial/line_settings_dialog.h"

#include "forms/combo_box.h"
#include "forms/form.h"
#include "forms/simple_controls.h"
#include "platform/dialogs.h"
#include "serial/port_link.h"
#include "serial/texts.h"

namespace velmora::serial {

namespace {

// The entry a drop-down shows for a value; the entries are in the values' order.
template <typename Value> void showValue(forms::ComboBox& box, Value value)
{
    // The cast needs each enum's underlying values to match the entry order, so a value whose
    // number is n selects entry n.
    box.setItemIndex(static_cast<int>(value));
}

// The value of the selected entry; a box with none selected (it cannot be typed into) counts as
// its first entry, the transparent link's.
template <typename Value> Value valueOf(const forms::ComboBox& box)
{
    // Nothing selected gives index -1, which falls back to entry 0.
    return static_cast<Value>(box.itemIndex() > 0 ? box.itemIndex() : 0);
}

} // namespace

LineSettingsDialog::LineSettingsDialog(Controls controls, Collaborators collaborators)
    : controls_(controls), link_(collaborators.link), dialogs_(collaborators.dialogs)
{
}

void LineSettingsDialog::Show()
{
    // Filled before the modal call, so the window opens on the options the link holds now.
    showOptions(link_.lineOptions());
    dialogs_.showModal(controls_.LineSettings);
}

void LineSettingsDialog::showOptions(const LineOptions& options)
{
    showValue(controls_.ParityBox, options.parity);
    showValue(controls_.FlowBox, options.flowControl);
    showValue(controls_.DtrBox, options.dtr);
    showValue(controls_.RtsBox, options.rts);
    showValue(controls_.EncodingBox, options.textEncoding);
    enableForOptions(options);
}

LineOptions LineSettingsDialog::chosen() const
{
    return {.parity = valueOf<Parity>(controls_.ParityBox),
            .flowControl = valueOf<FlowControl>(controls_.FlowBox),
            .dtr = valueOf<LineHold>(controls_.DtrBox),
            .rts = valueOf<LineHold>(controls_.RtsBox),
            .textEncoding = valueOf<TextEncoding>(controls_.EncodingBox)};
}

void LineSettingsDialog::enableForOptions(const LineOptions& options)
{
    const bool driverHasRts = options.flowControl == FlowControl::RtsCts;
    // The DTR pulse button works only while DTR is held for pulses. Under RTS/CTS the RTS box and
    // its pulse button are disabled, because the driver drives RTS.
    controls_.DtrPulse.setEnabled(options.dtr == LineHold::Pulse);
    controls_.RtsBox.setEnabled(!driverHasRts);
    controls_.RtsPulse.setEnabled(!driverHasRts && options.rts == LineHold::Pulse);
}

void LineSettingsDialog::OptionsChange()
{
    const LineOptions options = chosen();
    // The link stores the options, holds the modem lines again if the port is open, and refreshes
    // the port box's hover text.
    link_.setLineOptions(options);
    enableForOptions(options);
}

void LineSettingsDialog::DtrPulseClick()
{
    // The pulse reports NotOpen, Refused or Done, and tell turns that into the matching message.
    tell(link_.pulse(ModemLine::Dtr), kNoDtrLine);
}

void LineSettingsDialog::RtsPulseClick()
{
    tell(link_.pulse(ModemLine::Rts), kNoRtsLine);
}

void LineSettingsDialog::SendBreakClick()
{
    tell(link_.sendBreak(), kBreakRefused);
}

void LineSettingsDialog::CloseButtonClick()
{
    // Only hides the window; every change has already reached the link.
    controls_.LineSettings.setVisible(false);
}

void LineSettingsDialog::tell(PortLink::LineAction result, const std::string& refused)
{
    // Done stays silent, NotOpen gives the same connect message for every action, and Refused
    // gives the action's own message.
    switch (result) {
    case PortLink::LineAction::Done:
        break;
    case PortLink::LineAction::NotOpen:
        dialogs_.message(kConnectForLines);
        break;
    case PortLink::LineAction::Refused:
        dialogs_.message(refused);
        break;
    }
}

} // namespace velmora::serial
