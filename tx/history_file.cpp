/*
 * Turns the history table into the fixed 12800-byte file image and reads such an image back. Each
 * record holds a length byte, then the text, with zeros after it.
 */
#include "tx/history_file.h"

namespace velmora::tx {

std::string historyFileBytes(const HistoryTable& table)
{
    std::string bytes(kHistoryFileSize, '\0');
    for (std::size_t number = 1; number <= HistoryTable::kEntries; ++number) {
        const std::string& text = table.entry(number);
        const std::size_t at = (number - 1) * kHistoryRecordSize;
        bytes[at] = static_cast<char>(text.size());
        bytes.replace(at + 1, text.size(), text);
    }
    return bytes;
}

HistoryFileContent readHistoryFile(std::string_view bytes)
{
    HistoryFileContent content;
    // Only whole records count, up to 50. For example, 1000 bytes give 3 records (768 bytes), the
    // last 232 are ignored, and complete() is false.
    const std::size_t records = std::min(bytes.size() / kHistoryRecordSize, HistoryTable::kEntries);
    for (std::size_t number = 1; number <= records; ++number) {
        const std::string_view record =
            bytes.substr((number - 1) * kHistoryRecordSize, kHistoryRecordSize);
        const auto length = static_cast<unsigned char>(record[0]);
        content.table.setEntry(number, record.substr(1, length));
    }
    content.recordsRead = records;
    return content;
}

} // namespace velmora::tx
