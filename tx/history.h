#pragma once

#include <array>
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace velmora::tx {

// The most recently sent commands, entry 1 newest. Used entries come first, empty ones after.
class HistoryTable
{
public:
    static constexpr std::size_t kEntries = 50;
    // Longest text an entry holds; longer commands are sent but not remembered.
    static constexpr std::size_t kEntryCapacity = 255;

    // Puts the command in entry 1. A command already in the table moves there from its place
    // (the last equal entry, should the table hold it twice); otherwise the oldest entry
    // falls out. Commands of kEntryCapacity characters or more are not remembered.
    void remember(std::string_view command);

    // Entry number (1..50): its text, empty when unused.
    const std::string& entry(std::size_t number) const { return entries_.at(number - 1); }
    void setEntry(std::size_t number, std::string_view text);

    // The non-empty entries, newest first, as the history lists show them.
    std::vector<std::string> usedEntries() const;

private:
    std::array<std::string, kEntries> entries_;
};

} // namespace velmora::tx
