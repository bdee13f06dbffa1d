/*
 * Keeps the fixed table of sent commands with the newest at entry 1.
 */
#include "tx/history.h"

#include "text/windows1251.h"

namespace velmora::tx {

void HistoryTable::remember(std::string_view command)
{
    if (command.size() >= kEntryCapacity) return;
    // k is the place the shift starts from: the last equal entry, or entry 50 when there is none.
    // Entries 1..k-1 move down one place, and the old entry k is overwritten. A command found at 5
    // moves entries 1..4 to 2..5; a new command drops entry 50.
    std::size_t k = kEntries;
    for (std::size_t number = 1; number <= kEntries; ++number) {
        if (entries_[number - 1] == command) k = number;
    }
    for (std::size_t number = k; number > 1; --number) {
        entries_[number - 1] = std::move(entries_[number - 2]);
    }
    entries_[0] = std::string(command);
}

void HistoryTable::setEntry(std::size_t number, std::string_view text)
{
    entries_.at(number - 1) = std::string(velmora::text::wholeCharacters(text, kEntryCapacity));
}

std::vector<std::string> HistoryTable::usedEntries() const
{
    std::vector<std::string> used;
    for (const std::string& text : entries_) {
        if (!text.empty()) used.push_back(text);
    }
    return used;
}

} // namespace velmora::tx
