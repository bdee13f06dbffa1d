// The table of the last 50 commands sent, newest first.
#include "tx/history.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace velmora::tx {
namespace {

using Entries = std::vector<std::string>;

// "c7" from ('c', 7). Appended rather than built as "c" + std::to_string(7): GCC 12 at -O3
// takes that insertion at the front for an overlapping copy and warns wrongly (-Wrestrict).
std::string command(char letter, int number)
{
    std::string text(1, letter);
    text += std::to_string(number);
    return text;
}

// A table whose entries 1..count hold "c1".."c<count>" (entry 1 newest).
HistoryTable numbered(int count)
{
    HistoryTable table;
    for (int k = count; k >= 1; --k)
        table.remember(command('c', k));
    return table;
}

TEST(HistoryTest, AKnownCommandMovesToTheFrontAndTheRestKeepTheirPlaces)
{
    HistoryTable table = numbered(50);
    table.remember("c7");

    EXPECT_EQ(table.entry(1), "c7");
    for (int k = 1; k <= 6; ++k)
        EXPECT_EQ(table.entry(static_cast<std::size_t>(k + 1)), command('c', k));
    for (int k = 8; k <= 50; ++k)
        EXPECT_EQ(table.entry(static_cast<std::size_t>(k)), command('c', k));
}

TEST(HistoryTest, ANewCommandPushesTheOldestOut)
{
    HistoryTable table = numbered(50);
    table.remember("new");

    EXPECT_EQ(table.entry(1), "new");
    EXPECT_EQ(table.entry(2), "c1");
    EXPECT_EQ(table.entry(50), "c49");
    EXPECT_EQ(table.usedEntries().size(), 50u);
    const Entries used = table.usedEntries();
    EXPECT_EQ(std::count(used.begin(), used.end(), "c50"), 0);
}

TEST(HistoryTest, RepeatsDoNotMakeDuplicates)
{
    HistoryTable table;
    for (const char* command : {"AT", "ATI", "AT"})
        table.remember(command);
    EXPECT_EQ(table.usedEntries(), (Entries{"AT", "ATI"}));

    table.remember("at"); // case matters
    EXPECT_EQ(table.usedEntries(), (Entries{"at", "AT", "ATI"}));
}

TEST(HistoryTest, OnlyCommandsShorterThan255CharactersAreRemembered)
{
    struct Case
    {
        std::size_t length;
        bool remembered;
    };
    for (const Case& c : {Case{254, true}, Case{255, false}, Case{300, false}}) {
        SCOPED_TRACE(c.length);
        HistoryTable table;
        table.remember("old");
        table.remember(std::string(c.length, 'x'));
        EXPECT_EQ(table.entry(1), c.remembered ? std::string(c.length, 'x') : "old");
    }
}

TEST(HistoryTest, WithATwiceHeldCommandTheLaterEntryIsTheOneReplaced)
{
    // Only a table loaded from its file can hold a command twice.
    HistoryTable table;
    for (std::size_t k = 1; k <= 5; ++k)
        table.setEntry(k, command('e', static_cast<int>(k)));
    table.setEntry(2, "dup");
    table.setEntry(4, "dup");

    table.remember("dup");

    EXPECT_EQ(table.usedEntries(), (Entries{"dup", "e1", "dup", "e3", "e5"}));
}

} // namespace
} // namespace velmora::tx
