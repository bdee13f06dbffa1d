/*
 * Turns argv into a CommandLine in one pass. A Reader walks the arguments and sorts each into a
 * port, one of the program's options, or a toolkit option it skips, and it keeps the first refusal
 * as a filled-in message. Option values come from fixed word tables matched without regard to
 * ASCII case, and the same tables supply the list of accepted words shown in a refusal. The help
 * and version texts are built from string literals, the help with the _cp1251 suffix.
 */
#include "app/command_line.h"

#include "text/fill.h"
#include "text/windows1251.h"

#include <algorithm>
#include <array>
#include <string_view>

namespace velmora::app {

using namespace text::literals;

// refuse always passes three arguments to text::fill in order (option, value, accepted words), and
// each pattern uses only the placeholders it needs.
const std::string kUnknownOption = "velmora: неизвестный параметр %1"_cp1251;
const std::string kMissingValue = "velmora: у параметра %1 нет значения"_cp1251;
const std::string kBadValue = "velmora: значение %2 параметра %1 не подходит (нужно: %3)"_cp1251;
const std::string kSecondPort =
    "velmora: порт указан дважды: %1 (программа открывает один порт)"_cp1251;
const std::string kSeeHelp = "Все параметры: velmora --help"_cp1251;

namespace {

// Qt's own options the toolkit reads from the same command line, with whether each takes a
// value: the desktop's session manager restarts a program with -session, and -platform,
// -display and -style are how a user picks where and how the window is drawn.
struct ToolkitOption
{
    std::string_view name;
    bool takesValue;
};
// Matched by name only; takesValue decides whether the following argument is skipped as the
// option's value, and only reverse stands alone.
constexpr std::array<ToolkitOption, 13> kToolkitOptions = {{
    {"platform", true},
    {"platformpluginpath", true},
    {"platformtheme", true},
    {"plugin", true},
    {"display", true},
    {"style", true},
    {"stylesheet", true},
    {"qwindowgeometry", true},
    {"geometry", true},
    {"qwindowtitle", true},
    {"session", true},
    {"name", true},
    {"reverse", false},
}};

// Qt takes its options with one dash or two, a value after '=' or as the next argument.
const ToolkitOption* toolkitOption(std::string_view argument)
{
    // Anything without a leading dash, such as a port path, is no toolkit option.
    if (!argument.starts_with('-')) return nullptr;
    argument.remove_prefix(argument.starts_with("--") ? 2 : 1);
    // Example: "--platform=offscreen" loses "--" and then everything from '=' on, leaving
    // "platform"; without '=', find returns npos and substr keeps the whole name.
    argument = argument.substr(0, argument.find('='));
    const auto found = std::find_if(kToolkitOptions.begin(), kToolkitOptions.end(),
                                    [&](const ToolkitOption& o) { return o.name == argument; });
    // The pointer is into the static table, so it stays valid after the call.
    return found == kToolkitOptions.end() ? nullptr : &*found;
}

// Pairs the spelling accepted on the command line with the value stored; for data and stop bits
// the value is the window box's entry text.
template <typename Value> struct Word
{
    std::string_view word;
    Value value;
};

constexpr std::array<Word<std::string_view>, 4> kDataBits = {
    {{"5", "5"}, {"6", "6"}, {"7", "7"}, {"8", "8"}}};
// "1,5" as the box writes it, and "1.5" as a terminal user does.
constexpr std::array<Word<std::string_view>, 4> kStopBits = {
    {{"1", "1"}, {"1.5", "1,5"}, {"1,5", "1,5"}, {"2", "2"}}};
constexpr std::array<Word<Parity>, 5> kParities = {{{"none", Parity::None},
                                                    {"odd", Parity::Odd},
                                                    {"even", Parity::Even},
                                                    {"mark", Parity::Mark},
                                                    {"space", Parity::Space}}};
constexpr std::array<Word<FlowControl>, 3> kFlows = {{{"none", FlowControl::None},
                                                      {"rts-cts", FlowControl::RtsCts},
                                                      {"xon-xoff", FlowControl::XonXoff}}};
constexpr std::array<Word<TextEncoding>, 2> kEncodings = {
    {{"windows-1251", TextEncoding::Windows1251}, {"utf-8", TextEncoding::Utf8}}};

// What an option takes, for the message that refuses it: "none | odd | even".
template <typename Value, std::size_t N>
std::string choicesOf(const std::array<Word<Value>, N>& words)
{
    std::string shown;
    for (const Word<Value>& w : words) {
        if (w.word == "1,5") continue; // the box's spelling, taken but not offered
        // The separator goes only between words: for kStopBits the result is "1 | 1.5 | 2".
        if (!shown.empty()) shown += " | ";
        shown += w.word;
    }
    return shown;
}

// Case does not matter in a word ("UTF-8", "Even").
bool sameWord(std::string_view a, std::string_view b)
{
    // Sizes are compared first so std::equal never reads past b; only ASCII A-Z is folded, so a
    // Cyrillic or other multibyte letter must match exactly.
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               const auto lower = [](char c) {
                   return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c;
               };
               return lower(x) == lower(y);
           });
}

