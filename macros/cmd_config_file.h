#pragma once

#include "platform/state_file.h"

#include <string>
#include <string_view>
#include <vector>

namespace velmora::macros {

class MacroStore;

// "CmdConfig", in the current directory: the 100 list records one after another, no header.
inline constexpr const char* kCmdConfigName = "CmdConfig";
// Where unsaved macro edits go when the program is ended from outside: beside "CmdConfig", in
// its layout, so that renaming it to "CmdConfig" takes them back.
inline constexpr const char* kUnsavedCmdConfigName = "CmdConfig.unsaved";

// Reads the records at the start of a file's bytes into lists 1, 2, ... in order, stopping at
// the first that is not there whole or whose marker is not 12345 (that one is read). True when
// all 100 lists were read intact; bytes after the 100th record are ignored.
bool readListRecords(MacroStore& store, std::string_view file);

// The store's file. A file that failed to load (damaged, or unreadable) is kept as
// "CmdConfig.bak" before the program first writes over it, so its lists can still be recovered.
// A file that another program put in its place or wrote into since it was loaded (a second
// Velmora's save, a restore from a backup) is never written over in silence and never mixed
// with the loaded lists: it is kept under a name of its own first.
class CmdConfigFile
{
public:
    explicit CmdConfigFile(MacroStore& store, std::string name = kCmdConfigName)
        : store_(store), file_(std::move(name))
    {
    }

    const std::string& name() const { return file_.name(); }

    // Reads the file into the store. False when it is missing, short, damaged or far longer
    // than the store (past longestStateFile); a file that cannot be read throws the runtime's file
    // error, leaving the store as it was. Only the list names and the markers are read now; the
    // file stays open, and each list's macros are read from it when first needed (a list that
    // cannot be read then is left empty, and the file is kept as damaged before a write).
    bool read();
    // Makes the whole store the file's content: 10,258,000 bytes through a temporary file and a
    // rename, so a failed write leaves the old file whole (and throws the runtime's error). Every
    // list not read yet is read from the loaded file first. Gives the name another program's
    // file was kept under (empty when the file on disk was the one loaded or last written).
    std::string write();
    // Writes the whole store, as write() would, to a new file beside this one named `name`, or
    // `name` with "-2", "-3" ... when a file has that name already (an earlier copy is never
    // written over). This file, and what counts as saved, stay as they are. Gives the name used.
    std::string writeCopy(const std::string& name);

private:
    MacroStore& store_;
    KnownStateFile file_;
    bool keepBeforeWriting_ = false; // the file on disk failed to load
};

} // namespace velmora::macros
