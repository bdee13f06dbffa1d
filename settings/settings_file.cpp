#include "settings/settings_file.h"

#include "forms/combo_box.h"
#include "forms/edit.h"
#include "forms/simple_controls.h"
#include "forms/toggles.h"
#include "log/log_appearance.h"
#include "platform/runtime_error.h"
#include "platform/state_file.h"
#include "rx/receive_poll.h"
#include "serial/port_link.h"
#include "serial/port_listing.h"
#include "text/integer.h"

#include <string>

namespace velmora::settings {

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

void SettingsFile::Load()
{
    // Until the record is read whole, what is on the disk is a file that failed to load.
    keepFailedFile_ = true;
    StateFileHead file;
    try {
        // The record and room for its trailer to grow; nothing more is read, however long the
        // file is.
        file = readStateFile(kSettingsFileName, kSettingsFileLongest);
    } catch (const FileNotFound&) {
        // First run: the blank record goes to the disk and the controls keep their design.
        keepFailedFile_ = false;
        writeStateFile(kSettingsFileName, encodeSettings(Settings));
        return;
    }
    if (file.size > kSettingsFileLongest) throw FileTooLong(kSettingsFileName, file.size);
    const std::string& bytes = file.bytes;
    Settings = decodeSettings(bytes);
    keepFailedFile_ = false;
    // The blank record of a first run that never reached its shutdown (killed, or the power
    // went) holds no choices: applied, it would paint the text black on black and pick 5 data
    // bits. Every record a shutdown writes has colours and a font size, so this one is told
    // apart by its bytes and the controls keep their design, as at a first run.
    if (bytes.size() >= kSettingsRecordSize && bytes.find_first_not_of('\0') >= kSettingsRecordSize)
        return;
    apply();
}

void SettingsFile::apply()
{
    auto& c = controls_;
    const SettingsRecord& s = Settings;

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

void SettingsFile::ShowFontSize()
{
    auto& s = Settings;
    if (s.logFontSize < 2 || s.logFontSize > 100)
        s.logFontSize = with_.appearance.logWindowFontSize();
    with_.appearance.showFontSize(s.logFontSize);
}

void SettingsFile::Save()
{
    collect();
    // A file that failed to load may still hold what the user needs: it is kept beside.
    if (keepFailedFile_) keepAsBackup(kSettingsFileName);
    writeStateFile(kSettingsFileName, encodeSettings(Settings));
    keepFailedFile_ = false;
}

void SettingsFile::collect()
{
    auto& c = controls_;
    SettingsRecord& s = Settings;

    // The port of this run's last open attempt; with none, the one the run started with.
    if (!with_.link.lastNamedPort().empty()) s.lastPort = with_.link.lastNamedPort();
    s.baudRateIndex = storedIndex(c.BaudRate);
    s.typedBaudRate = c.BaudRate.itemIndex() < 0 ? c.BaudRate.text() : std::string();
    s.dataBitsIndex = storedIndex(c.ComBits);
    s.stopBitsIndex = storedIndex(c.ComStopBits);
    s.lineOptions = with_.link.lineOptions();
    s.autoConnect = c.AutoConnect.checked();
    s.rxTimeoutMs = with_.receive.RxTimeoutMs();
    s.logFilter = c.FiltrLog.text().substr(0, kSettingsTextCapacity);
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
    s.commandLine = c.MainStrCmd.text().substr(0, kSettingsTextCapacity);
    s.tail = c.AddStrCmd.text().substr(0, kSettingsTextCapacity);
    s.macroButtonsShowNames = c.RBName.checked();
}

} // namespace velmora::settings