// A linear scan in table order; nullopt means the text names no entry.
template <typename Value, std::size_t N>
std::optional<Value> wordValue(const std::array<Word<Value>, N>& words, std::string_view text)
{
    for (const Word<Value>& w : words)
        if (sameWord(w.word, text)) return w.value;
    return std::nullopt;
}

// A baud rate: digits for a positive rate the box would take as typed.
bool isRate(std::string_view text)
{
    constexpr std::size_t kLongestRate = 9; // 999,999,999 baud: beyond any UART
    // Example: "115200" passes; "", "12a", "0000" and a ten-digit string fail; a leading zero, as
    // in "0096", passes, and the text is kept as typed.
    return !text.empty() && text.size() <= kLongestRate &&
           text.find_first_not_of("0123456789") == std::string_view::npos &&
           text.find_first_not_of('0') != std::string_view::npos;
}

// Holds the cursor at_ and the result being built; valueOf and the toolkit branch advance at_
// themselves to consume a value, and read's loop then steps past it.
class Reader
{
public:
    // Keeps argv by pointer, so the strings must outlive read(); every text put into the result is
    // copied into a std::string.
    Reader(int argc, const char* const argv[]) : argc_(argc), argv_(argv) {}

    CommandLine read()
    {
        // Set by the first "--"; a later "--" is then taken as a port.
        bool optionsEnd = false;
        // Stops at the first refusal, so the error names the first bad argument and nothing after
        // it is read.
        for (at_ = 1; at_ < argc_ && line_.request != StartRequest::Refuse; ++at_) {
            const std::string_view argument = argv_[at_];
            if (!optionsEnd && argument == "--") {
                optionsEnd = true;
            } else if (optionsEnd || !argument.starts_with('-') || argument == "-") {
                takePort(argument, argument);
            } else {
                takeOption(argument);
            }
        }
        return line_;
    }

private:
    // Only the first refusal is kept, and none is recorded once help or version was asked for.
    void refuse(const std::string& pattern, std::string_view option, std::string_view value = {},
                std::string_view takes = {})
    {
        if (line_.request != StartRequest::OpenWindow) return; // --help asked first: answered
        line_.request = StartRequest::Refuse;
        line_.error = text::fill(pattern, {option, value, takes});
    }

    void takePort(std::string_view path, std::string_view asGiven)
    {
        // Repeating the same path is accepted; only a different second path is refused, as in
        // "/dev/ttyUSB0 --port /dev/ttyUSB1".
        if (line_.choices.port && *line_.choices.port != path) {
            refuse(kSecondPort, asGiven);
            return;
        }
        line_.choices.port = std::string(path);
    }

    // The option's value: after '=' in the same argument, or the next argument.
    std::optional<std::string_view> valueOf(std::string_view name,
                                            std::optional<std::string_view> attached)
    {
        // An empty attached value, as in "--baud=", counts as missing rather than taking the next
        // argument.
        if (attached && !attached->empty()) return attached;
        // The next argument is taken even if it starts with a dash, and ++at_ keeps read from
        // seeing it again.
        if (!attached && at_ + 1 < argc_) return std::string_view(argv_[++at_]);
        refuse(kMissingValue, name);
        return std::nullopt;
    }

    template <typename Value, std::size_t N>
    std::optional<Value> wordOption(std::string_view name, std::optional<std::string_view> attached,
                                    const std::array<Word<Value>, N>& words)
    {
        const std::string takes = choicesOf(words);
        const std::optional<std::string_view> value = valueOf(name, attached);
        if (!value) return std::nullopt;
        const std::optional<Value> chosen = wordValue(words, *value);
        // The refusal shows the value as typed with the accepted words: "--parity=evn" lists "none
        // | odd | even | mark | space".
        if (!chosen) refuse(kBadValue, name, *value, takes);
        return chosen;
    }

