// The shutdown sequence of the main window.
#include "app/main_window.h"

namespace velmora::app {

bool TForm1::FormClose()
{
    // A failure in any step ends the sequence there, and the window stays open. The port is
    // neither purged nor closed: the system releases it when the process ends.
    bool finished = false;
    form.boundary().run([&] {
        if (!macroPanel.SaveChangesBeforeClose()) return; // the user chose to stay
        logRecording.closeAtShutdown();
        finished = true;
    });
    return finished;
}

} // namespace velmora::app
