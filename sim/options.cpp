/*
 * Turns the simulator's command-line arguments into Options. parseOptions walks them once, left to
 * right, and hands values to three checkers: milliseconds for whole millisecond counts, mebibytes
 * for fractional sizes and unescape for texts with backslash escapes. A later option overrides an
 * earlier one that sets the same field. The first argument that can't be understood stops the
 * walk, and the result carries the error together with whatever options were set before it.
 */
#include "sim/options.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>

namespace velmora::sim {

namespace {

// A double, so fractional sizes multiply without truncation.
constexpr double kMiB = 1024.0 * 1024.0;

// At most 2^31 - 1 ms (about 24 days): a time is added to the clock's now, which a larger one
// could overflow.
std::optional<std::chrono::milliseconds> milliseconds(std::string_view text)
{
    long long value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // from_chars takes no leading '+' or spaces, and the end check rejects trailing text: "250"
    // passes, while "250ms", "-5" and "2147483648" do not.
    if (error != std::errc() || end != text.data() + text.size() || value < 0 ||
        value > std::numeric_limits<std::int32_t>::max())
        return std::nullopt;
    return std::chrono::milliseconds(value);
}

std::optional<std::size_t> mebibytes(std::string_view text)
{
    double value = 0;
    // from_chars also reads exponents and "inf" or "nan"; isfinite turns the last two away.
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // Zero and negative sizes are refused, and the ceiling is 1024 * 1024 MiB.
    if (error != std::errc() || end != text.data() + text.size() || !std::isfinite(value) ||
        value <= 0 || value > 1024 * 1024)
        return std::nullopt;
    // Rounded to the nearest byte: 0.25 gives 0.25 * 1048576 = 262144 bytes.
    return static_cast<std::size_t>(std::llround(value * kMiB));
}

// Either case is accepted; -1 marks any other character so the caller can reject the escape.
int hexDigit(char c)
{
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

} // namespace

// Ordinary characters are copied as they are, and each backslash sequence becomes one byte. An
// unknown letter after a backslash, a backslash at the very end, or \x without two hex digits
// fails the whole text, so nothing half-converted comes back.
std::optional<std::string> unescape(std::string_view text)
{
    std::string bytes;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '\\') {
            bytes += text[i];
            continue;
        }
        // Steps onto the escape letter; a text ending in a lone backslash has nothing to escape.
        if (++i == text.size()) return std::nullopt;
        switch (text[i]) {
        case 'r':
            bytes += '\r';
            break;
        case 'n':
            bytes += '\n';
            break;
        case 't':
            bytes += '\t';
            break;
        case 'e':
            bytes += '\x1B';
            break;
        case '\\':
            bytes += '\\';
            break;
        case 'x': {
            // Two digits must follow the x: for the four characters \x1F, i is on x at index 1, 1
            // + 2 = 3 is below the size 4, and the byte is 1 * 16 + 15 = 31.
            if (i + 2 >= text.size()) return std::nullopt;
            const int high = hexDigit(text[i + 1]);
            const int low = hexDigit(text[i + 2]);
            if (high < 0 || low < 0) return std::nullopt;
            bytes += static_cast<char>(high * 16 + low);
            // Skips both digits; the loop's ++i then moves past the second.
            i += 2;
            break;
        }
        default:
            return std::nullopt;
        }
    }
    return bytes;
}

