#pragma once

// A full 10 MB "CmdConfig" in the real window: start-up, saving, switching lists, memory.
void macroBench();

// An intact "CmdConfig" of the default lists in the current directory, so a start is not a
// first start (which would wait on its message box).
void writeDefaultCmdConfig();
