// "OldCmd", the command history between runs. Properties: every entry holds at most its
// field's characters, and the history saved after a load loads whole and the same.

#include "fuzz/property.h"
#include "tx/history_file.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace {

using namespace velmora;
using fuzz::require;
using tx::HistoryTable;

bool sameEntries(const HistoryTable& a, const HistoryTable& b)
{
    for (std::size_t k = 1; k <= HistoryTable::kEntries; ++k)
        if (a.entry(k) != b.entry(k)) return false;
    return true;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const tx::HistoryFileContent loaded = tx::readHistoryFile(bytes);
    require(loaded.recordsRead == std::min(size / tx::kHistoryRecordSize, HistoryTable::kEntries),
            "the whole records of a file are not all read");
    for (std::size_t k = 1; k <= HistoryTable::kEntries; ++k)
        require(loaded.table.entry(k).size() <= HistoryTable::kEntryCapacity,
                "an entry is longer than its record holds");

    const std::string saved = tx::historyFileBytes(loaded.table);
    require(saved.size() == tx::kHistoryFileSize, "a saved history has a size of its own");
    const tx::HistoryFileContent reloaded = tx::readHistoryFile(saved);
    require(reloaded.complete(), "a saved history does not load whole");
    require(sameEntries(loaded.table, reloaded.table),
            "the history saved after a load loads differently");

    // What the lists show: used entries only, newest first, none longer than a command line.
    for (const std::string& shown : loaded.table.usedEntries())
        require(!shown.empty() && shown.size() <= HistoryTable::kEntryCapacity,
                "the history lists an empty or overlong entry");
    return 0;
}