// Each recognised name either sets a field or pulls one value through value(). -r X -e ends with
// Echo, with the reply text still stored, while -e -r X ends with Reply. --help does not stop the
// walk, so a bad argument after it still fails.
ParsedOptions parseOptions(const std::vector<std::string_view>& arguments)
{
    ParsedOptions parsed;
    Options& o = parsed.options;
    // Returns a copy of parsed with the error set, keeping the options read so far; each failing
    // branch returns through it at once.
    const auto fail = [&](std::string error) {
        parsed.error = std::move(error);
        return parsed;
    };

    for (std::size_t i = 0; i < arguments.size(); ++i) {
        std::string_view name = arguments[i];
        std::optional<std::string_view> inlineValue;
        // Only long names may carry a value after '=': "--delay=50" splits into "--delay" and
        // "50", while "-d=50" stays whole and fails as unknown.
        if (name.rfind("--", 0) == 0) {
            if (const auto equals = name.find('='); equals != std::string_view::npos) {
                inlineValue = name.substr(equals + 1);
                name = name.substr(0, equals);
            }
        }
        // The option's value: after '=' or the next argument.
        const auto value = [&]() -> std::optional<std::string_view> {
            if (inlineValue) return inlineValue;
            // Consumes the following argument by advancing the loop index, whatever it looks like:
            // "--link -v" sets the link to "-v".
            if (i + 1 < arguments.size()) return arguments[++i];
            return std::nullopt;
        };
        // Flags refuse an inline value: "--verbose=1" matches no branch and is reported as an
        // unknown option.
        const auto takesNoValue = [&] { return !inlineValue.has_value(); };

        if (name == "-h" || name == "--help") {
            o.help = true;
        } else if ((name == "-v" || name == "--verbose") && takesNoValue()) {
            o.verbose = true;
        } else if ((name == "-e" || name == "--echo") && takesNoValue()) {
            o.behaviour.answer = Answer::Echo;
        } else if ((name == "-n" || name == "--no-reply") && takesNoValue()) {
            o.behaviour.answer = Answer::None;
        } else if ((name == "-b" || name == "--binary") && takesNoValue()) {
            o.behaviour.binaryStream = true;
        } else if (name == "-l" || name == "--link") {
            const auto path = value();
            // Without this option link stays empty and no link is made, so an empty path is
            // refused here.
            if (!path || path->empty()) return fail("--link needs a path");
            o.link = std::string(*path);
        } else if (name == "-r" || name == "--reply") {
            const auto text = value();
            // An empty reply is allowed; it answers each line with only the line end.
            if (!text) return fail("--reply needs a text");
            const auto bytes = unescape(*text);
            if (!bytes) return fail("--reply: a broken escape in \"" + std::string(*text) + "\"");
            o.behaviour.answer = Answer::Reply;
            o.behaviour.reply = *bytes;
        } else if (name == "-g" || name == "--greeting") {
            const auto text = value();
            const auto bytes = text ? unescape(*text) : std::nullopt;
            // Refused when empty, since an empty greeting means none at all.
            if (!bytes || bytes->empty()) return fail("--greeting needs a text");
            o.behaviour.greeting = *bytes;
        } else if (name == "--line-end") {
            const auto text = value();
            const auto bytes = text ? unescape(*text) : std::nullopt;
            // An empty line end is accepted, and answers then end with nothing.
            if (!bytes) return fail("--line-end needs a text such as \\r\\n");
            o.behaviour.lineEnd = *bytes;
        } else if (name == "-d" || name == "--delay") {
            const auto text = value();
            const auto ms = text ? milliseconds(*text) : std::nullopt;
            if (!ms) return fail("--delay needs milliseconds (a whole number)");
            o.behaviour.delay = *ms;
        } else if (name == "-s" || name == "--stream") {
            const auto text = value();
            const auto bytes = text ? mebibytes(*text) : std::nullopt;
            if (!bytes) return fail("--stream needs a size in MiB (such as 4 or 0.5)");
            o.behaviour.streamBytes = *bytes;
        } else if (name == "--stream-on") {
            const auto text = value();
            if (!text || text->empty()) return fail("--stream-on needs a line");
            o.behaviour.streamTrigger = std::string(*text);
        } else if (name == "--present-for") {
            const auto text = value();
            const auto ms = text ? milliseconds(*text) : std::nullopt;
            // Zero is refused here, unlike --delay, where 0 means answering at once.
            if (!ms || ms->count() == 0)
                return fail("--present-for needs milliseconds (a whole number above 0)");
            o.presentFor = *ms;
        } else if (name == "--gone-for") {
            const auto text = value();
            const auto ms = text ? milliseconds(*text) : std::nullopt;
            if (!ms || ms->count() == 0)
                return fail("--gone-for needs milliseconds (a whole number above 0)");
            o.goneFor = *ms;
        } else {
            // Reports the argument as given, with any '=' part.
            return fail("unknown option " + std::string(arguments[i]));
        }
    }
    return parsed;
}

std::string helpText()
{
    // A raw literal, so the escapes listed in it print as typed.
    return R"(Usage: velmora-sim [OPTION]...
A serial device for trying Velmora without hardware. It creates a pseudo-terminal,
prints its path, and answers every line a terminal sends to it. It can also
stream a large amount of data, and vanish and come back like a USB adapter that
is unplugged and plugged in again.

Where to connect:
  -l, --link PATH      keep PATH as a symbolic link to the device, also when it
                       comes back as another /dev/pts/N; connect to PATH.
                       Without it, connect to the /dev/pts/N it prints.

How it answers (a line ends at CR or LF; CR LF ends one line; empty lines are
not answered):
  -e, --echo           send each line back (the default)
  -r, --reply TEXT     answer every line with TEXT instead
  -n, --no-reply       answer nothing
  -d, --delay MS       answer MS milliseconds after the line arrived (default 0)
  -g, --greeting TEXT  say TEXT each time the device appears, as a board does
                       when it starts (after the same delay)
      --line-end TEXT  what ends every answer and the greeting (default \r\n)
  TEXT may hold the escapes \r \n \t \e \\ and \xHH (a byte in hexadecimal).

Streaming:
  -s, --stream MIB     when the line "stream" arrives, send MIB mebibytes
                       (fractions allowed: 0.25) as numbered text lines of 64 bytes
  -b, --binary         stream every byte value 00..FF in turn instead of text
      --stream-on LINE the line that starts a stream (default "stream")

Vanishing and coming back:
  signal USR1          vanish: the device closes, every open end of it hangs up,
                       the link is removed
  signal USR2          come back: a new pseudo-terminal behind the same link
      --present-for MS vanish MS milliseconds after each appearance
      --gone-for MS    come back MS milliseconds after each vanishing (also one
                       caused by USR1)
  For example: kill -USR1 $(pgrep -n velmora-sim)

Other:
  -v, --verbose        print each line heard
  -h, --help           print this help and exit

It prints "device <path>" when it starts and "back: device <path>" each time it
comes back, and "vanished" each time it goes. INT, TERM and HUP end it and remove
the link.

Example, in one terminal:
  velmora-sim --link /tmp/ttySIM --reply "OK" --gone-for 3000
then type /tmp/ttySIM into Velmora's port box, tick AutoConnect and click
"Connect"; from another terminal, kill -USR1 the simulator to pull the cable.
)";
}

} // namespace velmora::sim
