#pragma once

// A full 10 MB "CmdConfig" in the real window: start-up, saving, switching lists, memory.
void macroBench();
