#pragma once

#include "platform/linux/descriptor.h"

#include <string>
#include <sys/stat.h>
#include <sys/types.h>

namespace velmora {

// The file a save writes before it takes the place of the file it saves.
//
// It lies in the saved file's folder (a rename cannot cross file systems) under a name no
// user's file has: "." + the saved file's name + ".velmora-save." + twelve random letters and
// digits. It is created exclusively: whatever already has that name (a link, a pipe, someone's
// file) is left alone and another name tried, so nothing is followed, opened or overwritten.
// It stays locked (flock) for its whole life, which is how removeStaleTemporaries tells the
// leftovers of a save that was killed from a save another Velmora in the same folder is making.
class TemporaryFile
{
public:
    // A new, empty, locked file beside `target`, created with `mode` (less the umask). Throws
    // the runtime's file error.
    TemporaryFile(const std::string& target, mode_t mode);
    // Removes the file unless it has replaced its target.
    ~TemporaryFile();
    TemporaryFile(const TemporaryFile&) = delete;
    TemporaryFile& operator=(const TemporaryFile&) = delete;

    int fd() const { return file_.get(); }
    const std::string& path() const { return path_; }

    // Flushes the file to the disk and renames it over `target`, then syncs the folder, so that
    // the target is either the old file or this one, whole. Returns the error number of the
    // step that failed (0 on success); on failure the target is untouched. `written` is then
    // what the file is once it has its place (a rename sets its change time).
    int replace(const std::string& target, struct stat& written);

private:
    std::string path_;
    Descriptor file_;
    bool replaced_ = false;
};

// A name for a temporary file beside `target` that no file has yet, most likely: whoever makes
// a file by it must do so exclusively and try another name when it is taken.
std::string temporaryNameBeside(const std::string& target);

// Names taken by chance, or planted by someone who guessed them, are skipped; this many taken
// in a row can only mean that something else is wrong.
inline constexpr int kMostNameAttempts = 100;

// Whether `entry` (a name in a folder) is a temporary file of a save of `fileName`.
bool isTemporaryOf(const std::string& entry, const std::string& fileName);

// Removes from `folder` the temporary files of saves of `fileName` that no save holds any more
// (the save was killed, or the power went). A file whose lock cannot be taken belongs to a
// save in progress and stays. Failures are not reported: what stays is only wasted space.
void removeStaleTemporaries(const std::string& folder, const std::string& fileName);

// Makes the folder's entries durable (after a rename or a new link); a failure loses nothing
// that a later sync would not write, so it is not reported.
void syncFolder(const std::string& folder);

} // namespace velmora
