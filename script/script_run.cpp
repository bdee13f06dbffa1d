/*
 * Runs a Lua script file against a session's ports and turns its outcome into test results. run()
 * builds a fresh Lua state and installs the port methods and global verbs as closures that carry
 * this run as upvalue 1. It then loads the file as text and calls it under a traceback handler.
 * Each verb runs its C++ body through guarded(), which turns C++ exceptions into Lua errors. A
 * session run end or exit() becomes a registry marker that passes through every test() and the
 * chunk unchanged. run() then reads the state the verbs left behind to pick the outcome.
 */
#include "script/script_run.h"

#include "script/hex_bytes.h"
#include "script/lua_pattern.h"
#include "script/texts.h"
#include "session/escaped.h"
#include "session/journal.h"
#include "session/port.h"
#include "session/words.h"

#include <lua.hpp>

#include <cmath>
#include <cstdio>
#include <memory>
#include <stdexcept>

namespace velmora::script {

namespace {

using session::Journal;
using session::kRunContext;
using session::Port;
using std::chrono::milliseconds;

// Registry name of the metatable that marks port userdata. port() and portText() check their first
// argument against it, and its __index holds the port methods.
constexpr const char* kPortType = "velmora.port";
// Registry name of the metatable that assertCheck puts on its error table, so a failed check can
// be told from any other error by metatable identity.
constexpr const char* kCheckFailure = "velmora.check";
// The registry's marker that a call ended the script (the run's end, exit()); test() lets it
// through.
constexpr const char* kEnded = "velmora.ended";
// Only its address is used, as the registry key of the run's light userdata. The count hook has no
// upvalues and finds the run through it.
char selfKey;                       // the run, for the hook
// With LUA_MASKCOUNT the hook runs once per this many VM instructions, so a script looping without
// calling any verb still meets the session's limits.
constexpr int kHookEvery = 100'000; // instructions between looks at the run's limits

// A call the script got wrong: Lua's own words for it, or the program's.
struct ScriptMistake : std::runtime_error
{
    using std::runtime_error::runtime_error;
};
// Thrown by exit() after the code is stored. guarded() turns it into the end marker, so it leaves
// every test() and the chunk as a run end does, but without setting ended_.
struct ExitRequested
{
};

// The block inside each port userdata. closed is set by close() and makes every later method fail
// in port(); the pointer is the Port that session_.open returned.
struct PortHandle
{
    Port* port;
    bool closed;
};

std::string typeName(lua_State* L, int index)
{
    return luaL_typename(L, index);
}

// Words a bad argument the way Lua's own argument errors read. shownAs is the position the script
// sees, which differs from the stack index for methods: in p:send(x) the text is at index 2 but is
// reported as #1.
ScriptMistake badArgument(lua_State* L, int index, int shownAs, const char* verb,
                          const char* expected)
{
    return ScriptMistake("bad argument #" + std::to_string(shownAs) + " to '" + verb + "' (" +
                         expected + " expected, got " + typeName(L, index) + ")");
}

// Numbers are accepted as Lua would coerce them. lua_tolstring turns the number at that index into
// a string in place, so 12 is taken as "12".
std::string stringArgument(lua_State* L, int index, int shownAs, const char* verb)
{
    const int type = lua_type(L, index);
    if (type != LUA_TSTRING && type != LUA_TNUMBER)
        throw badArgument(L, index, shownAs, verb, "string");
    std::size_t size = 0;
    const char* text = lua_tolstring(L, index, &size);
    return {text, size};
}

// Milliseconds, whole and not negative; the default when the script gives none.
milliseconds msArgument(lua_State* L, int index, int shownAs, const char* verb,
                        milliseconds fallback)
{
    // An absent or nil argument gives the fallback; any other non-number is a bad argument.
    if (lua_isnoneornil(L, index)) return fallback;
    if (lua_type(L, index) != LUA_TNUMBER) throw badArgument(L, index, shownAs, verb, "number");
    const lua_Number value = lua_tonumber(L, index);
    // The negated test also refuses NaN, for which every comparison is false. The 1e9 bound keeps
    // the value well inside int64.
    if (!(value >= 0) || value > 1e9) throw badArgument(L, index, shownAs, verb, "milliseconds");
    // A fraction is rounded up, so 2.3 waits 3 ms and 0.1 waits 1 ms rather than none.
    return milliseconds(static_cast<std::int64_t>(std::ceil(value)));
}

// Compares the value with the registry's marker table by raw identity, so only that table itself
// counts as the end.
bool isEnded(lua_State* L, int index)
{
    lua_getfield(L, LUA_REGISTRYINDEX, kEnded);
    // Pushing the marker shifts relative indices by one, so a negative index moves down: -1
    // becomes -2 to name the same value.
    const bool ended = lua_rawequal(L, index < 0 ? index - 1 : index, -1) != 0;
    lua_pop(L, 1);
    return ended;
}

// True when the value's metatable is the one registered under kCheckFailure, which assertCheck
// attaches.
bool isCheckFailure(lua_State* L, int index)
{
    // lua_getmetatable pushes nothing when there is no metatable, hence the early return with
    // nothing to pop.
    if (lua_getmetatable(L, index) == 0) return false;
    luaL_getmetatable(L, kCheckFailure);
    const bool check = lua_rawequal(L, -1, -2) != 0;
    lua_pop(L, 2);
    return check;
}

// The message handler of a test and of the script: an error becomes a table of its text with the
// traceback ("text") and whether it was a failed check ("check"), except the marker of the run's
// end, which goes on as it is.
int withTraceback(lua_State* L)
{
    // The marker must stay the very same table, so that test() and run() can still recognise it by
    // identity after this handler.
    if (isEnded(L, 1)) return 1;
    const bool check = isCheckFailure(L, 1);
    // luaL_tolstring honours __tostring, so a check failure yields its message through
    // checkFailureText. The pushed string stays on the stack below the new table, which keeps
    // message valid while the traceback is built.
    const char* message = luaL_tolstring(L, 1, nullptr);
    lua_createtable(L, 0, 2);
    // The traceback starts one level above the handler, and Lua's message is put before it.
    luaL_traceback(L, L, message, 1);
    lua_setfield(L, -2, "text");
    lua_pushboolean(L, check);
    lua_setfield(L, -2, "check");
    return 1;
}

// The text of an error that withTraceback made, at the top of the stack.
std::string errorText(lua_State* L)
{
    // Expects the table from withTraceback at the top of the stack and leaves it there. A missing
    // or non-text field gives "?".
    lua_getfield(L, -1, "text");
    std::size_t size = 0;
    const char* text = lua_tolstring(L, -1, &size);
    std::string copy = text != nullptr ? std::string(text, size) : std::string("?");
    lua_pop(L, 1);
    return copy;
}

bool errorIsCheck(lua_State* L)
{
    // A missing field reads as nil, so it counts as false.
    lua_getfield(L, -1, "check");
    const bool check = lua_toboolean(L, -1) != 0;
    lua_pop(L, 1);
    return check;
}

// A check failure's text.
int checkFailureText(lua_State* L)
{
    // The __tostring of a check failure. It returns the message assertCheck stored: either its own
    // position-prefixed words or the script's second argument to assert.
    lua_getfield(L, 1, "message");
    return 1;
}

// Without a newline, find gives npos and substr keeps the whole text.
std::string firstLine(const std::string& text)
{
    return text.substr(0, text.find('\n'));
}

} // namespace

// The functions the script calls. As a member type of ScriptRun, they reach the run's private
// state directly.
struct ScriptRun::Verbs
{
    // Upvalue 1 is the light userdata that run()'s withSelf put on each closure, so this holds
    // only for functions registered that way.
    static ScriptRun& self(lua_State* L)
    {
        return *static_cast<ScriptRun*>(lua_touserdata(L, lua_upvalueindex(1)));
    }

