#pragma once

#include "app/application.h"
#include "platform/clock.h"
#include "platform/port_enumerator.h"
#include "platform/serial_port.h"
#include "qtview/form_view.h"
#include "qtview/qt_dialogs.h"

#include <memory>
#include <string>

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

    std::unique_ptr<SerialSystem> serial;
    std::unique_ptr<PortEnumerator> ports;
    std::unique_ptr<Clock> clock;
    qtview::QtDialogs dialogs;
    app::Application program;
    std::unique_ptr<qtview::FormView> view;
};

// An intact "CmdConfig" of the default lists in the current directory.
void writeDefaultCmdConfig();

// CPU time of the process, user and system, in seconds.
double cpuSeconds();
// Voluntary context switches of this thread: each is one sleep the thread woke from.
long wakeUpsOfThisThread();
// Resident memory of the process.
long residentKiB();

// What running the event loop of a session cost: CPU time and wake-ups of this thread.
struct IdleCost
{
    double cpuSeconds;
    long wakeUps;
};
IdleCost measureIdle(Session& session, int seconds);

} // namespace velmora::bench