    void takeOption(std::string_view argument)
    {
        // Exact matches only: "--help=x" falls through to the unknown-option refusal.
        if (argument == "--help" || argument == "-h") {
            if (line_.request == StartRequest::OpenWindow) line_.request = StartRequest::PrintHelp;
            return;
        }
        if (argument == "--version") {
            if (line_.request == StartRequest::OpenWindow)
                line_.request = StartRequest::PrintVersion;
            return;
        }
        if (line_.request != StartRequest::OpenWindow) return; // answered without a window
        if (argument == "--from-menu") {
            line_.fromMenu = true;
            return;
        }
        if (argument == "--connect") {
            line_.choices.connect = true;
            return;
        }
        // Checked before the split at '=', so both "-platform=x" and "-platform x" are recognised;
        // "port" is not in the table, so --port never stops here.
        if (const ToolkitOption* qt = toolkitOption(argument)) {
            // Skips the value argument; at the last argument this just ends the loop.
            if (qt->takesValue && argument.find('=') == std::string_view::npos) ++at_;
            return;
        }

        std::string_view name = argument;
        std::optional<std::string_view> attached;
        // Splits at the first '=', so "--capture=a=b.bin" takes "a=b.bin" as the file.
        if (const std::size_t equals = argument.find('='); equals != std::string_view::npos) {
            name = argument.substr(0, equals);
            attached = argument.substr(equals + 1);
        }
        StartChoices& c = line_.choices;
        if (name == "--port") {
            if (const auto path = valueOf(name, attached)) takePort(*path, *path);
        } else if (name == "--baud" || name == "--speed") {
            // This text only fills the refusal message; isRate alone decides acceptance.
            const std::string_view takes = "1200 .. 4000000";
            if (const auto rate = valueOf(name, attached)) {
                if (isRate(*rate))
                    c.baudRate = std::string(*rate);
                else
                    refuse(kBadValue, name, *rate, takes);
            }
        } else if (name == "--data-bits") {
            if (const auto bits = wordOption(name, attached, kDataBits))
                c.dataBits = std::string(*bits);
        } else if (name == "--stop-bits") {
            if (const auto bits = wordOption(name, attached, kStopBits))
                c.stopBits = std::string(*bits);
        } else if (name == "--parity") {
            if (const auto parity = wordOption(name, attached, kParities)) c.parity = parity;
        } else if (name == "--flow") {
            if (const auto flow = wordOption(name, attached, kFlows)) c.flowControl = flow;
        } else if (name == "--encoding") {
            if (const auto encoding = wordOption(name, attached, kEncodings))
                c.textEncoding = encoding;
        } else if (name == "--capture") {
            if (const auto file = valueOf(name, attached)) c.captureFile = std::string(*file);
        } else {
            // The whole argument, any "=value" included, is named.
            refuse(kUnknownOption, argument);
        }
    }

    int argc_;
    const char* const* argv_;
    int at_ = 1;
    CommandLine line_;
};

} // namespace

// A fresh Reader for each call, so nothing carries over between calls.
CommandLine readCommandLine(int argc, const char* const argv[])
{
    return Reader(argc, argv).read();
}

// Adjacent literals are joined before the _cp1251 suffix applies, so the whole text is converted
// as one string.
std::string helpText()
{
    return "Использование: velmora [ПАРАМЕТР...] [ПОРТ]\n"
           "Терминал для одного последовательного порта: выберите в окне порт и параметры\n"
           "линии, подключитесь, отправляйте команды текстом или шестнадцатеричными\n"
           "байтами, смотрите ответы. Настройки (CfgTerminal), макросы (CmdConfig), историю\n"
           "команд (OldCmd) и журналы (LOG_*.txt) программа хранит в текущем каталоге.\n"
           "Язык следует локали (LANGUAGE, LC_ALL, LC_MESSAGES, LANG): русский для ru_*\n"
           "и C, английский для остальных (LANGUAGE=en velmora).\n"
           "\n"
           "Параметры линии действуют так, будто их выбрали в окне при запуске:\n"
           "  --port ПУТЬ        порт (/dev/ttyUSB0); так же понимается ПОРТ без параметра\n"
           "  --baud N           скорость, бод (любая, которую примет адаптер)\n"
           "  --data-bits N      биты данных: 5, 6, 7 или 8\n"
           "  --stop-bits N      стоповые биты: 1, 1.5 или 2\n"
           "  --parity P         чётность: none, odd, even, mark или space\n"
           "  --flow F           управление потоком: none, rts-cts или xon-xoff\n"
           "  --encoding E       кодировка отправляемого текста: windows-1251 или utf-8\n"
           "  --capture ФАЙЛ     записывать в ФАЙЛ каждый принятый байт как есть\n"
           "  --connect          подключиться к порту, как только откроется окно\n"
           "\n"
           "  -h, --help         вывести этот текст и выйти\n"
           "  --version          вывести версию и выйти\n"
           "  --from-menu        хранить файлы в $XDG_DATA_HOME/velmora\n"
           "                     (~/.local/share/velmora; так запускает пункт меню)\n"
           "\n"
           "Пример: velmora --port /dev/ttyUSB0 --baud 115200 --connect\n"
           "Неизвестный параметр или неверное значение завершают программу с кодом 2.\n"
           "См. velmora(1).\n"_cp1251;
}

// VELMORA_VERSION must expand to a string literal, which is joined to the others at compile time.
std::string versionText()
{
    return "Velmora " VELMORA_VERSION "\n";
}

} // namespace velmora::app
