#pragma once

#include "forms/timer_loop.h"
#include "platform/clock.h"
#include "platform/event_wait.h"
#include "platform/port_enumerator.h"
#include "platform/serial_port.h"
#include "session/journal.h"
#include "session/port.h"

#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace velmora::session {

class Words;

// The exit statuses of a run.
namespace status {
inline constexpr int kPassed = 0;
inline constexpr int kFailed = 1;      // a test case failed, a command file's answer did not come
inline constexpr int kUsage = 2;       // a usage or script error, or a file the run could not write
inline constexpr int kPort = 3;        // a port would not open, or was lost and did not come back
inline constexpr int kTimedOut = 124;  // the run's --timeout ran out
inline constexpr int kSignalled = 128; // plus the signal that ended it (SIGINT 130, SIGTERM 143)
} // namespace status

// A run ends before its script or command file does: a port would not open or was lost, its time
// ran out, a signal asked it to end.
struct RunEnded
{
    int status;
    std::string reason; // in the user's words
    const Port* port = nullptr;
};

// What a run uses of the outside world.
struct SessionPlatform
{
    SerialSystem& serial;
    PortEnumerator& ports;
    Clock& clock;
    EventWait& wait;
    // Readable while a request to end (SIGINT, SIGTERM) is pending, and how to take it: the
    // signal's number, 0 when none is pending. -1 and nothing: no such requests.
    int interrupt = -1;
    std::function<int()> takeInterrupt;
};

// The ports of one run and the event loop that drives them: every wait of a script's call or of a
// command file is a run of this loop, in which every port keeps receiving, logging, sending what
// is leaving and reconnecting. The run's own limits are watched in every wait: its time (124), a
// lost port that does not come back (3), a request to end (128 + the signal).
class Session
{
public:
    Session(SessionPlatform platform, Journal& journal, const Words& words);
    ~Session();
    Session(const Session&) = delete;
    Session& operator=(const Session&) = delete;

    // The run ends with status 124 once this much time has passed since now.
    void limitTo(std::chrono::milliseconds total);

    // Opens a port; throws RunEnded (3) when it would not open.
    Port& open(PortSettings settings);
    // Waits for its frame to leave, shows what it collected, closes its log and the port. The
    // port stays known to the run (for its failure report) until the run ends.
    void close(Port& port);
    // Closes every port still open; `waitForFrames` false cuts frames still leaving (a run that
    // has ended early).
    void closeAll(bool waitForFrames = true);

    // Runs the event loop until `done` holds or `limit` has passed: whether it held. Throws
    // RunEnded as the run's limits say.
    bool waitUntil(const std::function<bool()>& done,
                   std::optional<std::chrono::milliseconds> limit = std::nullopt);
    // Runs the event loop for this long.
    void pass(std::chrono::milliseconds duration);
    // Throws RunEnded if a limit of the run has been reached; cheap enough for a script to call
    // between its own steps.
    void checkLimits();

    std::chrono::milliseconds now() { return platform_.clock.monotonic(); }
    // The ports open now.
    const std::vector<std::unique_ptr<Port>>& ports() const { return ports_; }
    // The port that received a byte last, open or closed (for a failure report); the first one
    // opened when none has received anything; none when none was opened.
    const Port* lastHeard() const;

    // What the engine told that the run did not ask about (a log file that could not be written,
    // a file too big to read whole), in the user's words, each once. Set by the caller.
    std::function<void(const std::string& message)> warn;
    // The engine's notice that a command file has been sent to its end, per port.
    bool allSent(Port& port);
    void forgetAllSent(const Port& port);
    // Whether the engine told of a file it could not write.
    bool writeFailed() const { return writeFailed_; }

    Journal& journal() { return journal_; }
    const Words& words() const { return words_; }

private:
    void afterPass();
    // What the engine told on this port's dialogs: the end of a command file, or a problem.
    void takeMessages(Port& port);
    void closeNow(Port& port);
    // Throws RunEnded when the run's time has run out or a port has been away too long.
    void checkDeadlineAndPorts();
    // Takes a pending request to end, which ends the run.
    void takeInterrupt();

    SessionPlatform platform_;
    Journal& journal_;
    const Words& words_;
    forms::TimerLoop timers_;
    std::vector<std::unique_ptr<Port>> ports_;
    std::vector<std::unique_ptr<Port>> closed_;
    std::optional<std::chrono::milliseconds> deadline_;
    std::chrono::milliseconds limit_{0};
    std::vector<const Port*> allSent_;
    bool writeFailed_ = false;
};

} // namespace velmora::session
