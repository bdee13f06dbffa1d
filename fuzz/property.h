#pragma once

#include <cstdint>
#include <cstdio>
#include <cstdlib>

namespace velmora::fuzz {

// A property every input must keep. A broken one aborts, so that the fuzzer keeps the input as
// a finding and a replay fails.
inline void require(bool holds, const char* property)
{
    if (holds) return;
    std::fprintf(stderr, "property broken: %s\n", property);
    std::abort();
}

// A hex digit's value as the protocol defines it, written apart from the encoder so that a fault
// there cannot hide itself: either case counts, and any other character reads 0.
inline std::uint8_t digitValue(char digit)
{
    if (digit >= '0' && digit <= '9') return static_cast<std::uint8_t>(digit - '0');
    if (digit >= 'A' && digit <= 'F') return static_cast<std::uint8_t>(digit - 'A' + 10);
    if (digit >= 'a' && digit <= 'f') return static_cast<std::uint8_t>(digit - 'a' + 10);
    return 0;
}

} // namespace velmora::fuzz
