#pragma once

#include "app/dialogs_until_end.h"
#include "app/main_window.h"
#include "app/platform_services.h"
#include "forms/event_boundary.h"

#include <filesystem>

namespace velmora::app {

// The process: the event boundary every handler runs in, and the windows in the order they
// are created. The front end (or a test) starts it and then delivers events until the main
// window closes.
class Application
{
public:
    explicit Application(PlatformServices platform);

    // Creates the main window's state (the start-up sequence) and shows the window. A failure
    // during start-up is shown and skips the remaining steps; the window still opens.
    void start();

    // Asks the main window to close; false when the shutdown sequence failed and it stays open.
    bool close();
    // Ends on a request from outside (a desktop logging out, kill, Ctrl+C): the same sequence,
    // without a question that no one may be there to answer.
    bool endOnRequest();

    // The program keeps its files in this folder, not the one the user started it from (a start
    // from the desktop menu): the status line names it with the log file.
    void filesKeptIn(const std::filesystem::path& folder, const std::filesystem::path& home);

    TForm1& mainWindow() { return mainWindow_; }

private:
    DialogsUntilEnd dialogs_;
    PlatformServices platform_;
    forms::EventBoundary boundary_;
    TForm1 mainWindow_;
};

} // namespace velmora::app
