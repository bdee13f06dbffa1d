// The history file "OldCmd": its bytes, written and read back.
#include "tx/history_file.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace velmora::tx {
namespace {

using Lines = std::vector<std::string>;

TEST(HistoryFileTest, RecordsAreALengthByteAndTheTextPaddedToTwoHundredFiftySixBytes)
{
    HistoryTable table;
    table.remember("ATI");
    table.remember("AT");
    table.setEntry(3, std::string(255, 'z'));
    const std::string bytes = historyFileBytes(table);

    // Fifty records of 256 bytes each: 50 × 256 = 12800, so the size is fixed however few entries
    // are used.
    ASSERT_EQ(bytes.size(), 12800u);
    // Entry 1 holds the newest command, "AT": length 2, its text, then zero padding; the explicit
    // length of 4 keeps the NUL.
    EXPECT_EQ(bytes.substr(0, 4), std::string("\x02"
                                              "AT\0",
                                              4));
    EXPECT_EQ(bytes.substr(256, 4), "\x03"
                                    "ATI");
    // A 255-character text fills its record exactly (1 + 255 = 256), with length byte 0xFF.
    EXPECT_EQ(bytes.substr(512, 256), "\xFF" + std::string(255, 'z'));
    EXPECT_EQ(bytes.substr(768), std::string(12800 - 768, '\0'));

    const HistoryFileContent back = readHistoryFile(bytes);
    EXPECT_TRUE(back.complete());
    EXPECT_EQ(back.table.usedEntries(), (Lines{"AT", "ATI", std::string(255, 'z')}));
}

TEST(HistoryFileTest, OnlyTheLengthCountsAndOnlyWholeRecordsAreRead)
{
    std::string bytes(12800, '\0');
    // The length byte says 2, so "xyz" after "OK" is ignored.
    bytes.replace(0, 6, "\x02OKxyz");
    EXPECT_EQ(readHistoryFile(bytes).table.entry(1), "OK");

    // 868 bytes = 3 × 256 + 100: three whole records are read and the partial fourth is dropped.
    const HistoryFileContent shortFile = readHistoryFile(bytes.substr(0, 256 * 3 + 100));
    EXPECT_EQ(shortFile.recordsRead, 3u);
    EXPECT_FALSE(shortFile.complete());

    // Bytes past the 12800th do not make the file incomplete.
    EXPECT_TRUE(readHistoryFile(bytes + "extra").complete());
}

} // namespace
} // namespace velmora::tx
