#pragma once

#include <string>
#include <string_view>

namespace velmora {

// The program's state files ("CfgTerminal", "CmdConfig", "OldCmd") are a user's years of work,
// so they are never written in place: a crash, a full disk or a pulled cable mid-write must
// leave either the old file or the new one, whole.

// The second line of the message when a state file's name is taken by a pipe, a device or a
// folder; "%1" is the name. Windows-1251 bytes, since this layer has no conversion: "\"%1\" не
// является файлом (это канал, устройство или папка). Уберите его, и программа будет хранить
// своё состояние в новом файле."
inline constexpr std::string_view kNotAFile =
    "\"%1\" \xED\xE5 \xFF\xE2\xEB\xFF\xE5\xF2\xF1\xFF \xF4\xE0"
    "\xE9\xEB\xEE\xEC (\xFD\xF2\xEE \xEA\xE0\xED\xE0\xEB, \xF3"
    "\xF1\xF2\xF0\xEE\xE9\xF1\xF2\xE2\xEE \xE8\xEB\xE8 \xEF\xE0"
    "\xEF\xEA\xE0). \xD3\xE1\xE5\xF0\xE8\xF2\xE5 \xE5\xE3\xEE, "
    "\xE8 \xEF\xF0\xEE\xE3\xF0\xE0\xEC\xEC\xE0 \xE1\xF3\xE4\xE5"
    "\xF2 \xF5\xF0\xE0\xED\xE8\xF2\xFC \xF1\xE2\xEE\xB8 \xF1\xEE"
    "\xF1\xF2\xEE\xFF\xED\xE8\xE5 \xE2 \xED\xEE\xE2\xEE\xEC \xF4"
    "\xE0\xE9\xEB\xE5.";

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
