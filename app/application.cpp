/*
 * Owns the main window and the event boundary its handlers run in; start builds the window's state
 * inside that boundary, and each close path hides the window only when its shutdown sequence
 * succeeds.
 */
#include "app/application.h"

#include "app/files_folder.h"

namespace velmora::app {

// platform_ hands dialogs_, not the raw dialogs, to the window and to the boundary's failure
// messages; declaration order builds dialogs_ first.
Application::Application(PlatformServices platform)
    : dialogs_(platform.dialogs), platform_{.serial = platform.serial,
                                            .ports = platform.ports,
                                            .clock = platform.clock,
                                            .dialogs = dialogs_},
      boundary_([this](const std::string& text) { platform_.dialogs.message(text); }),
      mainWindow_(boundary_, platform_)
{
}

void Application::start()
{
    boundary_.run([this] { mainWindow_.FormCreate(); });
    mainWindow_.form.setVisible(true);
}

bool Application::close()
{
    if (!mainWindow_.FormClose()) return false;
    mainWindow_.form.setVisible(false);
    return true;
}

bool Application::endOnRequest()
{
    // Set before closing, so any question asked during the sequence is answered Cancel.
    dialogs_.ending();
    if (!mainWindow_.FormClose(TForm1::CloseAsked::FromOutside)) return false;
    mainWindow_.form.setVisible(false);
    return true;
}

void Application::filesKeptIn(const std::filesystem::path& folder,
                              const std::filesystem::path& home)
{
    mainWindow_.logRecording.showFolder(folderAsShown(folder, home));
}

} // namespace velmora::app
