#include "macros/cmd_config_file.h"

#include "macros/macro_store.h"
#include "platform/runtime_error.h"
#include "platform/state_file.h"

#include <filesystem>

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

bool CmdConfigFile::read()
{
    std::error_code ignored;
    if (!std::filesystem::exists(name_, ignored)) return false;
    // Until it has been read whole and intact, the file on disk is one the program must not
    // lose by writing over it.
    keepBeforeWriting_ = true;
    // The 100 records and nothing more, however long the file is. Past them, a file may hold
    // stray bytes or further records; one far longer is damaged.
    const StateFileHead file = readStateFile(name_, kMacroStoreSize);
    const bool intact =
        readListRecords(store_, file.bytes) && file.size <= longestStateFile(kMacroStoreSize);
    keepBeforeWriting_ = !intact;
    store_.markSaved();
    return intact;
}

void CmdConfigFile::writeCopy(const std::string& name)
{
    store_.markValid();
    writeStateFile(name, store_.bytes());
}

void CmdConfigFile::write()
{
    if (keepBeforeWriting_) {
        keepAsBackup(name_);
        keepBeforeWriting_ = false;
    }
    store_.markValid();
    writeStateFile(name_, store_.bytes());
    store_.markSaved();
}

} // namespace velmora::macros
