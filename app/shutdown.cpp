// The shutdown sequence of the main window.
#include "app/main_window.h"

#include "app/texts.h"
#include "macros/cmd_config_file.h"
#include "settings/settings_file.h"
#include "tx/history_file.h"

#include <algorithm>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace velmora::app {

bool TForm1::FormClose(CloseAsked asked)
{
    const bool fromOutside = asked == CloseAsked::FromOutside;
    // Every step runs, whatever the one before it did: a history that cannot be written is no
    // reason to lose the settings. What failed is told together at the end.
    std::vector<std::string> failures;
    const auto step = [&](const std::string& whatWasLost, std::string_view file,
                          const std::function<void()>& action) {
        if (auto failure = form.boundary().attempt(action))
            failures.push_back(shutdownFailure(whatWasLost, file, *failure));
    };
    // Files another program changed since this window read them, kept aside before the saves.
    std::vector<std::string> keptAside;
    const auto keptAs = [&](std::string_view file, const std::string& otherKeptAs) {
        if (!otherKeptAs.empty()) keptAside.push_back(otherFileKeptAtClose(file, otherKeptAs));
    };

    // A list name still in its box and the lines of a help editor still open are edits too.
    macroEditor.takeTypedEdits();
    // The port is neither purged nor closed: the system releases it when the process ends.
    bool stay = false;
    if (fromOutside) {
        step(kMacrosNotKept, macros::kUnsavedCmdConfigName, [&] {
            if (const std::optional<std::string> keptIn = macroPanel.KeepUnsavedChangesAside())
                platform.dialogs.report(macrosKeptAside(*keptIn));
        });
    } else {
        step(kMacrosNotSaved, macros::kCmdConfigName,
             [&] { stay = !macroPanel.SaveChangesBeforeClose(); });
    }
    if (stay) return false; // the user chose to stay

    // A frame still leaving is cut now, counted and logged as far as it got: the program
    // does not wait for a device that reads slowly or not at all.
    step(kLogNotClosed, logRecording.LogFileName(), [&] { portLink.cutFrame(); });

    step(kHistoryNotSaved, tx::kHistoryFileName,
         [&] { keptAs(tx::kHistoryFileName, saveHistoryAtShutdown()); });
    step(kLogNotClosed, logRecording.LogFileName(), [&] { logRecording.closeAtShutdown(); });
    // The settings are collected from the controls and the file is replaced.
    step(kSettingsNotSaved, settings::kSettingsFileName,
         [&] { keptAs(settings::kSettingsFileName, settingsWiring.Save()); });

    for (const std::string& notice : keptAside) {
        if (fromOutside)
            platform.dialogs.report(notice);
        else
            platform.dialogs.message(notice);
    }
    if (failures.empty()) return true;
    // Ended from outside, or closed again after being told of these very failures: no one is
    // asked to wait. What could not be saved goes where the system keeps a program's messages.
    const bool toldBefore = std::all_of(failures.begin(), failures.end(), [&](const auto& f) {
        return std::find(failuresTold_.begin(), failuresTold_.end(), f) != failuresTold_.end();
    });
    if (fromOutside || toldBefore) {
        for (const std::string& failure : failures)
            platform.dialogs.report(failure);
        return true;
    }
    // The window stays open, so the user can make room or fix the field and close it again; the
    // message says that closing it once more ends the program anyway. A failure not told yet (a
    // new one, or an old one again after a save has worked since) is told the same way.
    failuresTold_ = failures;
    platform.dialogs.message(closeFailedMessage(failures));
    return false;
}

// 1. The history, only while "OldCmd" still exists.
std::string TForm1::saveHistoryAtShutdown()
{
    return history.saveHistoryFile();
}

} // namespace velmora::app