    // Runs a verb's body, whose C++ objects are all gone before Lua is told of an error (Lua
    // leaves a C function by longjmp, which would skip their destructors): the body never raises
    // a Lua error itself, it throws.
    template <class Body> static int guarded(lua_State* L, const Body& body)
    {
        // The body returns its number of Lua results. results stays -1 only when the body threw,
        // and then exactly one value has been pushed to be raised.
        ScriptRun& run = self(L);
        int results = -1;
        bool ended = false;
        {
            // The block ends before lua_error, so the caught exception and everything the body
            // built are destroyed before Lua longjmps out.
            try {
                results = body(run);
            } catch (const session::RunEnded& end) {
                // Kept so run() can rethrow the same RunEnded once Lua has unwound.
                run.ended_ = end;
                ended = true;
            } catch (const ExitRequested&) {
                ended = true;
            } catch (const std::exception& error) {
                // The "chunk:line:" prefix that luaL_error would give, taken from the Lua code
                // that called the verb, followed by the C++ message.
                luaL_where(L, 1);
                lua_pushstring(L, error.what());
                lua_concat(L, 2);
            }
        }
        // Both kinds of end raise the registry marker. withTraceback lets it through and test()
        // raises it again, until it reaches the chunk's pcall in run().
        if (ended) lua_getfield(L, LUA_REGISTRYINDEX, kEnded);
        // After any catch results is still -1, so the value pushed last is raised; a normal return
        // hands back the body's count.
        if (results < 0) return lua_error(L);
        return results;
    }

    static PortHandle& port(lua_State* L, const char* verb)
    {
        // luaL_testudata yields null for anything but a port userdata. This includes p.send("x")
        // written with a dot, which puts the text at index 1.
        auto* handle = static_cast<PortHandle*>(luaL_testudata(L, 1, kPortType));
        if (handle == nullptr)
            throw ScriptMistake(std::string("calling '") + verb +
                                "' on bad self (port expected, got " + typeName(L, 1) + ")");
        // A closed handle names the verb and the port's path in the message.
        if (handle->closed)
            throw ScriptMistake(self(L).session_.words().fill(kRunContext, kPortClosed,
                                                              {verb, handle->port->path()}));
        return *handle;
    }

    static std::string words(ScriptRun& run, const std::string& pattern,
                             std::initializer_list<std::string_view> pieces)
    {
        return run.session_.words().fill(kRunContext, pattern, pieces);
    }

