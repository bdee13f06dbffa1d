#pragma once

// Start-up as a user meets it, each start in a process of its own: the time from starting the
// process to the window drawn, and the resident memory once it idles, with no state files (a
// first start) and with the state files a first start leaves (the default 10 MB "CmdConfig" and
// the settings file). Starts this program again for each start.
void startupBench();

// One start in the current directory, as the program starts, for startupBench: prints when the
// window was drawn on the monotonic clock, then the resident memory after a second of idling.
int startOnce();
