/*
 * Turns velmora-run's arguments into a RunRequest or a UsageError in two passes. A first scan
 * answers --help or --version wherever they appear before "--". The second pass splits
 * "--option=value", hands options it knows to Reader, and collects the script path and the
 * script's arguments. Reader checks and stores each value and records every option that belongs
 * only to command files. At the end the request's kind is chosen: a script refuses those recorded
 * options, and a command file needs both --commands and --port.
 */
#include "run/command_line.h"

#include "run/texts.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <map>
#include <set>

namespace velmora::run {

namespace {

using std::chrono::milliseconds;

// Only the whole text counts, as a decimal from 0 to most: "12a" stops at 'a', "-5" parses but is
// negative, and "+5" or an overflow fails, each giving nullopt.
std::optional<std::int64_t> wholeNumber(std::string_view text, std::int64_t most)
{
    std::int64_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size() || value < 0 || value > most)
        return std::nullopt;
    return value;
}

// The options that take a value, and those that do not.
const std::set<std::string, std::less<>> kValued = {
    "--junit",          "--json",      "--log",      "--timeout", "--port", "--baud",
    "--data-bits",      "--stop-bits", "--parity",   "--flow",    "--dtr",  "--rts",
    "--rx-timeout",     "--reconnect", "--commands", "--mode",    "--tail", "--expect",
    "--answer-timeout", "--repeat",    "--encoding"};
const std::set<std::string, std::less<>> kFlags = {"--hex", "--no-time-stamps"};
// Those of a command file's port and plan, which a script sets in its own calls.
const std::set<std::string, std::less<>> kCommandFileOnly = {
    "--port",    "--baud",   "--data-bits",      "--stop-bits", "--parity",   "--flow",
    "--dtr",     "--rts",    "--rx-timeout",     "--reconnect", "--commands", "--mode",
    "--tail",    "--expect", "--answer-timeout", "--repeat",    "--hex",      "--no-time-stamps",
    "--encoding"};

// Reader writes into the ParsedCommandLine it was given, so it must not outlive it; a refused
// value leaves the error set there.
class Reader
{
public:
    explicit Reader(ParsedCommandLine& parsed) : parsed_(parsed), r_(parsed.request) {}

