#pragma once

#include "platform/serial_port.h"

#include <chrono>
#include <cstdint>
#include <string>
#include <string_view>

namespace velmora::serial {

// LineHold and LineOptions are the platform's (platform/serial_port.h): the settings file keeps
// them too.
using velmora::LineHold;
using velmora::LineOptions;

// How long a pulse of DTR or RTS holds the line active, and how long a break lasts: long enough
// for a board's reset circuit and for a receiver to tell a break from a byte at 1200 baud.
inline constexpr std::chrono::milliseconds kPulseLength{100};
inline constexpr std::chrono::milliseconds kBreakLength{250};

// The line in the usual short form, for the port box's hover text: data bits, parity letter and
// stop bits ("8N1", "7E2", "8N1.5"), then what differs from the transparent link ("RTS/CTS",
// "DTR on", "RTS pulse"), separated by commas. The data and stop bits are the boxes' texts.
std::string lineSummary(std::string_view dataBits, std::string_view stopBits,
                        const LineOptions& options);

// The open port as engineers read it at a glance: "/dev/ttyUSB0 921600 8E1", then flow control
// and the encoding of what is sent when they are not the plain link's ("RTS/CTS", "XON/XOFF",
// "UTF-8").
std::string portSummary(std::string_view path, const LineSettings& line,
                        const LineOptions& options);

// The modem input lines in the same short form: "CTS=1 DSR=1 CD=0 RI=0".
std::string modemSummary(const ModemInputs& inputs);

} // namespace velmora::serial
