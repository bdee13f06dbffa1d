#pragma once

#include "help/context_help.h"
#include "tests/support/port_bench.h"

namespace velmora::test {

// The help panel on a bench's window: the topics of the controls under the mouse, and the
// controls that empty it, wired as the main window wires them.
class ContextHelpBench
{
public:
    explicit ContextHelpBench(PortBench& bench);

    PortBench& b;
    help::ContextHelp contextHelp;
};

} // namespace velmora::test
