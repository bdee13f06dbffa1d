/*
 * Carries out one command-line request from start to finish. It checks the --expect pattern, opens
 * the journal and builds a session over the system's serial, port, clock and event-wait services.
 * It then runs either a script or a command file on one port. Every outcome (an early RunEnded, a
 * script's status, failed lines, unwritten output) becomes one exit status. The journal's "end"
 * event records that status, and a status other than passed is also reported as one line on
 * standard error. JUnit is written before the end event, so a JUnit write failure still changes
 * the status the journal records.
 */
#include "run/run.h"

#include "platform/runtime_error.h"
#include "platform/system.h"
#include "platform/termination_requests.h"
#include "run/texts.h"
#include "script/script_run.h"
#include "session/command_file_run.h"
#include "session/failure_report.h"
#include "session/journal.h"
#include "session/regex_pattern.h"
#include "session/session.h"
#include "session/test_results.h"
#include "session/texts.h"
#include "session/words.h"

#include <cstdio>
#include <ctime>
#include <memory>

namespace velmora::run {

namespace {

using session::kRunContext;
using session::RunEnded;
namespace status = session::status;

// The newline is appended before the single write, so each message leaves as one complete line.
void tell(const std::string& line)
{
    std::fputs((line + "\n").c_str(), stderr);
}

// The local time as a JUnit report gives its start: 2026-12-14T10:00:00.
std::string isoLocalTime()
{
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    // localtime_r fills this caller-owned tm instead of the shared static one that std::localtime
    // returns.
    localtime_r(&now, &local);
    // The format gives 19 characters, so 32 bytes leave room for the terminator.
    char text[32];
    std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%S", &local);
    return text;
}

} // namespace

int runRequest(const RunRequest& request, const session::Words& words)
{
    // Shared by the three places a file can fail (journal open, JUnit write, journal close): it
    // names the file and the RuntimeError's text.
    const auto notWritten = [&words](const std::string& file, const RuntimeError& error) {
        return words.fill(kRunContext, session::kNotWritten, {file, error.what()});
    };
    // Both are taken before anything else, so the JUnit report gets the run's full duration and
    // its start time.
    const double started = session::Journal::now();
    const std::string timestamp = isoLocalTime();

    if (request.plan.expect) {
        // The pattern is compiled only to test it and is then discarded. A bad expression is
        // caught before the journal or any port is opened.
        try {
            session::RegexPattern check(*request.plan.expect);
        } catch (const std::invalid_argument& error) {
            // The error text fills %1 and the expression fills %2.
            tell("velmora-run: " +
                 words.fill(kRunContext, kBadExpression, {error.what(), *request.plan.expect}));
            return status::kUsage;
        }
    }

    std::unique_ptr<session::Journal> journal;
    try {
        // With an empty path the journal has no file; a path that cannot be created throws
        // RuntimeError.
        journal = request.json.empty() ? std::make_unique<session::Journal>()
                                       : std::make_unique<session::Journal>(request.json);
    } catch (const RuntimeError& error) {
        tell("velmora-run: " + notWritten(request.json, error));
        return status::kUsage;
    }

    TerminationRequests requests;
    const auto serial = makeSystemSerial();
    const auto ports = makeSystemPortEnumerator();
    const auto clock = makeSystemClock();
    const auto wait = makeSystemEventWait();
    // The session holds references to serial, ports, clock, wait and requests, all declared before
    // it, so they are destroyed after it.
    session::Session run({.serial = *serial,
                          .ports = *ports,
                          .clock = *clock,
                          .wait = *wait,
                          .interrupt = requests.descriptor(),
                          .takeInterrupt = [&requests] { return requests.take(); }},
                         *journal, words);
    run.warn = [](const std::string& message) { tell("velmora-run: " + message); };
    if (request.timeout) run.limitTo(*request.timeout);

    const std::string suite =
        request.what == RunRequest::What::Script ? request.script : request.plan.file;
    journal->event("start", {session::Journal::text("run", suite)});

    session::TestResults results;
    std::optional<RunEnded> ended;
    std::string failure; // the reason of a failure that did not end the run early
    int scriptStatus = status::kPassed;
    try {
        if (request.what == RunRequest::What::Script) {
            script::ScriptRun script(run, results,
                                     {.script = request.script,
                                      .arguments = request.scriptArguments,
                                      .log = request.log});
            const script::ScriptOutcome outcome = script.run();
            scriptStatus = outcome.status;
            failure = outcome.failure;
        } else {
            session::Port& port = run.open(request.port);
            session::CommandFileRun(run, port, request.plan, results).run();
            // For example, 2 failed cases out of 5 fill the message with 2 and 5.
            if (results.failures() > 0)
                failure = words.fill(
                    kRunContext, session::kLinesFailed,
                    {std::to_string(results.failures()), std::to_string(results.cases().size())});
        }
        // This is inside the try, so it is skipped when a RunEnded leaves the block early.
        run.closeAll();
    } catch (const RunEnded& end) {
        ended = end;
    }
    // A run that ended early does not wait for anything more.
    if (ended) run.closeAll(false);

    int exitStatus = status::kPassed;
    // Only the first matching case applies: an early end, then the script's status, then failed
    // lines, then a failed write. For example, a script that failed and also lost a write keeps
    // its script status.
    if (ended) {
        exitStatus = ended->status;
        failure = ended->reason;
    } else if (scriptStatus != status::kPassed) {
        exitStatus = scriptStatus;
    } else if (results.failures() > 0) {
        exitStatus = status::kFailed;
    } else if (run.writeFailed()) {
        exitStatus = status::kUsage;
        failure = words.text(kRunContext, session::kNotAllWritten);
    }

    if (!request.junit.empty()) {
        try {
            results.writeJunit(request.junit, suite, session::Journal::now() - started, timestamp);
        } catch (const RuntimeError& error) {
            tell("velmora-run: " + notWritten(request.junit, error));
            // A write failure overrides only a passed status; a run that already failed keeps its
            // status and reason.
            if (exitStatus == status::kPassed) {
                exitStatus = status::kUsage;
                failure = words.text(kRunContext, session::kNotAllWritten);
            }
        }
    }
    journal->event("end", {session::Journal::number("status", exitStatus),
                           session::Journal::text("reason", failure)});
    try {
        // The end event is already written with the earlier status, so a failure here shows only
        // in the returned status and on standard error.
        journal->close();
    } catch (const RuntimeError& error) {
        tell("velmora-run: " + notWritten(request.json, error));
        if (exitStatus == status::kPassed) {
            exitStatus = status::kUsage;
            failure = words.text(kRunContext, session::kNotAllWritten);
        }
    }

    if (exitStatus != status::kPassed) {
        // The port that ended the run takes precedence; otherwise the last port the session heard
        // from is named.
        const session::Port* port = ended && ended->port != nullptr ? ended->port : run.lastHeard();
        tell(session::failureLine(words, failure, port));
    }
    return exitStatus;
}

} // namespace velmora::run
