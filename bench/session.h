#pragma once

#include "app/application.h"
#include "platform/clock.h"
#include "platform/dialogs.h"
#include "platform/port_enumerator.h"
#include "platform/serial_port.h"
#include "qtview/form_view.h"
#include "qtview/qt_dialogs.h"

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <sys/types.h>
#include <vector>

namespace velmora::bench {

// The program in its real window on the real system, started as a returning user starts it:
// a default "CmdConfig" is put in place first when there is none, since a first start waits on
// its message box.
struct Session
{
    Session();

    app::TForm1& main() { return program.mainWindow(); }
    window::MainForm& window() { return program.mainWindow().form; }
    // Types the port into the box, picks 115200 baud and clicks Connect.
    void connect(const std::string& path);
    // Runs the event loop for this many milliseconds.
    void runFor(int ms);
    // Picks this file in the next open-file dialog, as a user does, and clicks its Open
    // button. Call before the click that opens the dialog.
    void pickInNextFileDialog(const std::string& path);

    std::unique_ptr<SerialSystem> serial;
    std::unique_ptr<PortEnumerator> ports;
    std::unique_ptr<Clock> clock;
    qtview::QtDialogs dialogs;
    app::Application program;
    std::unique_ptr<qtview::FormView> view;
};

// Answers every box at once, so that a first start (which tells of the missing file) can be
// timed.
class AnsweringDialogs : public Dialogs
{
public:
    void message(const std::string&) override {}
    Answer askYesNoCancel(const std::string&) override { return Answer::No; }
    std::optional<std::string> openFile() override { return std::nullopt; }
    void showModal(forms::Form&) override {}
    void report(const std::string&) override {}
};

// An intact "CmdConfig" of the default lists in the current directory.
void writeDefaultCmdConfig();

// CPU time of the process, user and system, in seconds.
double cpuSeconds();
// Voluntary context switches of this thread: each is one sleep the thread woke from.
long wakeUpsOfThisThread();
// Resident memory of the process.
long residentKiB();

// The open descriptors of this process and what each leads to.
std::map<std::string, std::string> openDescriptors();
// Prints the descriptors closed and opened between two listings.
void tellDifference(const std::map<std::string, std::string>& before,
                    const std::map<std::string, std::string>& after);

// velmora-sim as a child process with its device at a link, told to print every line it
// hears; its output (one line per event) comes through a pipe. Ended by SIGTERM.
struct Simulator
{
    Simulator(const std::string& program, const std::string& link,
              const std::vector<std::string>& options);
    ~Simulator();
    Simulator(const Simulator&) = delete;
    Simulator& operator=(const Simulator&) = delete;

    // Waits until the device is there ("device /dev/pts/N, link ..."); false after 10 s.
    bool waitUntilReady();
    // The complete lines printed since the last call.
    std::vector<std::string> lines();
    // Resident memory and CPU time used so far, user and system.
    long residentKiB() const;
    double cpuSeconds() const;

    pid_t pid = -1;
    int output = -1;
    std::string pending;
};

// What running the event loop of a session cost: CPU time and wake-ups of this thread.
struct IdleCost
{
    double cpuSeconds;
    long wakeUps;
};
IdleCost measureIdle(Session& session, int seconds);

} // namespace velmora::bench
