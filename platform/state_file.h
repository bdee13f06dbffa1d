#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

namespace velmora {

class Descriptor;

// The program's state files ("CfgTerminal", "CmdConfig", "OldCmd") are a user's years of work,
// so they are never written in place: a crash, a full disk or a pulled cable mid-write must
// leave either the old file or the new one, whole. A state file may be a symbolic link (to keep
// it elsewhere, or to share it between folders): it is read and written through the link, which
// stays a link.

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

// One version of a state file on disk: which file it is and when and how its content last
// changed. Another program's save (a new file renamed over it) gives another file, a write in
// place (`cp backup/CmdConfig CmdConfig`, an editor, `rsync --inplace`) another size or time
// stamps; the system sets the change time itself, so even a restored modification time is seen.
struct StateFileVersion
{
    bool exists = false;
    std::uint64_t device = 0;
    std::uint64_t inode = 0;
    std::uintmax_t size = 0;
    std::int64_t modifiedNs = 0;
    std::int64_t changedNs = 0;

    bool operator==(const StateFileVersion&) const = default;
};

// The version of the file that `name` stands for now, links followed; one that does not exist
// when there is no such file. Throws the runtime's file error when it cannot be looked at.
StateFileVersion stateFileVersion(const std::string& name);

// The start of a state file, as much as its format reads, and how long the whole file is.
struct StateFileHead
{
    std::string bytes;        // the first bytes, no more than were asked for
    std::uintmax_t size = 0;  // the whole file's length
    StateFileVersion version; // of the file that was read, as it was opened
};

// The longest a state file whose format holds `formatSize` bytes may be and still be taken for
// one: as much again past its format (a trailer, stray bytes, the further records of another
// version), and at least 64 KiB past it. A longer file is damaged.
constexpr std::uintmax_t longestStateFile(std::size_t formatSize)
{
    constexpr std::uintmax_t kLeastRoom = 64 * 1024;
    return formatSize + (formatSize > kLeastRoom ? formatSize : kLeastRoom);
}

// Reads no more than `readAtMost` bytes from the start of the file, however long it is.
// Throws the runtime's file error (FileNotFound, ...); anything else by that name (a pipe, a
// device, a folder) is FileAccessDenied, found without blocking.
StateFileHead readStateFile(const std::string& name, std::size_t readAtMost);

// A state file held open so that its parts can be read when they are first needed: they come
// from the file that was opened, even after a save or another program has put a new file in its
// place. Read with pread, never mapped: a file cut short by another program then reads short
// instead of killing the program.
class OpenStateFile
{
public:
    // Opens `name` as readStateFile does: the runtime's file error (FileNotFound, ...) when it
    // cannot, FileAccessDenied for a pipe, a device or a folder, found without blocking.
    explicit OpenStateFile(const std::string& name);
    ~OpenStateFile();
    OpenStateFile(const OpenStateFile&) = delete;
    OpenStateFile& operator=(const OpenStateFile&) = delete;

    // The file's length when it was opened.
    std::uintmax_t size() const { return version_.size; }
    // The file as it was when it was opened.
    const StateFileVersion& version() const { return version_; }
    // Reads up to `count` bytes from `offset` into `into`; fewer only where the file ends. Throws
    // the runtime's file error when the file cannot be read (IoError for a disk error).
    std::size_t readAt(std::uintmax_t offset, char* into, std::size_t count) const;
    // Whether the file opened is still as it was then: false once another program has written
    // into it (rather than put a new file in its place, which leaves this one as it was). What
    // is read from it after that is no longer the content that was loaded.
    bool unchangedSinceOpened() const;

private:
    std::unique_ptr<Descriptor> file_;
    StateFileVersion version_;
    std::uint64_t links_ = 0; // names the file had when it was opened
};

// Makes `bytes` the whole content of `name`: written to a temporary file beside it, flushed to
// the disk, then renamed over it. The new file keeps the old one's permissions (a new one gets
// the ordinary ones less the umask). On failure the temporary file is removed, the old file is
// left as it was, and the runtime's file error is thrown (DiskFull for a full disk); a pipe, a
// device or a folder by that name is FileAccessDenied. Gives the version of the file written.
StateFileVersion writeStateFile(const std::string& name, std::string_view bytes);

// Keeps the file that `name` stands for now, one that another program put there or changed
// since this program read it, under a name of its own beside `name` that nothing has yet:
// "<name>.changed-<year month day>-<hour minute second>" of its last change, with "-2", "-3" ...
// when that is taken. Done without reading it where the file system allows (a second name for
// the same file; the save that follows puts a new file in its place), by a copy elsewhere.
// Gives the name it is kept under (the bare name beside `name`). A pipe, a device or a folder by
// that name is FileAccessDenied.
std::string keepChangedFile(const std::string& name);

// What a program that reads a state file and later writes over it knows of the file: the
// version it last read or wrote. A save never writes over another program's file in silence.
class KnownStateFile
{
public:
    explicit KnownStateFile(std::string name) : name_(std::move(name)) {}

    const std::string& name() const { return name_; }
    // The version read, or found missing, at a load.
    void loaded(const StateFileVersion& version) { known_ = version; }
    // Looks at the file now, for a load that cannot read it (so a later change is still seen).
    void lookedAt();
    // Before a save: when the file on disk is no longer the one last read or written (another
    // program saved over it, wrote into it, or made it where there was none), it is kept under
    // a name of its own, which is given; empty when it is the known one.
    std::string keepIfChanged();
    // Writes the file as writeStateFile does, and knows the file written.
    void write(std::string_view bytes) { known_ = writeStateFile(name_, bytes); }

private:
    std::string name_;
    StateFileVersion known_;
};

// Keeps a file that failed to load as "<name>.bak" (replacing an older one) before the program
// overwrites it, without reading it: the copy is a second name for the same file where the file
// system allows, since a save puts a new file in its place. The file itself stays in place.
// Does nothing when there is no such file; a pipe, a device or a folder by that name is
// FileAccessDenied.
void keepAsBackup(const std::string& name);

// Removes what saves of `name` that never finished (killed, or the power went) left behind: its
// temporary files and those of its "<name>.bak", and the "<name>.tmp" of earlier versions.
// A temporary file of a save in progress (another Velmora in the same folder) stays. Failures
// are not reported: what stays is only wasted space.
void removeStaleTemporaryFiles(const std::string& name);

} // namespace velmora
