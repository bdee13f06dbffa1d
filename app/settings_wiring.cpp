#include "app/settings_wiring.h"

#include "forms/combo_box.h"
#include "forms/edit.h"
#include "forms/toggles.h"
#include "log/log_appearance.h"
#include "rx/receive_poll.h"
#include "serial/port_link.h"
#include "serial/port_listing.h"
#include "text/integer.h"

#include <string>

namespace velmora::app {

namespace {

constexpr std::int32_t kEmptyPeriodMs = 1000; // an emptied period field is saved as this

// Selects the stored entry; an index beyond the list selects none and shows no text.
void selectStored(forms::ComboBox& box, std::uint8_t index)
{
    box.setItemIndex(index);
    if (box.itemIndex() < 0) box.setText("");
}

std::uint8_t storedIndex(const forms::ComboBox& box)
{
    return static_cast<std::uint8_t>(box.itemIndex() & 0xFF); // none selected: 255
}

} // namespace

void SettingsWiring::Load()
{
    if (const auto record = with_.file.Load()) apply(*record);
}

void SettingsWiring::apply(const settings::SettingsRecord& s)
{
    auto& c = controls_;

    // With no port named, the port list's own choice stands. A port of the system was opened
    // by its full path: the box offers it by its short name.
    if (!s.lastPort.empty()) c.ComPort.setText(with_.listing.boxTextFor(s.lastPort));
    selectStored(c.BaudRate, s.baudRateIndex);
    // A rate the user typed, which no entry offers.
    if (c.BaudRate.itemIndex() < 0 && !s.typedBaudRate.empty()) c.BaudRate.setText(s.typedBaudRate);
    selectStored(c.ComBits, s.dataBitsIndex);
    selectStored(c.ComStopBits, s.stopBitsIndex);
    with_.link.setLineOptions(s.lineOptions);
    c.AutoConnect.setChecked(s.autoConnect);
    with_.receive.setRxTimeoutMs(s.rxTimeoutMs);
    c.FiltrLog.setText(s.logFilter);
    with_.appearance.setLogFontSize(s.logFontSize);
    with_.appearance.paintBackground(s.background);
    with_.appearance.paintText(s.textColor);
    with_.appearance.resizeLogWindows();
    c.VisTime.setChecked(s.timeStamps);

    // Checking a radio button runs its click action: the sending mode's (the Period mode starts
    // its timer), and HEX empties the tail, which the stored tail below then replaces.
    forms::RadioButton* const sendModes[] = {&c.RBManual, &c.RBSel, &c.RBAfterAns, &c.RBPeriod};
    if (s.sendMode >= 1 && s.sendMode <= 4) sendModes[s.sendMode - 1]->setChecked(true);
    if (s.displayMode == 1) c.RBASCII.setChecked(true);
    if (s.displayMode == 2) c.RBHEX.setChecked(true);
    c.RBName.setChecked(s.macroButtonsShowNames);
    c.RbData.setChecked(!s.macroButtonsShowNames);

    c.PeriodTX.setText(std::to_string(s.periodMs));
    c.SendAsReconn.setChecked(s.sendOnConnection);
    c.MainStrCmd.setText(s.commandLine);
    c.AddStrCmd.setText(s.tail);

    // An active filter stands out in the text fields' colour.
    if (!c.FiltrLog.text().empty()) c.FiltrLog.setColor(forms::colors::kWindow);
    with_.receive.showRxTimeout();
}

void SettingsWiring::ShowFontSize()
{
    std::int32_t size = with_.file.record().logFontSize;
    if (size < 2 || size > 100) size = with_.appearance.logWindowFontSize();
    with_.appearance.showFontSize(size);
}

std::string SettingsWiring::Save()
{
    return with_.file.Save(collect());
}

settings::SettingsRecord SettingsWiring::collect() const
{
    const auto& c = controls_;
    settings::SettingsRecord s = with_.file.record();

    // The port of this run's last open attempt; with none, the one the run started with.
    if (!with_.link.lastNamedPort().empty()) s.lastPort = with_.link.lastNamedPort();
    s.baudRateIndex = storedIndex(c.BaudRate);
    s.typedBaudRate = c.BaudRate.itemIndex() < 0 ? c.BaudRate.text() : std::string();
    s.dataBitsIndex = storedIndex(c.ComBits);
    s.stopBitsIndex = storedIndex(c.ComStopBits);
    s.lineOptions = with_.link.lineOptions();
    s.autoConnect = c.AutoConnect.checked();
    s.rxTimeoutMs = with_.receive.RxTimeoutMs();
    s.logFilter = c.FiltrLog.text().substr(0, settings::kSettingsTextCapacity);
    s.logFontSize = with_.appearance.LogFontSize();
    s.background = with_.appearance.background();
    s.textColor = with_.appearance.textColor();
    s.timeStamps = c.VisTime.checked();
    if (c.RBASCII.checked()) {
        s.displayMode = 1;
    } else if (c.RBHEX.checked()) {
        s.displayMode = 2;
    }
    const forms::RadioButton* const sendModes[] = {&c.RBManual, &c.RBSel, &c.RBAfterAns,
                                                   &c.RBPeriod};
    for (std::uint8_t mode = 1; mode <= 4; ++mode) {
        if (sendModes[mode - 1]->checked()) {
            s.sendMode = mode;
            break;
        }
    }
    // Text that is not a number ends the shutdown here, with the file unwritten.
    s.periodMs = c.PeriodTX.text().empty() ? kEmptyPeriodMs : text::toInteger(c.PeriodTX.text());
    s.sendOnConnection = c.SendAsReconn.checked();
    s.commandLine = c.MainStrCmd.text().substr(0, settings::kSettingsTextCapacity);
    s.tail = c.AddStrCmd.text().substr(0, settings::kSettingsTextCapacity);
    s.macroButtonsShowNames = c.RBName.checked();
    return s;
}

} // namespace velmora::app
