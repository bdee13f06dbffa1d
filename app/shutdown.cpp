// The shutdown sequence of the main window.
#include "app/main_window.h"

namespace velmora::app {

bool TForm1::FormClose(CloseAsked asked)
{
    // A failure in any step ends the sequence there, and the window stays open. The port is
    // neither purged nor closed: the system releases it when the process ends.
    bool finished = false;
    form.boundary().run([&] {
        if (asked == CloseAsked::FromOutside)
            macroPanel.SaveChangesUnasked();
        else if (!macroPanel.SaveChangesBeforeClose())
            return; // the user chose to stay
        saveHistoryAtShutdown();
        logRecording.closeAtShutdown();

        // The settings are collected from the controls and the file is replaced.
        settingsFile.Save();

        finished = true;
    });
    return finished;
}

// 1. The history, only while "OldCmd" still exists.
void TForm1::saveHistoryAtShutdown()
{
    history.saveHistoryFile();
}

} // namespace velmora::app