    // Frames never stack: a send waits for the one before to have left, and for a lost port to
    // come back (the run ends if it does not).
    static void waitToSend(ScriptRun& run, Port& port)
    {
        // The wait ends when the port's presence is Closed, or when it is Open with nothing in
        // flight; otherwise it keeps waiting.
        run.session_.waitUntil([&port] {
            return port.presence() == session::Presence::Closed ||
                   (port.presence() == session::Presence::Open && !port.sending());
        });
    }

    static void setOption(ScriptRun& run, lua_State* L, session::PortSettings& settings,
                          const std::string& key, bool& logGiven)
    {
        // lua_next has left the option's value at the top and its key just below. The helpers
        // below read the value and throw through bad() on a wrong type or range.
        const int type = lua_type(L, -1);
        const auto bad = [&] {
            // A number or string is shown as text and anything else by its type name: data_bits =
            // {} is reported as "table".
            const std::string value = type == LUA_TSTRING || type == LUA_TNUMBER
                                          ? std::string(lua_tostring(L, -1))
                                          : typeName(L, -1);
            return ScriptMistake(words(run, kBadOpenValue, {key, value}));
        };
        const auto wholeNumber = [&](lua_Number least, lua_Number most) {
            if (type != LUA_TNUMBER) throw bad();
            const lua_Number value = lua_tonumber(L, -1);
            // Fractions and values out of range are refused: data_bits = 8.5 or 9 fails, 7 passes.
            if (value != std::floor(value) || value < least || value > most) throw bad();
            return static_cast<std::int64_t>(value);
        };
        const auto flag = [&] {
            if (type != LUA_TBOOLEAN) throw bad();
            return lua_toboolean(L, -1) != 0;
        };
        const auto word = [&] {
            if (type != LUA_TSTRING) throw bad();
            return std::string(lua_tostring(L, -1));
        };
        if (key == "baud") {
            // The baud rate is stored as text after being checked as a whole number from 1 to
            // 2147483647.
            settings.baudRate = std::to_string(wholeNumber(1, 0x7FFFFFFF));
        } else if (key == "data_bits") {
            settings.dataBits = static_cast<int>(wholeNumber(5, 8));
        } else if (key == "stop_bits") {
            // A non-number reads as 0 and so falls to bad(). 1.5 compares exactly because it is
            // exact in binary.
            const lua_Number value = type == LUA_TNUMBER ? lua_tonumber(L, -1) : 0;
            if (value == 1)
                settings.stopBits = session::StopBits::One;
            else if (value == 1.5)
                settings.stopBits = session::StopBits::OneAndAHalf;
            else if (value == 2)
                settings.stopBits = session::StopBits::Two;
            else
                throw bad();
        } else if (key == "parity") {
            const std::string parity = word();
            if (parity == "none")
                settings.line.parity = Parity::None;
            else if (parity == "odd")
                settings.line.parity = Parity::Odd;
            else if (parity == "even")
                settings.line.parity = Parity::Even;
            else if (parity == "mark")
                settings.line.parity = Parity::Mark;
            else if (parity == "space")
                settings.line.parity = Parity::Space;
            else
                throw bad();
        } else if (key == "flow") {
            const std::string flow = word();
            if (flow == "none")
                settings.line.flowControl = FlowControl::None;
            else if (flow == "rts-cts")
                settings.line.flowControl = FlowControl::RtsCts;
            else if (flow == "xon-xoff")
                settings.line.flowControl = FlowControl::XonXoff;
            else
                throw bad();
        } else if (key == "dtr" || key == "rts") {
            (key == "dtr" ? settings.line.dtr : settings.line.rts) =
                flag() ? LineHold::Active : LineHold::Inactive;
        } else if (key == "rx_timeout") {
            // 0 to 100000, the same ceiling kLongestRxTimeoutMs puts on the arrows.
            settings.rxTimeoutMs = static_cast<std::int32_t>(wholeNumber(0, 100'000));
        } else if (key == "hex") {
            settings.mode = flag() ? log::DisplayMode::Hex : log::DisplayMode::Ascii;
        } else if (key == "reconnect") {
            // The bounds are lua_Number, so 1e9 passes as the upper limit.
            settings.reconnect = milliseconds(wholeNumber(0, 1e9));
        } else if (key == "log") {
            logGiven = true;
            // false means no log file, and a string names the file. true, like any other type, is
            // refused by word().
            if (type == LUA_TBOOLEAN && lua_toboolean(L, -1) == 0)
                settings.logFile.clear();
            else
                settings.logFile = word();
        } else if (key == "time_stamps") {
            settings.timeStamps = flag();
        } else {
            // Any key not matched above is unknown, and the whole open fails.
            throw ScriptMistake(words(run, kUnknownOpenOption, {key}));
        }
    }

    static int open(lua_State* L)
    {
        return guarded(L, [L](ScriptRun& run) {
            session::PortSettings settings;
            // The path is argument 1; a number is taken as its text.
            settings.path = stringArgument(L, 1, 1, "open");
            bool logGiven = false;
            // The options table is optional. When given, it is walked with lua_next in no set
            // order; each key sets its own field, so the order does not matter.
            if (!lua_isnoneornil(L, 2)) {
                if (!lua_istable(L, 2)) throw badArgument(L, 2, 2, "open", "table");
                lua_pushnil(L);
                while (lua_next(L, 2) != 0) {
                    // A non-string key, such as the 1 of an array entry, is reported as an unknown
                    // option by its type name.
                    if (lua_type(L, -2) != LUA_TSTRING)
                        throw ScriptMistake(words(run, kUnknownOpenOption, {typeName(L, -2)}));
                    setOption(run, L, settings, lua_tostring(L, -2), logGiven);
                    // Pops the value and keeps the key for the next lua_next.
                    lua_pop(L, 1);
                }
            }
            // Without a log option, the file comes from the plan's log and the 1-based number this
            // port will have: the third successful open gets 3.
            if (!logGiven)
                settings.logFile = session::logFileOfPort(run.plan_.log, run.opened_ + 1);
            Port& opened = run.session_.open(std::move(settings));
            // Counted only after session_.open returns, so an open that throws does not use up a
            // number.
            ++run.opened_;
            // No user values. The userdata holds only a pointer to the opened Port and the closed
            // flag.
            auto* handle = static_cast<PortHandle*>(lua_newuserdatauv(L, sizeof(PortHandle), 0));
            *handle = PortHandle{.port = &opened, .closed = false};
            luaL_setmetatable(L, kPortType);
            return 1;
        });
    }

    static int send(lua_State* L)
    {
        return guarded(L, [L](ScriptRun& run) {
            Port& p = *port(L, "send").port;
            // For the script this is the method's first argument, though it sits at stack index 2,
            // after the port.
            const std::string text = stringArgument(L, 2, 1, "send");
            waitToSend(run, p);
            // Sent as text, with no tail.
            p.send(text, "", log::DisplayMode::Ascii);
            return 0;
        });
    }

    static int sendHex(lua_State* L)
    {
        return guarded(L, [L](ScriptRun& run) {
            Port& p = *port(L, "send_hex").port;
            std::size_t where = 0;
            // Any accepted spelling becomes the window's form: "0a,ff" becomes "0A FF". On a bad
            // character, the message gives its 1-based position.
            const auto pairs = windowHexText(stringArgument(L, 2, 1, "send_hex"), where);
            if (!pairs)
                throw ScriptMistake(words(run, kBadHex, {"send_hex", std::to_string(where)}));
            waitToSend(run, p);
            p.send(*pairs, "", log::DisplayMode::Hex);
            return 0;
        });
    }

    static int sendFrame(lua_State* L)
    {
        return guarded(L, [L](ScriptRun& run) {
            Port& p = *port(L, "send_frame").port;
            std::string command = stringArgument(L, 2, 1, "send_frame");
            // The tail is optional and sent as given; only the command is normalised as hex.
            const std::string tail =
                lua_isnoneornil(L, 3) ? std::string() : stringArgument(L, 3, 2, "send_frame");
            // Without a kind, the port's own display mode decides whether the command is text or
            // hex.
            log::DisplayMode mode = p.settings().mode;
            if (!lua_isnoneornil(L, 4)) {
                const std::string kind = stringArgument(L, 4, 3, "send_frame");
                if (kind == "text")
                    mode = log::DisplayMode::Ascii;
                else if (kind == "hex")
                    mode = log::DisplayMode::Hex;
                else
                    throw ScriptMistake(words(run, kBadFrameKind, {kind}));
            }
            if (mode == log::DisplayMode::Hex) {
                std::size_t where = 0;
                const auto pairs = windowHexText(command, where);
                if (!pairs)
                    throw ScriptMistake(words(run, kBadHex, {"send_frame", std::to_string(where)}));
                command = *pairs;
            }
            waitToSend(run, p);
            p.send(command, tail, mode);
            return 0;
        });
    }

    static int expect(lua_State* L)
    {
        return guarded(L, [L](ScriptRun& run) {
            Port& p = *port(L, "expect").port;
            std::vector<std::string> texts;
            // One string or an array of them. Any other argument, an empty array included, leaves
            // the list empty and ends in kNoPatterns; expect(5) is refused the same way.
            if (lua_type(L, 2) == LUA_TSTRING) {
                texts.push_back(stringArgument(L, 2, 1, "expect"));
            } else if (lua_istable(L, 2)) {
                // lua_rawlen gives the array border without __len, and elements are read raw, so
                // no metamethod is consulted.
                const lua_Integer count = static_cast<lua_Integer>(lua_rawlen(L, 2));
                for (lua_Integer i = 1; i <= count; ++i) {
                    lua_rawgeti(L, 2, i);
                    // Each element that is not a string or number is reported as argument #1.
                    texts.push_back(stringArgument(L, -1, 1, "expect"));
                    lua_pop(L, 1);
                }
            }
            if (texts.empty()) throw ScriptMistake(words(run, kNoPatterns, {}));
            const milliseconds wait = msArgument(L, 3, 2, "expect", kDefaultWait);

            // The patterns are owned here and outlive the search, which holds only raw pointers to
            // them.
            std::vector<std::unique_ptr<LuaPattern>> patterns;
            std::vector<session::Pattern*> searched;
            for (const std::string& text : texts) {
                patterns.push_back(std::make_unique<LuaPattern>(L, text));
                searched.push_back(patterns.back().get());
            }
            // The search runs over the port's received stream. waitUntil retries look() until some
            // pattern matches or the wait runs out.
            session::StreamSearch search(p.received(), searched);
            std::optional<session::StreamMatch> found;
            try {
                run.session_.waitUntil(
                    [&] {
                        // The result is stored outside the lambda, so the match is still there
                        // after the wait returns.
                        found = search.look(p.moreWaiting());
                        return found.has_value();
                    },
                    wait);
            } catch (const std::invalid_argument& malformed) {
                // A pattern Lua finds malformed comes out of LuaPattern::find as invalid_argument
                // and becomes a script mistake with Lua's words.
                throw ScriptMistake(words(run, kBadPattern, {malformed.what()}));
            }
            Journal& journal = run.session_.journal();
            if (!found) {
                // Builds the list shown in the timeout, each entry escaped: {"OK","ERR"} gives
                // "OK" | "ERR".
                std::string shown;
                for (const std::string& text : texts)
                    shown += (shown.empty() ? "\"" : " | \"") + session::escapedBytes(text) + "\"";
                // Kept so a later assert() without its own message can say what timed out.
                run.lastTimeout_ =
                    words(run, kExpectTimedOut, {std::to_string(wait.count()), shown, p.path()});
                journal.event("timeout",
                              {Journal::text("port", p.path()), Journal::text("call", "expect"),
                               Journal::text("patterns", shown),
                               Journal::number("ms", static_cast<double>(wait.count()))});
                // A timeout is not an error: expect returns nil and the script decides what to do.
                lua_pushnil(L);
                return 1;
            }
            // Everything up to the match's end is consumed, so the next expect, readline or packet
            // starts after it.
            p.received().consume(found->end);
            run.lastTimeout_.clear();
            journal.event("match",
                          {Journal::text("port", p.path()),
                           Journal::number("pattern", static_cast<double>(found->which + 1)),
                           Journal::text("text", session::readableText(found->text))});
            // Returns the 1-based index of the pattern that matched, the matched text, then any
            // captures. With {"OK","ERR"} and ERR arriving, that is 2 and "ERR".
            lua_pushinteger(L, static_cast<lua_Integer>(found->which + 1));
            lua_pushlstring(L, found->text.data(), found->text.size());
            for (const std::string& capture : found->captures)
                lua_pushlstring(L, capture.data(), capture.size());
            return 2 + static_cast<int>(found->captures.size());
        });
    }

    // What readline() and packet() share: wait for the end the stream reaches, take up to it.
    template <class FindEnd>
    static int takeWhenThere(lua_State* L, ScriptRun& run, Port& p, milliseconds wait,
                             const std::string& timedOut, const char* call, const FindEnd& findEnd)
    {
        // findEnd gives the position to hand to take(), or nothing while the stream has not
        // reached it.
        std::optional<std::uint64_t> end;
        run.session_.waitUntil(
            [&] {
                end = findEnd();
                return end.has_value();
            },
            wait);
        if (!end) {
            // As in expect: the text is kept for assert(), the timeout is journaled, and nil is
            // returned.
            run.lastTimeout_ = timedOut;
            run.session_.journal().event(
                "timeout", {Journal::text("port", p.path()), Journal::text("call", call),
                            Journal::number("ms", static_cast<double>(wait.count()))});
            lua_pushnil(L);
            return 1;
        }
        // take() hands back the text up to end; for readline, the line end is then cut off.
        std::string taken = p.received().take(*end);
        run.lastTimeout_.clear();
        if (std::string_view(call) == "readline") {
            // Strips a final "\n" and then a final "\r", so "OK\r\n" and "OK\n" both give "OK".
            if (!taken.empty() && taken.back() == '\n') taken.pop_back();
            if (!taken.empty() && taken.back() == '\r') taken.pop_back();
        }
        lua_pushlstring(L, taken.data(), taken.size());
        return 1;
    }

    static int readline(lua_State* L)
    {
        return guarded(L, [L](ScriptRun& run) {
            Port& p = *port(L, "readline").port;
            const milliseconds wait = msArgument(L, 2, 1, "readline", kDefaultWait);
            session::ReceivedStream& stream = p.received();
            // Each poll then moves looked to everything received so far, so the next poll scans
            // only bytes that arrived since.
            std::uint64_t looked = stream.consumed(); // a line end is not looked for twice
            return takeWhenThere(
                L, run, p, wait,
                words(run, kLineTimedOut, {std::to_string(wait.count()), p.path()}), "readline",
                [&] {
                    // max() keeps the scan from starting before bytes that were consumed in the
                    // meantime.
                    const auto end = stream.lineEndAfter(std::max(looked, stream.consumed()));
                    looked = stream.received();
                    return end;
                });
        });
    }

    static int packet(lua_State* L)
    {
        return guarded(L, [L](ScriptRun& run) {
            Port& p = *port(L, "packet").port;
            const milliseconds wait = msArgument(L, 2, 1, "packet", kDefaultWait);
            return takeWhenThere(
                L, run, p, wait,
                words(run, kPacketTimedOut, {std::to_string(wait.count()), p.path()}), "packet",
                [&p] { return p.received().nextPacketEnd(); });
        });
    }

    static int set(lua_State* L)
    {
        return guarded(L, [L](ScriptRun& run) {
            Port& p = *port(L, "set").port;
            // The lines come as a table such as {dtr = true}.
            if (!lua_istable(L, 2)) throw badArgument(L, 2, 1, "set", "table");
            std::optional<bool> dtr, rts;
            lua_pushnil(L);
            while (lua_next(L, 2) != 0) {
                // A non-string key is reported by its type name as an unknown line.
                const std::string key =
                    lua_type(L, -2) == LUA_TSTRING ? lua_tostring(L, -2) : typeName(L, -2);
                if (key != "dtr" && key != "rts")
                    throw ScriptMistake(words(run, kUnknownLine, {key}));
                // A line's value must be a boolean, reported as argument #1, the table.
                if (lua_type(L, -1) != LUA_TBOOLEAN) throw badArgument(L, -1, 1, "set", "boolean");
                (key == "dtr" ? dtr : rts) = lua_toboolean(L, -1) != 0;
                lua_pop(L, 1);
            }
            // A line the table does not name stays nullopt for holdLines, and what holdLines
            // returns goes back to the script as a boolean.
            lua_pushboolean(L, p.holdLines(dtr, rts));
            return 1;
        });
    }

    static int brk(lua_State* L)
    {
        return guarded(L, [L](ScriptRun&) {
            Port& p = *port(L, "brk").port;
            // Default 250 ms. msArgument already rounds a fraction up, so 0.2 becomes 1 and
            // passes.
            const milliseconds length = msArgument(L, 2, 1, "brk", milliseconds(250));
            // 0 is refused here, though msArgument accepts it.
            if (length.count() < 1 || length.count() > 60'000)
                throw badArgument(L, 2, 1, "brk", "1 to 60000 milliseconds");
            lua_pushboolean(L, p.sendBreak(length));
            return 1;
        });
    }

    static int close(lua_State* L)
    {
        return guarded(L, [L](ScriptRun& run) {
            PortHandle& handle = port(L, "close");
            // The handle is marked before the session closes the port, so it counts as closed even
            // if that close throws; a second close() then fails in port().
            handle.closed = true;
            run.session_.close(*handle.port);
            return 0;
        });
    }

    static int portText(lua_State* L)
    {
        // Not guarded: luaL_checkudata raises its own Lua error while no C++ object is alive.
        // There is no closed check here.
        const auto* handle = static_cast<PortHandle*>(luaL_checkudata(L, 1, kPortType));
        lua_pushfstring(L, "port %s", handle->port->path().c_str());
        return 1;
    }

    static int sleep(lua_State* L)
    {
        return guarded(L, [L](ScriptRun& run) {
            // sleep() with no argument passes 0 ms.
            run.session_.pass(msArgument(L, 1, 1, "sleep", milliseconds(0)));
            return 0;
        });
    }

    static int logLine(lua_State* L)
    {
        return guarded(L, [L](ScriptRun& run) {
            const std::string text = stringArgument(L, 1, 1, "log");
            // Written to standard output with a newline and flushed at once, then put in the
            // journal and noted on each port the session lists.
            std::fwrite(text.data(), 1, text.size(), stdout);
            std::fputc('\n', stdout);
            std::fflush(stdout);
            run.session_.journal().event("log", {Journal::text("text", text)});
            for (const auto& open : run.session_.ports())
                open->note(text);
            return 0;
        });
    }

    static int exit(lua_State* L)
    {
        return guarded(L, [L](ScriptRun& run) -> int {
            lua_Integer code = 0;
            // exit(true) gives 0 and exit(false) gives 1, as os.exit takes them. A number with a
            // fraction converts to 0 through lua_tointeger.
            if (lua_type(L, 1) == LUA_TNUMBER) {
                code = lua_tointeger(L, 1);
            } else if (lua_type(L, 1) == LUA_TBOOLEAN) {
                code = lua_toboolean(L, 1) != 0 ? 0 : 1; // os.exit(true), os.exit(false)
            } else if (!lua_isnoneornil(L, 1)) {
                throw badArgument(L, 1, 1, "exit", "number");
            }
            // Only the low 8 bits are kept, as in a process exit status: 256 gives 0 and -1 gives
            // 255.
            run.exitCode_ = static_cast<int>(code & 0xFF);
            // Ends the script through guarded(). run() then reports the code if it is not 0.
            throw ExitRequested();
        });
    }

    // assert(v [, message]): a check. A failed one is not a script error: it fails its test, or
    // the run outside one.
    static int assertCheck(lua_State* L)
    {
        // A true value returns all the arguments, as Lua's assert does. Otherwise luaL_checkany
        // makes assert() with no argument an error of its own.
        if (lua_toboolean(L, 1)) return lua_gettop(L);
        luaL_checkany(L, 1);
        ScriptRun& run = self(L);
        const bool ownMessage = !lua_isnoneornil(L, 2);
        // The error value is a table whose message field holds the text. The kCheckFailure
        // metatable tells withTraceback it is a check.
        lua_createtable(L, 0, 1);
        if (!ownMessage) {
            // Position, words and, after a timeout, ": " and the timeout's text: four pieces are
            // joined, otherwise two.
            luaL_where(L, 1);
            {
                // Scoped so the std::string is destroyed before lua_error longjmps.
                const std::string failed = run.session_.words().text(kRunContext, kAssertionFailed);
                lua_pushlstring(L, failed.data(), failed.size());
            }
            if (!run.lastTimeout_.empty()) {
                lua_pushstring(L, ": ");
                lua_pushlstring(L, run.lastTimeout_.data(), run.lastTimeout_.size());
                lua_concat(L, 4);
            } else {
                lua_concat(L, 2);
            }
        } else {
            // The script's own message is stored as given, of whatever type.
            lua_pushvalue(L, 2);
        }
        lua_setfield(L, -2, "message");
        luaL_setmetatable(L, kCheckFailure);
        return lua_error(L);
    }

    static int test(lua_State* L)
    {
        // These raise Lua errors directly, while no C++ object is alive.
        luaL_checktype(L, 1, LUA_TSTRING);
        luaL_checktype(L, 2, LUA_TFUNCTION);
        ScriptRun& run = self(L);
        const double started = Journal::now();
        // Clears the last timeout, so an assert in this test does not report one from before it.
        testStarted(run, L);
        // The handler is pushed first, so once the function is above it, the handler's index for
        // lua_pcall is -2.
        lua_pushcfunction(L, withTraceback);
        lua_pushvalue(L, 2);
        // Saved and restored, so a test() inside another test() leaves the outer flag as it was.
        const bool wasInTest = run.inTest_;
        run.inTest_ = true;
        const int status = lua_pcall(L, 0, 0, -2);
        run.inTest_ = wasInTest;
        // The end of the run is passed on with the marker still on top, instead of being counted
        // as a failed test.
        if (status != LUA_OK && isEnded(L, -1)) return lua_error(L);
        // Any other error fails only this test, and the script goes on after test().
        testEnded(run, L, status == LUA_OK, started);
        return 0;
    }

    static void testStarted(ScriptRun& run, lua_State* L)
    {
        run.lastTimeout_.clear();
        run.session_.journal().event("test_start", {Journal::text("name", lua_tostring(L, 1))});
    }

    // The test's outcome into the results; on a failure the error's text with its traceback is
    // on the stack.
    static void testEnded(ScriptRun& run, lua_State* L, bool passed, double started)
    {
        // The name is test()'s first argument, already checked to be a string.
        session::TestCase testCase{.name = lua_tostring(L, 1),
                                   .seconds = Journal::now() - started,
                                   .failure = std::nullopt,
                                   .details = {}};
        // details is the full text with its traceback; failure is its first line.
        if (!passed) {
            testCase.details = errorText(L);
            testCase.failure = firstLine(testCase.details);
        }
        run.session_.journal().event("test_end",
                                     {Journal::text("name", testCase.name),
                                      Journal::text("result", passed ? "passed" : "failed"),
                                      Journal::number("seconds", testCase.seconds),
                                      Journal::text("failure", testCase.failure.value_or(""))});
        run.results_.add(std::move(testCase));
    }

    static void hook(lua_State* L, lua_Debug*)
    {
        // A hook has no upvalues, so the run is fetched from the registry under selfKey.
        lua_rawgetp(L, LUA_REGISTRYINDEX, &selfKey);
        auto* run = static_cast<ScriptRun*>(lua_touserdata(L, -1));
        lua_pop(L, 1);
        bool ended = false;
        {
            // Scoped so the caught exception is destroyed before lua_error longjmps.
            try {
                run->session_.checkLimits();
            } catch (const session::RunEnded& end) {
                run->ended_ = end;
                ended = true;
            }
        }
        if (!ended) return;
        // The marker is raised from inside whatever Lua code is running, and unwinds as one raised
        // by guarded() does.
        lua_getfield(L, LUA_REGISTRYINDEX, kEnded);
        lua_error(L);
    }
};

ScriptRun::ScriptRun(session::Session& session, session::TestResults& results, ScriptPlan plan)
    : session_(session), results_(results), plan_(std::move(plan))
{
}

ScriptRun::~ScriptRun()
{
    if (lua_ != nullptr) lua_close(lua_);
}

ScriptOutcome ScriptRun::run()
{
    // Kept in lua_ at once, so the destructor closes the state even when run() throws further on.
    lua_State* L = lua_ = luaL_newstate();
    if (L == nullptr) throw std::bad_alloc();
    // The standard libraries go first, so the globals set below replace Lua's assert and os.exit.
    luaL_openlibs(L);
    // Registered for the hook, which cannot carry upvalues.
    lua_pushlightuserdata(L, this);
    lua_rawsetp(L, LUA_REGISTRYINDEX, &selfKey);
    // An empty table serves as the end marker, since under raw equality only that table is equal
    // to it.
    lua_newtable(L);
    lua_setfield(L, LUA_REGISTRYINDEX, kEnded);

    // Failed checks print as their message through this metatable's __tostring.
    luaL_newmetatable(L, kCheckFailure);
    lua_pushcfunction(L, checkFailureText);
    lua_setfield(L, -2, "__tostring");
    lua_pop(L, 1);

    // Each function gets this run as upvalue 1, where Verbs::self reads it.
    const auto withSelf = [&](lua_CFunction function) {
        lua_pushlightuserdata(L, this);
        lua_pushcclosure(L, function, 1);
    };
    // All port userdata share one metatable: method lookups go through __index to the table of
    // closures.
    luaL_newmetatable(L, kPortType);
    lua_newtable(L);
    const std::pair<const char*, lua_CFunction> methods[] = {
        {"send", Verbs::send},     {"send_hex", Verbs::sendHex},  {"send_frame", Verbs::sendFrame},
        {"expect", Verbs::expect}, {"readline", Verbs::readline}, {"packet", Verbs::packet},
        {"set", Verbs::set},       {"brk", Verbs::brk},           {"close", Verbs::close}};
    for (const auto& [name, function] : methods) {
        withSelf(function);
        lua_setfield(L, -2, name);
    }
    lua_setfield(L, -2, "__index");
    // A port prints as "port " followed by its path.
    lua_pushcfunction(L, Verbs::portText);
    lua_setfield(L, -2, "__tostring");
    lua_pop(L, 1);

    const std::pair<const char*, lua_CFunction> globals[] = {
        {"open", Verbs::open},   {"sleep", Verbs::sleep}, {"test", Verbs::test},
        {"log", Verbs::logLine}, {"exit", Verbs::exit},   {"assert", Verbs::assertCheck}};
    for (const auto& [name, function] : globals) {
        withSelf(function);
        lua_setglobal(L, name);
    }
    // os.exit would end the process with no results written: it is exit() here.
    lua_getglobal(L, "os");
    withSelf(Verbs::exit);
    lua_setfield(L, -2, "exit");
    lua_pop(L, 1);

    // arg is built as the standalone Lua interpreter builds it: arg[0] is the script path and
    // arg[1..n] are the arguments.
    lua_createtable(L, static_cast<int>(plan_.arguments.size()), 1);
    lua_pushstring(L, plan_.script.c_str());
    lua_rawseti(L, -2, 0);
    for (std::size_t i = 0; i < plan_.arguments.size(); ++i) {
        lua_pushstring(L, plan_.arguments[i].c_str());
        lua_rawseti(L, -2, static_cast<lua_Integer>(i + 1));
    }
    lua_setglobal(L, "arg");
    // The hook is set last, once the state is fully prepared.
    lua_sethook(L, Verbs::hook, LUA_MASKCOUNT, kHookEvery);

    // The name of the case that stands for the script itself.
    const std::string scriptCase = session_.words().fill(kRunContext, kScriptTest, {plan_.script});
    const double started = Journal::now();
    ScriptOutcome outcome;
    std::optional<std::string> details; // of a failure outside the tests
    // After this, index 1 holds withTraceback, the handler the chunk's pcall names.
    lua_settop(L, 0);
    lua_pushcfunction(L, withTraceback);
    // "t": a script is text; a precompiled chunk is refused.
    if (luaL_loadfilex(L, plan_.script.c_str(), "t") != LUA_OK) {
        // A file that cannot be read or compiled is a usage error, with Lua's load message as its
        // details and no traceback.
        outcome.status = session::status::kUsage;
        details = lua_tostring(L, -1) != nullptr ? lua_tostring(L, -1) : "?";
    } else {
        // The arguments are also passed to the chunk as its ... values.
        for (const std::string& argument : plan_.arguments)
            lua_pushstring(L, argument.c_str());
        if (lua_pcall(L, static_cast<int>(plan_.arguments.size()), 0, 1) != LUA_OK) {
            // Any error but the end marker: a failed check outside a test fails the run, and any
            // other error is a usage error.
            if (!isEnded(L, -1)) {
                outcome.status =
                    errorIsCheck(L) ? session::status::kFailed : session::status::kUsage;
                details = errorText(L);
            } else if (ended_) {
                // A session run end is rethrown to the caller as it was caught. exit() leaves
                // ended_ empty and falls through to the exit code below.
                lua_settop(L, 0);
                throw *ended_;
            }
        }
    }
    lua_settop(L, 0);
    // A failure outside the tests becomes a case of its own, named after the script.
    if (details) {
        outcome.failure = firstLine(*details);
        results_.add({.name = scriptCase,
                      .seconds = Journal::now() - started,
                      .failure = outcome.failure,
                      .details = *details});
    }
    // A non-zero exit code replaces the status and the failure; exit(0) leaves them as they were.
    if (exitCode_ && *exitCode_ != 0) {
        outcome.status = *exitCode_;
        outcome.failure =
            session_.words().fill(kRunContext, kExitCalled, {std::to_string(*exitCode_)});
    }
    // Failed tests fail a run that would otherwise pass. The summary names the first failing case:
    // with 1 of 3 failing, it gives 1, 3 and "name: first line".
    if (outcome.status == session::status::kPassed && results_.failures() > 0) {
        outcome.status = session::status::kFailed;
        for (const session::TestCase& c : results_.cases()) {
            if (!c.failure) continue;
            outcome.failure = session_.words().fill(kRunContext, kTestsFailed,
                                                    {std::to_string(results_.failures()),
                                                     std::to_string(results_.cases().size()),
                                                     c.name + ": " + *c.failure});
            break;
        }
    }
    // A script without test() is one test case of its own.
    if (results_.cases().empty())
        results_.add({.name = scriptCase,
                      .seconds = Journal::now() - started,
                      .failure = outcome.status == session::status::kPassed
                                     ? std::nullopt
                                     : std::optional(outcome.failure),
                      .details = {}});
    // When no test() was called and nothing failed outside the tests, the script has just been
    // recorded as a single case.
    return outcome;
}

} // namespace velmora::script
