#pragma once

#include <string>
#include <string_view>

namespace velmora {

// The program's state files ("CfgTerminal", "CmdConfig", "OldCmd") are a user's years of work,
// so they are never written in place: a crash, a full disk or a pulled cable mid-write must
// leave either the old file or the new one, whole.

// The whole content of a file. Throws the runtime's file error (FileNotFound, ...); anything
// else by that name (a pipe, a device, a folder) is FileAccessDenied, found without blocking.
std::string readStateFile(const std::string& name);

// Makes `bytes` the whole content of `name`: written to a temporary file beside it, flushed to
// the disk, then renamed over it. On failure the temporary file is removed, the old file is left
// as it was, and the runtime's file error is thrown (DiskFull for a full disk).
void writeStateFile(const std::string& name, std::string_view bytes);

// Keeps a file that failed to load as "<name>.bak" (replacing an older one) before the program
// overwrites it. The file itself stays in place. Does nothing when there is no such file; a
// pipe, a device or a folder by that name is FileAccessDenied.
void keepAsBackup(const std::string& name);

} // namespace velmora
