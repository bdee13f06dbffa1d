#include "macros/cmd_config_file.h"

#include "macros/macro_store.h"
#include "platform/runtime_error.h"
#include "platform/state_file.h"

#include <filesystem>
#include <memory>
#include <vector>

namespace velmora::macros {

bool readListRecords(MacroStore& store, std::string_view file)
{
    for (int n = 1; n <= kListCount; ++n) {
        const std::size_t at = record::kSize * static_cast<std::size_t>(n - 1);
        if (file.size() < at + record::kSize) return false; // a partial record counts as missing
        store.loadRecord(n, file.substr(at, record::kSize));
        if (store.Marker(n) != ListRecordMarker) return false;
    }
    return true;
}

namespace {

// The heads of the records a load takes, as readListRecords takes the records: in order, up to
// the first that is not there whole or whose marker is not 12345 (that one is taken). True when
// all 100 are whole and valid.
bool readListHeads(const OpenStateFile& file, std::vector<record::Head>& heads)
{
    for (int n = 1; n <= kListCount; ++n) {
        const std::uintmax_t at = record::kSize * static_cast<std::uintmax_t>(n - 1);
        if (file.size() < at + record::kSize) return false; // a partial record counts as missing
        record::Head head{};
        const bool read = file.readAt(at + record::kListName, head.name.data(), head.name.size()) ==
                              head.name.size() &&
                          file.readAt(at + record::kMarker, head.marker.data(),
                                      head.marker.size()) == head.marker.size();
        if (!read) return false; // cut short since it was opened: not there whole
        heads.push_back(head);
        if (record::markerValue(head.marker.data()) != ListRecordMarker) return false;
    }
    return true;
}

} // namespace

bool CmdConfigFile::read()
{
    // What is there now, even if it cannot be read: a save knows it from a file put there later.
    file_.lookedAt();
    std::error_code ignored;
    if (!std::filesystem::exists(file_.name(), ignored)) return false;
    // Until it has been read whole and intact, the file on disk is one the program must not
    // lose by writing over it.
    keepBeforeWriting_ = true;
    // The list names and the markers now; each list's macros when they are first needed, from
    // this very file, held open. Past the 100 records, a file may hold stray bytes or further
    // records; one far longer is damaged.
    auto file = std::make_shared<const OpenStateFile>(file_.name());
    file_.loaded(file->version());
    std::vector<record::Head> heads;
    heads.reserve(kListCount);
    const bool intact =
        readListHeads(*file, heads) && file->size() <= longestStateFile(kMacroStoreSize);
    store_.loadOnDemand(std::move(file), heads);
    keepBeforeWriting_ = !intact;
    store_.markSaved();
    return intact;
}

std::string CmdConfigFile::writeCopy(const std::string& name)
{
    store_.markValid();
    std::error_code ignored;
    std::string free = name;
    for (int n = 2; std::filesystem::exists(std::filesystem::symlink_status(free, ignored)); ++n)
        free = name + '-' + std::to_string(n);
    writeStateFile(free, store_.bytes());
    return free;
}

std::string CmdConfigFile::write()
{
    // A list that could not be read from the file when it was needed is empty here: that file
    // is damaged, and kept before this one replaces it.
    store_.readEveryRecord();
    if (store_.takeReadFailure()) keepBeforeWriting_ = true;
    // Another program's file is kept whole under a name of its own; what failed to load is
    // kept as ".bak" (a file that is both is another program's, and kept as such).
    std::string otherKeptAs = file_.keepIfChanged();
    if (otherKeptAs.empty() && keepBeforeWriting_) keepAsBackup(file_.name());
    keepBeforeWriting_ = false;
    store_.markValid();
    file_.write(store_.bytes());
    store_.markSaved();
    return otherKeptAs;
}

} // namespace velmora::macros
