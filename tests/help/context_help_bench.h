#pragma once

#include "help/context_help.h"
#include "tests/support/port_bench.h"

#include <string>
#include <vector>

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

// The twelve lines of the help panel as shown.
inline std::vector<std::string> shownLines(const window::MainForm& form)
{
    std::vector<std::string> lines;
    for (const forms::Label* line : form.helpLines)
        lines.push_back(line->caption());
    return lines;
}

} // namespace velmora::test
