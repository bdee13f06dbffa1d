#pragma once

#include "app/command_line.h"
#include "app/design_layout.h"
#include "app/platform_services.h"
#include "app/plot_wiring.h"
#include "app/settings_wiring.h"
#include "engine/engine.h"
#include "help/context_help.h"
#include "log/byte_capture.h"
#include "log/log_appearance.h"
#include "log/log_view.h"
#include "macros/help_editor.h"
#include "macros/macro_editor.h"
#include "macros/macro_panel.h"
#include "macros/macro_store.h"
#include "serial/line_settings_dialog.h"
#include "settings/settings_file.h"
#include "tx/frame_preview.h"
#include "tx/tail_picker.h"
#include "window/edit_help_cmd_window.h"
#include "window/info_window.h"
#include "window/line_settings_window.h"
#include "window/main_form.h"
#include "window/open_port_error_window.h"

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace velmora::app {

// The main window put together: its design, the windows besides it, the engine (the path to the
// port and back, which velmora-run drives too) and the subsystems only the window has, each given
// the controls, platform services and collaborators it needs, with their handlers and hooks
// wired. It also holds the start-up and shutdown sequences and the housekeeping tick.
class TForm1
{
public:
    TForm1(forms::EventBoundary& boundary, PlatformServices platform);

    // The start-up sequence; runs once, before the window is first shown.
    void FormCreate();
    // The housekeeping tick of CustomFunctions.
    void CustomFunctionsTimer();
    // When the housekeeping tick next has something to show or do.
    forms::Timer::Wake CustomFunctionsWake();
    // The time as the window's clock shows it: "09:05:07".
    static std::string clockText(const LocalTime& time);
    // The open port and its line, and its modem input lines, in the title after the program's
    // name; the port the user connected named as lost while it is away.
    void showPortInTitle();
    // The Info button: the About window, modally.
    void BtInfoClick();
    // The shutdown sequence: every step runs, whatever failed before it. Closed by the user,
    // the first close that cannot save everything tells what was lost and returns false (the
    // window stays open); the next one ends the program. Asked to end from outside it shows
    // no box: unsaved macro edits are kept aside, and failures are reported.
    enum class CloseAsked
    {
        ByUser,
        FromOutside
    };
    bool FormClose(CloseAsked asked = CloseAsked::ByUser);
    // The window is about to take this outer size: the controls follow its width.
    void FormCanResize(int newWidth, int newHeight);
    // The command line's choices, each as if made in the window once it has started.
    void applyStartChoices(const StartChoices& choices);

    PlatformServices platform;

    // --- the windows ---
    window::MainForm form;
    window::TInfo Info;
    window::TOpenPortError OpenPortError;
    window::TFormEditHelpCmd FormEditHelpCmd;
    window::TLineSettings LineSettings;

    DesignLayout designLayout;

    // --- the path to the port and back, and its subsystems by their names ---
    engine::Engine engine;
    serial::PortListing& portListing;
    serial::PortLink& portLink;
    log::LogOutput& logOutput;
    log::StatusLine& statusLine;
    log::LogRecording& logRecording;
    log::DisplayModeChoice& displayMode;
    log::TrafficStatistics& statistics;
    tx::CommandHistory& history;
    tx::Send& send;
    sending::SendingModes& sendingModes;
    rx::ReceivePoll& receive;
    serial::ConnectionWatchdog& watchdog;
    sending::SendOnConnection& sendOnConnection;

    // --- the window's own subsystems, each after what it uses ---
    serial::LineSettingsDialog lineSettingsDialog;
    log::LogView logView;
    log::LogAppearance logAppearance;
    log::ByteCapture byteCapture; // every received byte, as it came
    tx::TailPicker tailPicker;
    tx::FramePreview framePreview;
    settings::SettingsFile settingsFile;
    SettingsWiring settingsWiring; // the file's record to the window and back
    PlotWiring plot;               // the live plot beside the window

    // --- macros and context help ---
    help::ContextHelp contextHelp;
    macros::MacroStore MacroStore; // the 100 macro lists, one fixed block
    macros::MacroPanel macroPanel;
    macros::MacroEditor macroEditor;
    macros::HelpEditor helpEditor;

private:
    void wireHandlers();
    void loadSettings();
    void tellUnsavedMacrosOfEarlierRun();
    void wireCommandLines();
    // Start-up and shutdown steps of the command history.
    void loadHistoryAtStartup();
    std::string saveHistoryAtShutdown();
    void wireMacros();
    void wireContextHelp();
    void removeStaleSaves();
    void loadMacroStore();
    void showFirstMacroList();
    void wireLineSettings();
    void placeCommandList();
    void wireByteCapture();
    void wirePortInView();
    void captureMenuChosen();
    void startCapture(const std::string& file);
    void stopCapture();
    // Writes the capture out, and tells when it had to stop.
    void flushCapture();
    void showCaptureInMenu();

    // When the port the user connected was lost (the status line tells how long it was away).
    std::optional<std::chrono::milliseconds> portLostAt_; // on the monotonic clock
    // The failures a refused close told of; a save that has worked since forgets them.
    std::vector<std::string> failuresTold_;
};

} // namespace velmora::app
