#pragma once

#include "run/command_line.h"

namespace velmora::session {
class Words;
}

namespace velmora::run {

// Runs what the command line asked for on the real system and returns the exit status: the
// ports opened, the command file sent or the script run, the results written (--junit, --json),
// and on a failure one line on standard error.
int runRequest(const RunRequest& request, const session::Words& words);

} // namespace velmora::run
