#pragma once

#include "platform/serial_port.h"

#include <chrono>
#include <cstdint>
#include <string>
#include <string_view>

namespace velmora::serial {

// How the program holds DTR or RTS while the port is open: inactive (the default, as the
// line has always been held), active, or inactive with a button that pulses it active
// (a board's reset).
enum class LineHold : std::uint8_t
{
    Inactive,
    Active,
    Pulse,
};

// What the line-settings dialog chooses besides the top bar's rate, data bits and stop bits.
// The defaults are the transparent link the program has always opened: no parity, no flow
// control, DTR and RTS inactive.
struct LineOptions
{
    Parity parity = Parity::None;
    FlowControl flowControl = FlowControl::None;
    LineHold dtr = LineHold::Inactive;
    LineHold rts = LineHold::Inactive;

    bool operator==(const LineOptions&) const = default;
};

// How long a pulse of DTR or RTS holds the line active, and how long a break lasts: long enough
// for a board's reset circuit and for a receiver to tell a break from a byte at 1200 baud.
inline constexpr std::chrono::milliseconds kPulseLength{100};
inline constexpr std::chrono::milliseconds kBreakLength{250};

// The line in the usual short form, for the port box's hover text: data bits, parity letter and
// stop bits ("8N1", "7E2", "8N1.5"), then what differs from the transparent link ("RTS/CTS",
// "DTR on", "RTS pulse"), separated by commas. The data and stop bits are the boxes' texts.
std::string lineSummary(std::string_view dataBits, std::string_view stopBits,
                        const LineOptions& options);

} // namespace velmora::serial
