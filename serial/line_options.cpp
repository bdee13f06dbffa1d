/*
 * Builds the short texts that describe a serial line: the hover summary from the boxes' data and
 * stop bits plus the link's options, the open port's summary from its applied settings, and the
 * modem inputs as 0 and 1 flags. Both line summaries share one parity letter and add only what
 * differs from a plain link.
 */
#include "serial/line_options.h"

namespace velmora::serial {

namespace {

char parityLetter(Parity parity)
{
    switch (parity) {
    case Parity::None:
        return 'N';
    case Parity::Odd:
        return 'O';
    case Parity::Even:
        return 'E';
    case Parity::Mark:
        return 'M';
    case Parity::Space:
        return 'S';
    }
    // A value outside the five parities handled above shows as '?'.
    return '?';
}

void addHold(std::string& summary, std::string_view line, LineHold hold)
{
    // Active adds "DTR on" (or "RTS on"), Pulse adds "DTR pulse"; any other hold adds nothing.
    if (hold == LineHold::Active) summary += ", " + std::string(line) + " on";
    if (hold == LineHold::Pulse) summary += ", " + std::string(line) + " pulse";
}

} // namespace

std::string lineSummary(std::string_view dataBits, std::string_view stopBits,
                        const LineOptions& options)
{
    // An empty box shows '?': empty data bits with even parity and stop bits "1" give "?E1".
    std::string summary = dataBits.empty() ? "?" : std::string(dataBits);
    summary += parityLetter(options.parity);
    // The box writes one and a half with a decimal comma, which the short form uses to separate.
    for (const char c : stopBits.empty() ? std::string_view("?") : stopBits)
        summary += c == ',' ? '.' : c;

    if (options.flowControl == FlowControl::RtsCts) summary += ", RTS/CTS";
    if (options.flowControl == FlowControl::XonXoff) summary += ", XON/XOFF";
    addHold(summary, "DTR", options.dtr);
    // With RTS/CTS the driver drives RTS; the program's hold does not count.
    if (options.flowControl != FlowControl::RtsCts) addHold(summary, "RTS", options.rts);
    if (options.textEncoding == TextEncoding::Utf8) summary += ", UTF-8";
    return summary;
}

std::string portSummary(std::string_view path, const LineSettings& line, const LineOptions& options)
{
    std::string summary(path);
    summary += ' ' + std::to_string(line.baudRate) + ' ' + std::to_string(line.dataBits);
    summary += parityLetter(line.parity);
    // The stop-bits value is the code the port link stores from the box's entry index: 1 prints
    // "1.5", 2 prints "2", anything else "1". For example, 9600 baud, 8 bits, Even and code 0 give
    // " 9600 8E1".
    summary += line.stopBits == 1 ? "1.5" : line.stopBits == 2 ? "2" : "1";
    if (line.flowControl == FlowControl::RtsCts) summary += " RTS/CTS";
    if (line.flowControl == FlowControl::XonXoff) summary += " XON/XOFF";
    if (options.textEncoding == TextEncoding::Utf8) summary += " UTF-8";
    return summary;
}

std::string modemSummary(const ModemInputs& inputs)
{
    // Each input reads 1 when active, so only CTS active gives "CTS=1 DSR=0 CD=0 RI=0".
    const auto bit = [](bool active) { return active ? '1' : '0'; };
    return std::string("CTS=") + bit(inputs.cts) + " DSR=" + bit(inputs.dsr) +
           " CD=" + bit(inputs.cd) + " RI=" + bit(inputs.ri);
}

} // namespace velmora::serial
