#pragma once

#include "tx/history.h"

#include <cstddef>
#include <string>
#include <string_view>

namespace velmora::tx {

// The history between runs: the file "OldCmd" in the current directory, 50 records of 256
// bytes, record k holding entry k: a length byte (0..255), then the characters. Bytes past the
// length carry no meaning; this program writes zeros there.
inline const std::string kHistoryFileName = "OldCmd";
inline constexpr std::size_t kHistoryRecordSize = 256;
inline constexpr std::size_t kHistoryFileSize = HistoryTable::kEntries * kHistoryRecordSize;

std::string historyFileBytes(const HistoryTable& table);

// The table a history file's bytes hold. A file shorter than its 50 records yields the whole
// records it has; records past the 50th are not part of the history.
struct HistoryFileContent
{
    HistoryTable table;
    std::size_t recordsRead = 0;
    bool complete() const { return recordsRead == HistoryTable::kEntries; }
};
HistoryFileContent readHistoryFile(std::string_view bytes);

} // namespace velmora::tx
