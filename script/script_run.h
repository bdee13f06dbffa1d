#pragma once

#include "session/session.h"
#include "session/test_results.h"

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

struct lua_State;

namespace velmora::script {

// What a script run is asked for: the script, what it sees as `arg`, and the log file of its
// first port (its further ports log beside it).
struct ScriptPlan
{
    std::string script;
    std::vector<std::string> arguments;
    std::string log;
};

// How a script ended, when it ended by itself: its exit status and, on a failure, why.
struct ScriptOutcome
{
    int status = session::status::kPassed;
    std::string failure; // in the user's words
};

// A Lua 5.4 script run on the session's ports. The script gets the verbs:
//   open(path, {baud=, data_bits=, stop_bits=, parity=, flow=, dtr=, rts=, rx_timeout=, hex=,
//        reconnect=, log=, time_stamps=})                                   -> port
//   p:send(text)  p:send_hex("01 02 A0")  p:send_frame(command, tail [, "text"|"hex"])
//   p:expect(pattern or {patterns} [, timeout_ms])   -> which (from 1), text, captures... or nil
//   p:readline([timeout_ms])  -> the line without its end, or nil
//   p:packet([timeout_ms])    -> one packet as the receive time-out cut it, or nil
//   p:set{dtr=, rts=} -> whether the device took it     p:brk([ms]) -> whether it did
//   p:close()   sleep(ms)   test(name, function)   log(text)   exit([code])
// and `arg` (arg[0] the script). A failed assert() fails the test it is in, or the run (1)
// outside a test; any other error in a test fails that test, and outside one it is a script
// error (2). The session's limits end the run wherever the script is, a loop of its own included.
class ScriptRun
{
public:
    ScriptRun(session::Session& session, session::TestResults& results, ScriptPlan plan);
    ~ScriptRun();
    ScriptRun(const ScriptRun&) = delete;
    ScriptRun& operator=(const ScriptRun&) = delete;

    // Runs the script to its end. Throws RunEnded when the run ends early (a port, the time, a
    // signal).
    ScriptOutcome run();

    // How long a call waits when the script names no time.
    static constexpr std::chrono::milliseconds kDefaultWait{5000};

    struct Verbs; // the C functions Lua calls, friends of the run

private:
    session::Session& session_;
    session::TestResults& results_;
    ScriptPlan plan_;
    lua_State* lua_ = nullptr;
    int opened_ = 0; // ports opened so far, for their log files' names
    // Why the last wait of a call ran out, until a call succeeds: an assert() that fails right
    // after says so.
    std::string lastTimeout_;
    // What ends the script from inside a call: the run's end, or exit().
    std::optional<session::RunEnded> ended_;
    std::optional<int> exitCode_;
    bool inTest_ = false;
};

} // namespace velmora::script
