#pragma once

#include "app/application.h"
#include "platform/linux/termios_serial.h"
#include "tests/support/dialog_recorder.h"
#include "tests/support/fixed_port_list.h"
#include "tests/support/memory_serial.h"
#include "tests/support/temporary_folder.h"
#include "tests/support/virtual_clock.h"

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace velmora::test {

// Writes an intact "CmdConfig" of the 100 default lists into the current directory.
void writeDefaultMacroFile();

// The whole program on the test platform: the main window, a virtual clock driving its timers,
// scripted dialogs, the system's port list, and serial ports that are either in memory or the
// real termios ones (for pseudo-terminal peers). For the front end's event loop it can run on
// the system's clock instead, with dialogs the test provides; the loop then drives the timers.
class Program
{
public:
    enum class Serial
    {
        InMemory,
        Real,
    };

    enum class Time
    {
        Virtual, // the test's clock, which fires the timers as the test advances it
        Real,    // the system's clock; whoever runs the event loop fires the timers
    };

    struct Options
    {
        std::vector<PortInfo> systemPorts;
        Serial serial = Serial::InMemory;
        bool start = true;
        Time time = Time::Virtual;
        Dialogs* dialogs = nullptr; // the dialog recorder when none is given
        // The directory starts with an intact "CmdConfig" of the default lists, as a returning
        // user's does; without it the program starts for the first time.
        bool macroFile = true;
    };

    Program() : Program(Options{}) {}
    explicit Program(Options options);
    ~Program();

    // Runs the start-up sequence and shows the window (done by the constructor unless asked not
    // to).
    void start();

    // The main window as the user sees it: its controls.
    window::MainForm& window() { return application_->mainWindow().form; }
    // The main window put together: its subsystems and their state.
    app::TForm1& main() { return application_->mainWindow(); }
    app::Application& application() { return *application_; }
    // The virtual clock; with Time::Real the program does not use it.
    VirtualClock& clock() { return clock_; }
    DialogRecorder& dialogs() { return dialogs_; }
    MemorySerialSystem& devices() { return memorySerial_; }
    FixedPortList& systemPorts() { return ports_; }
    const std::filesystem::path& directory() const { return directory_.path(); }

    // What a user does to connect to a port the list does not offer: type its name into the
    // port box and click Connect.
    void connectTo(const std::string& portName);
    // What a user does to send a command file: writes it (its bytes as they stand, line ends
    // included) into the directory, clicks "Из файла" and picks it in the dialog (the dialog
    // recorder's).
    void loadCommandFile(std::string_view bytes);
    // "Назад" after a loaded file: the command list shows the history from then on.
    void leaveCommandFile();

private:
    TemporaryDirectory directory_;
    DialogRecorder dialogs_;
    MemorySerialSystem memorySerial_;
    TermiosSerialSystem realSerial_;
    std::unique_ptr<Clock> systemClock_;
    FixedPortList ports_;
    std::unique_ptr<app::Application> application_;
    // Declared last so that it lets go of the window's timers before the window is destroyed.
    VirtualClock clock_;
};

} // namespace velmora::test
