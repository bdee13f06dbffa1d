#pragma once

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

} // namespace velmora::fuzz
