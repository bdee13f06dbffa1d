#pragma once

namespace velmora {

// Requests from outside to end the program: SIGTERM (a desktop session logging out, `kill`),
// SIGHUP (the terminal that started it went away) and SIGINT (Ctrl+C there). While an object
// of this class lives they no longer end the process at once; they make descriptor() readable,
// so the event loop can run the shutdown sequence first. A second request while the first is
// still being handled ends the process at once, as if nothing were installed. A signal the
// process was started to ignore (nohup ignores SIGHUP) stays ignored.
class TerminationRequests
{
public:
    TerminationRequests();
    ~TerminationRequests();
    TerminationRequests(const TerminationRequests&) = delete;
    TerminationRequests& operator=(const TerminationRequests&) = delete;

    // Readable while a request is pending.
    int descriptor() const;
    // The signal that asked, 0 when none is pending.
    int take();
};

} // namespace velmora
