#pragma once

#include "tests/support/port_bench.h"
#include "tx/frame_preview.h"
#include "tx/tail_picker.h"

namespace velmora::test {

// The editing side of the send path on a bench's window: the keys of the command line and the
// tail line, the history drop-down, the template picker and the tool-tips that preview the next
// send, built and wired as the main window builds and wires them. The bench outlives this.
struct EditingBench
{
    explicit EditingBench(PortBench& bench);

    tx::TailPicker tailPicker;
    tx::FramePreview framePreview;
};

} // namespace velmora::test
