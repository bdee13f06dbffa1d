#pragma once

#include "log/log_appearance.h"
#include "log/log_recording.h"
#include "log/log_view.h"
#include "tests/support/port_bench.h"

namespace velmora::test {

// The log's own subsystems on a bench's window: what the user does to its view and its look,
// built and wired as the main window builds and wires them, beside the engine's recording to a
// file. The bench outlives this.
struct LogBench
{
    explicit LogBench(PortBench& bench);

    log::LogRecording& logRecording;
    log::LogView logView;
    log::LogAppearance logAppearance;
};

} // namespace velmora::test