    // Takes one option and its value; false (with the error set) when it is not understood.
    bool take(const std::string& option, const std::optional<std::string>& value)
    {
        // Recorded on every take, so that readCommandLine can refuse the first of them once a
        // script is given.
        if (kCommandFileOnly.contains(option)) commandFileOptions_.push_back(option);
        if (kFlags.contains(option)) {
            if (option == "--hex") {
                r_.port.mode = log::DisplayMode::Hex;
            } else {
                r_.port.timeStamps = false;
            }
            return true;
        }
        // Every option that reaches this point is valued, and readCommandLine supplies a value for
        // each option in kValued.
        const std::string& v = *value;
        if (option == "--junit") {
            r_.junit = v;
        } else if (option == "--json") {
            r_.json = v;
        } else if (option == "--log") {
            r_.log = v;
        } else if (option == "--timeout") {
            // Seconds as a decimal, rounded up to whole milliseconds: 1.0005 gives 1000.5, then
            // 1001 ms. Empty text, trailing characters, infinity, NaN, zero, negatives and more
            // than 1e9 seconds are refused.
            char* end = nullptr;
            const double seconds = std::strtod(v.c_str(), &end);
            if (v.empty() || *end != '\0' || !std::isfinite(seconds) || seconds <= 0 ||
                seconds > 1e9)
                return bad(option, v);
            r_.timeout = milliseconds(static_cast<std::int64_t>(std::ceil(seconds * 1000)));
        } else if (option == "--port") {
            r_.port.path = v;
        } else if (option == "--baud") {
            // A baud from 1 to 2^31-1; a failed parse and zero both become 0 and are refused. The
            // text itself is stored, not the number.
            if (!wholeNumber(v, 0x7FFFFFFF).value_or(0)) return bad(option, v);
            r_.port.baudRate = v;
        } else if (option == "--data-bits") {
            const auto bits = wholeNumber(v, 8);
            // Five to eight data bits.
            if (!bits || *bits < 5) return bad(option, v);
            r_.port.dataBits = static_cast<int>(*bits);
        } else if (option == "--stop-bits") {
            // Both decimal separators are accepted for one and a half.
            static const std::map<std::string, session::StopBits, std::less<>> kinds = {
                {"1", session::StopBits::One},
                {"1.5", session::StopBits::OneAndAHalf},
                {"1,5", session::StopBits::OneAndAHalf},
                {"2", session::StopBits::Two}};
            const auto found = kinds.find(v);
            if (found == kinds.end()) return bad(option, v);
            r_.port.stopBits = found->second;
        } else if (option == "--parity") {
            static const std::map<std::string, Parity, std::less<>> kinds = {
                {"none", Parity::None},
                {"odd", Parity::Odd},
                {"even", Parity::Even},
                {"mark", Parity::Mark},
                {"space", Parity::Space}};
            const auto found = kinds.find(v);
            if (found == kinds.end()) return bad(option, v);
            r_.port.line.parity = found->second;
        } else if (option == "--flow") {
            static const std::map<std::string, FlowControl, std::less<>> kinds = {
                {"none", FlowControl::None},
                {"rts-cts", FlowControl::RtsCts},
                {"xon-xoff", FlowControl::XonXoff}};
            const auto found = kinds.find(v);
            if (found == kinds.end()) return bad(option, v);
            r_.port.line.flowControl = found->second;
        } else if (option == "--encoding") {
            // How the command file's text goes out, as the window's line settings choose it.
            std::string name = v;
            // Compared without regard to case, so "UTF-8" and "utf-8" both match.
            std::transform(name.begin(), name.end(), name.begin(),
                           [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
            if (name == "windows-1251")
                r_.port.line.textEncoding = TextEncoding::Windows1251;
            else if (name == "utf-8")
                r_.port.line.textEncoding = TextEncoding::Utf8;
            else
                return bad(option, v);
        } else if (option == "--dtr" || option == "--rts") {
            // Only "on" and "off" are accepted; they set the line active or inactive.
            if (v != "on" && v != "off") return bad(option, v);
            (option == "--dtr" ? r_.port.line.dtr : r_.port.line.rts) =
                v == "on" ? LineHold::Active : LineHold::Inactive;
        } else if (option == "--rx-timeout" || option == "--reconnect" ||
                   option == "--answer-timeout") {
            // From 0 to 100000000 ms; only the field of the option given is set.
            const auto ms = wholeNumber(v, 100'000'000);
            if (!ms) return bad(option, v);
            if (option == "--rx-timeout") r_.port.rxTimeoutMs = static_cast<std::int32_t>(*ms);
            if (option == "--reconnect") r_.port.reconnect = milliseconds(*ms);
            if (option == "--answer-timeout") r_.plan.answerTimeout = milliseconds(*ms);
        } else if (option == "--commands") {
            r_.plan.file = v;
        } else if (option == "--mode") {
            using Mode = session::CommandFilePlan::Mode;
            if (v == "manual") {
                r_.plan.mode = Mode::Manual;
            } else if (v == "after-answer") {
                r_.plan.mode = Mode::AfterAnswer;
            } else if (v.starts_with("period=")) {
                // The period follows "period=", so "period=250" gives 250 ms; "period=" with
                // nothing after it fails.
                const auto ms = wholeNumber(std::string_view(v).substr(7), 100'000'000);
                if (!ms) return bad(option, v);
                r_.plan.mode = Mode::Period;
                r_.plan.periodMs = static_cast<std::int32_t>(*ms);
            } else {
                return bad(option, v);
            }
        } else if (option == "--repeat") {
            const auto passes = wholeNumber(v, 1'000'000);
            // From 1 to 1000000 passes.
            if (!passes || *passes < 1) return bad(option, v);
            r_.plan.passes = static_cast<int>(*passes);
        } else if (option == "--tail") {
            r_.plan.tail = v;
        } else if (option == "--expect") {
            r_.plan.expect = v;
        }
        return true;
    }

    bool bad(const std::string& option, const std::string& value)
    {
        // Fills the bad-value pattern with the option and its text and returns false, so that take
        // can end with return bad(...).
        parsed_.error = UsageError{kBadValue, option, value};
        return false;
    }

    const std::vector<std::string>& commandFileOptions() const { return commandFileOptions_; }

private:
    ParsedCommandLine& parsed_;
    RunRequest& r_;
    std::vector<std::string> commandFileOptions_;
};

} // namespace

ParsedCommandLine readCommandLine(const std::vector<std::string>& arguments)
{
    ParsedCommandLine parsed;
    RunRequest& r = parsed.request;
    for (const std::string& argument : arguments) {
        // This scan stops at "--", so a --help after it belongs to the script.
        if (argument == "--") break;
        if (argument == "--help" || argument == "-h") {
            r.what = RunRequest::What::Help;
            return parsed;
        }
        if (argument == "--version") {
            r.what = RunRequest::What::Version;
            return parsed;
        }
    }

    Reader reader(parsed);
    bool scriptSeen = false;
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string& argument = arguments[i];
        // Once a script has been seen and one argument has gone to it, every later argument is the
        // script's, even one spelled like an option of ours.
        const bool scriptsFromHere = scriptSeen && !r.scriptArguments.empty();
        if (argument == "--" && !scriptsFromHere) {
            // Everything after it is the script's (or, before a script, the script and its own).
            for (++i; i < arguments.size(); ++i) {
                if (!scriptSeen) {
                    r.script = arguments[i];
                    scriptSeen = true;
                } else {
                    r.scriptArguments.push_back(arguments[i]);
                }
            }
            break;
        }
        std::string option = argument;
        std::optional<std::string> value;
        // Only arguments starting with "--" are split, at the first '=': "--mode=period=250" gives
        // "--mode" and "period=250".
        if (const auto equals = argument.find('=');
            argument.starts_with("--") && equals != std::string::npos) {
            option = argument.substr(0, equals);
            value = argument.substr(equals + 1);
        }
        const bool ours = kValued.contains(option) || kFlags.contains(option);
        // After the script, the first argument that is not one of ours starts the script's
        // arguments.
        if (scriptsFromHere || (scriptSeen && !ours)) {
            r.scriptArguments.push_back(argument);
            continue;
        }
        // Reached only before a script has been seen, or for one of our options after it; a bare
        // word or "-" alone is the script path.
        if (!argument.starts_with("-") || argument == "-") {
            r.script = argument;
            scriptSeen = true;
            continue;
        }
        if (!ours) {
            parsed.error = UsageError{kUnknownOption, argument, {}};
            return parsed;
        }
        // A valued option without '=' takes the next argument, whatever it is: "--log --hex" logs
        // to a file named "--hex".
        if (kValued.contains(option) && !value) {
            if (i + 1 >= arguments.size()) {
                parsed.error = UsageError{kNeedsValue, option, {}};
                return parsed;
            }
            value = arguments[++i];
        }
        // take has already set the error when it refuses.
        if (!reader.take(option, value)) return parsed;
    }

    // Decided only after every argument has been read, so the order of options does not matter;
    // the first case that holds wins.
    const bool commandFile = !r.plan.file.empty() || !r.port.path.empty();
    if (scriptSeen && !reader.commandFileOptions().empty()) {
        parsed.error = UsageError{kNotForScripts, reader.commandFileOptions().front(), {}};
    } else if (scriptSeen) {
        r.what = RunRequest::What::Script;
    } else if (!commandFile) {
        parsed.error = UsageError{kNothingToRun, {}, {}};
    } else if (r.plan.file.empty()) {
        parsed.error = UsageError{kPortWithoutCommands, {}, {}};
    } else if (r.port.path.empty()) {
        parsed.error = UsageError{kCommandsWithoutPort, {}, {}};
    } else {
        r.what = RunRequest::What::CommandFile;
        // The command file's port logs to the file that --log names.
        r.port.logFile = r.log;
    }
    return parsed;
}

} // namespace velmora::run
