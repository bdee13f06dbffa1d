/*
 * Owns a run's ports and the timer loop that drives them. open connects a port and attaches its
 * window to the loop; closing detaches it, closes it and keeps it in closed_ for failure reports.
 * waitUntil is the one loop: each pass checks the deadline and lost ports, waits no longer than
 * the nearest limit, then collects each port's messages, which feed allSent and writeFailed.
 */
#include "session/session.h"

#include "sending/texts.h"
#include "session/texts.h"
#include "session/words.h"

#include <algorithm>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <poll.h>

namespace velmora::session {

using namespace std::chrono_literals;
using std::chrono::milliseconds;

Session::Session(SessionPlatform platform, Journal& journal, const Words& words)
    : platform_(std::move(platform)), journal_(journal), words_(words),
      timers_(platform_.clock, platform_.wait)
{
}

Session::~Session()
{
    // Every open port's form is detached so the loop keeps no reference to a window being
    // destroyed.
    for (const auto& port : ports_)
        timers_.detach(port->form());
}

void Session::limitTo(milliseconds total)
{
    limit_ = total;
    // Absolute: limitTo(5000ms) at now 1200ms ends the run once now reaches 6200ms.
    deadline_ = now() + total;
}

Port& Session::open(PortSettings settings)
{
    auto port = std::make_unique<Port>(std::move(settings),
                                       Port::Platform{.serial = platform_.serial,
                                                      .ports = platform_.ports,
                                                      .clock = platform_.clock},
                                       journal_, words_);
    // The failed port is never attached or kept; it is destroyed as the exception leaves.
    if (std::optional<std::string> failure = port->connect()) {
        journal_.event("open_failed", {Journal::text("port", port->settings().path),
                                       Journal::text("reason", *failure)});
        throw RunEnded{.status = status::kPort, .reason = *failure, .port = nullptr};
    }
    timers_.attach(port->form());
    ports_.push_back(std::move(port));
    return *ports_.back();
}

void Session::close(Port& port)
{
    // A frame still leaving goes out first: it stops by itself once the line stops moving.
    waitUntil([&port] { return !port.sending(); });
    closeNow(port);
}

void Session::closeNow(Port& port)
{
    // Detached before closing, so no timer of its form fires on a closed port.
    timers_.detach(port.form());
    port.close();
    // Takes the messages closing caused, such as a log file that could not be written.
    afterPass();
    std::erase(allSent_, &port);
    const auto found = std::find_if(ports_.begin(), ports_.end(),
                                    [&port](const auto& p) { return p.get() == &port; });
    if (found == ports_.end()) return;
    // Kept, not destroyed, so lastHeard can still name it.
    closed_.push_back(std::move(*found));
    ports_.erase(found);
}

void Session::closeAll(bool waitForFrames)
{
    // Each close removes the front port, so the loop ends once every port is closed.
    while (!ports_.empty()) {
        if (waitForFrames) {
            close(*ports_.front());
        } else {
            closeNow(*ports_.front());
        }
    }
}

namespace {

std::string signalName(int signal)
{
    const char* name = sigabbrev_np(signal);
    // sigabbrev_np gives the name without its prefix ("INT" for SIGINT); an unknown signal is
    // shown by number.
    return name != nullptr ? std::string("SIG") + name : std::to_string(signal);
}

std::string secondsText(milliseconds span)
{
    char text[32];
    // %g drops trailing zeros: 1500ms gives "1.5", 60000ms gives "60".
    std::snprintf(text, sizeof text, "%g", static_cast<double>(span.count()) / 1000.0);
    return text;
}

} // namespace

bool Session::waitUntil(const std::function<bool()>& done, std::optional<milliseconds> limit)
{
    const milliseconds start = now();
    for (;;) {
        // A condition that already holds returns before any limit is checked.
        if (done()) return true;
        checkDeadlineAndPorts();
        const milliseconds at = now();
        // The run's own limits are checked first, so a deadline that passed throws even when the
        // caller's limit has also run out.
        if (limit && at - start >= *limit) return false;

        std::optional<milliseconds> longest;
        const auto noLaterThan = [&longest](milliseconds span) {
            span = std::max(span, 0ms);
            if (!longest || span < *longest) longest = span;
        };
        // The wait ends no later than the nearest limit; with none of these, no bound is passed.
        if (limit) noLaterThan(start + *limit - at);
        if (deadline_) noLaterThan(*deadline_ - at);
        for (const auto& port : ports_)
            if (port->presence() == Presence::Away)
                noLaterThan(port->settings().reconnect - port->awayFor(at) + 1ms);

        const bool interrupted = timers_.runOnce(longest, platform_.interrupt);
        // The pass's messages are taken before a pending interrupt ends the run.
        afterPass();
        if (interrupted) takeInterrupt();
    }
}

void Session::pass(milliseconds duration)
{
    // The condition never holds, so only the duration, or a limit that throws, ends it.
    waitUntil([] { return false; }, duration);
}

void Session::checkLimits()
{
    checkDeadlineAndPorts();
    if (platform_.interrupt < 0) return;
    pollfd request{platform_.interrupt, POLLIN, 0};
    // Zero timeout: the check never blocks.
    if (::poll(&request, 1, 0) == 1) takeInterrupt();
}

void Session::takeInterrupt()
{
    if (!platform_.takeInterrupt) return;
    // 0 means nothing was pending; SIGINT (2) ends with status 130.
    if (const int signal = platform_.takeInterrupt(); signal != 0)
        throw RunEnded{.status = status::kSignalled + signal,
                       .reason = words_.fill(kRunContext, kInterrupted, {signalName(signal)}),
                       .port = lastHeard()};
}

void Session::checkDeadlineAndPorts()
{
    const milliseconds at = now();
    if (deadline_ && at >= *deadline_)
        throw RunEnded{.status = status::kTimedOut,
                       .reason = words_.fill(kRunContext, kRunTimedOut, {secondsText(limit_)}),
                       .port = lastHeard()};
    for (const auto& port : ports_) {
        if (port->presence() != Presence::Away) continue;
        // With reconnect zero, a port found away ends the run at the first check.
        if (port->awayFor(at) < port->settings().reconnect) continue;
        throw RunEnded{.status = status::kPort,
                       .reason = words_.fill(
                           kRunContext, kPortLost,
                           {port->path(), std::to_string(port->settings().reconnect.count())}),
                       .port = port.get()};
    }
}

void Session::afterPass()
{
    const milliseconds at = now();
    for (const auto& port : ports_) {
        port->afterPass(at);
        takeMessages(*port);
    }
}

void Session::takeMessages(Port& port)
{
    for (const std::string& message : port.takeMessages()) {
        if (message == sending::kAllCommandsSent) {
            if (std::find(allSent_.begin(), allSent_.end(), &port) == allSent_.end())
                allSent_.push_back(&port);
            continue;
        }
        // Anything else the engine says is a file it could not read or write (the log, a
        // command file), or a file too big to be read whole.
        if (message != sending::kBigFile) writeFailed_ = true;
        if (warn) warn(words_.text(kMessagesContext, message));
    }
}

const Port* Session::lastHeard() const
{
    const Port* heard = nullptr;
    // Closed ports are looked at first; a tie, and every port never heard (nullopt compares
    // lowest), keeps the port met first.
    for (const auto* ports : {&closed_, &ports_})
        for (const auto& port : *ports)
            if (heard == nullptr || port->heardAt() > heard->heardAt()) heard = port.get();
    return heard;
}

bool Session::allSent(Port& port)
{
    // The notice may have come in this very pass, from a step the caller set off.
    takeMessages(port);
    return std::find(allSent_.begin(), allSent_.end(), &port) != allSent_.end();
}

void Session::forgetAllSent(const Port& port)
{
    // Lets a later command file's end on this port be waited for anew.
    std::erase(allSent_, &port);
}

} // namespace velmora::session
