// The macro store's fixed block: where every field lies, how texts are cut, and what a rebuild
// and a cleared list leave.
#include "macros/cmd_config_file.h"
#include "macros/macro_store.h"
#include "tests/macros/cmd_config_fields.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace velmora::macros {
namespace {

using test::listOffset;
// A store as freshly made, without setDefaults. Its record 1 reads as all zero bytes and its
// markers as 0, which the tests below rely on.
std::unique_ptr<MacroStore> emptyStore()
{
    return std::make_unique<MacroStore>();
}

TEST(MacroStoreTest, FieldsLieAtTheirOffsetsAsLengthByteAndText)
{
    auto store = emptyStore();
    store->SetListName(2, "Modem");
    store->SetMacroCommand(2, 1, "AT");
    store->SetMacroCommand(2, 48, "ATZ");
    store->SetMacroName(2, 1, "ping");
    store->SetMacroName(2, 48, "reset");
    store->SetMacroHelp(2, 1, 1, "Title");
    store->SetMacroHelp(2, 48, 12, "last");

    const std::string_view bytes = store->bytes();
    // The whole block, covering every list, has this size.
    ASSERT_EQ(bytes.size(), 10258000u);
    struct Case
    {
        std::size_t offset;
        std::string_view field;
    };
    // Layout inside a record: the list name at 0 in 152 bytes, a length byte and 151 characters.
    // Then come 48 commands of 252 bytes from 152, and 48 names of 52 bytes from 152 + 252 * 48 =
    // 12248. Last come 48 help blocks from 12248 + 52 * 48 = 14744, each 12 lines of 152 bytes,
    // 1824 in all.
    const std::size_t list2 = listOffset(2);
    // The literals are split after the length byte because a hex escape would otherwise swallow a
    // following hex letter, so "\x02A" would be read as one character.
    const Case cases[] = {
        {list2 + 0, "\x05Modem"},
        {list2 + 152, "\x02"
                      "AT"},
        {list2 + 152 + 252 * 47, "\x03"
                                 "ATZ"},
        {list2 + 12248, "\x04ping"},
        {list2 + 12248 + 52 * 47, "\x05reset"},
        {list2 + 14744, "\x05Title"},
        {list2 + 14744 + 1824 * 47 + 152 * 11, "\x04last"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.offset);
        EXPECT_EQ(bytes.substr(c.offset, c.field.size()), c.field);
    }
    // Nothing else of the block was touched.
    EXPECT_EQ(bytes.substr(0, record::kSize), std::string(record::kSize, '\0'));
}

// Each capacity is the field's stride less its length byte. The 300-character alphabet run is
// longer than every field, so the first write keeps exactly the first capacity characters. The
// second write, one character shorter, must replace it fully, which shows that the length byte
// shrinks and the old last character is not read.
TEST(MacroStoreTest, WritesKeepTheFirstCharactersThatFit)
{
    auto store = emptyStore();
    struct Case
    {
        const char* what;
        std::size_t capacity;
        std::function<void(const std::string&)> write;
        std::function<std::string_view()> read;
    };
    const Case cases[] = {
        {"name", 51, [&](const std::string& t) { store->SetMacroName(5, 7, t); },
         [&] { return store->GetMacroName(5, 7); }},
        {"command", 251, [&](const std::string& t) { store->SetMacroCommand(5, 7, t); },
         [&] { return store->GetMacroCommand(5, 7); }},
        {"list name", 151, [&](const std::string& t) { store->SetListName(5, t); },
         [&] { return store->ListName(5); }},
        {"help line", 151, [&](const std::string& t) { store->SetMacroHelp(5, 7, 3, t); },
         [&] { return store->MacroHelp(5, 7, 3); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::string text;
        for (std::size_t i = 0; i < 300; ++i)
            text += static_cast<char>('a' + i % 26);
        c.write(text);
        EXPECT_EQ(c.read(), text.substr(0, c.capacity));
        c.write(text.substr(0, c.capacity - 1));
        EXPECT_EQ(c.read(), text.substr(0, c.capacity - 1));
    }
}

// Reads clamp a length byte of 255 to the field's capacity instead of running into the next field,
// giving 151, 251, 51 and 151 characters.
TEST(MacroStoreTest, ALengthByteAboveTheCapacityReadsOnlyTheField)
{
    // A record as another program might have left it: every length byte 255.
    std::string record(record::kSize, 'x');
    for (const std::size_t at :
         {record::kListName, record::kMacroCommands, record::kMacroNames, record::kMacroHelp}) {
        record[at] = '\xFF';
    }
    // These are the four marker bytes the rebuild writes, 0x39 0x30 0 0, which read little-endian
    // as 12345.
    record[record::kMarker] = '\x39';
    record[record::kMarker + 1] = '\x30';
    record[record::kMarker + 2] = '\0';
    record[record::kMarker + 3] = '\0';
    auto store = emptyStore();
    store->loadRecord(1, record);

    EXPECT_EQ(store->ListName(1).size(), 151u);
    EXPECT_EQ(store->GetMacroCommand(1, 1).size(), 251u);
    EXPECT_EQ(store->GetMacroName(1, 1).size(), 51u);
    EXPECT_EQ(store->MacroHelp(1, 1, 1).size(), 151u);
    EXPECT_EQ(store->Marker(1), ListRecordMarker);
}

// setDefaults overwrites earlier texts, here "old" in list 1 and the help in list 100. It names
// each list "List n" and marks each with 12345.
TEST(MacroStoreTest, RebuildNamesEveryListAndEmptiesEveryMacro)
{
    auto store = emptyStore();
    store->SetMacroName(1, 1, "old");
    store->SetMacroHelp(100, 48, 12, "old help");
    store->setDefaults();

    for (int n : {1, 7, 100}) {
        SCOPED_TRACE(n);
        EXPECT_EQ(store->ListName(n), "List " + std::to_string(n));
        EXPECT_EQ(store->Marker(n), 12345);
    }
    EXPECT_EQ(store->GetMacroName(1, 1), "");
    EXPECT_EQ(store->MacroHelp(100, 48, 12), "");
    // The marker's bytes, little-endian, at 102500 of every record.
    EXPECT_EQ(store->bytes().substr(listOffset(100) + 102500, 4),
              std::string_view("\x39\x30\0\0", 4));
}

TEST(MacroStoreTest, ClearingAListEmptiesItsTextsAndKeepsItsMarker)
{
    auto store = emptyStore();
    store->setDefaults();
    store->SetMacroName(3, 10, "n");
    store->SetMacroCommand(3, 10, "c");
    store->SetMacroHelp(3, 10, 12, "h");
    store->SetMacroName(4, 10, "other list");
    // clearList touches only list 3's texts. Its marker stays, so the record still passes the
    // marker check when the file is read back.
    store->clearList(3);

    EXPECT_EQ(store->ListName(3), "");
    EXPECT_EQ(store->GetMacroName(3, 10), "");
    EXPECT_EQ(store->GetMacroCommand(3, 10), "");
    EXPECT_EQ(store->MacroHelp(3, 10, 12), "");
    EXPECT_EQ(store->Marker(3), 12345);
    EXPECT_EQ(store->GetMacroName(4, 10), "other list");
}

TEST(MacroStoreTest, OnlyRealChangesCountAsUnsavedEdits)
{
    auto store = emptyStore();
    store->setDefaults();
    EXPECT_FALSE(store->hasUnsavedEdits());

    // Writing back an unchanged value is not an edit: "" over the empty default name and "List 1"
    // over itself. Neither is nameUnnamedList on list 2, which still has its default name.
    store->SetMacroName(1, 1, ""); // writing back what is there
    store->SetListName(1, "List 1");
    store->nameUnnamedList(2); // a list shown without a name
    EXPECT_FALSE(store->hasUnsavedEdits());

    // The first real change raises the flag, and markSaved lowers it.
    store->SetMacroHelp(1, 1, 1, "x");
    EXPECT_TRUE(store->hasUnsavedEdits());
    store->markSaved();
    EXPECT_FALSE(store->hasUnsavedEdits());
}

// readListRecords returns true only when 100 records are present and each carries the marker.
// Bytes after the 100th record are ignored, while a short or empty file, or a wrong marker, fails.
TEST(ListRecordsTest, ReadsUntilTheFirstMissingOrUnmarkedRecord)
{
    auto intact = emptyStore();
    intact->setDefaults();
    intact->SetMacroName(1, 1, "first");
    intact->SetMacroName(49, 1, "forty-nine");
    const std::string file(intact->bytes());

    struct Case
    {
        const char* what;
        std::string file;
        bool intact;
    };
    std::string badMarker = file;
    badMarker[listOffset(50) + record::kMarker] = '\x3A'; // 12346
    const Case cases[] = {
        {"100 records", file, true},
        {"trailing bytes and records", file + file.substr(0, record::kSize) + "xyz", true},
        {"99 records", file.substr(0, listOffset(100)), false},
        {"a partial 100th record", file.substr(0, file.size() - 1), false},
        {"no bytes at all", "", false},
        {"marker 12346 in record 50", badMarker, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto store = emptyStore();
        EXPECT_EQ(readListRecords(*store, c.file), c.intact);
    }

    // Records before the bad one were read; reading stopped after it.
    auto store = emptyStore();
    readListRecords(*store, badMarker);
    EXPECT_EQ(store->GetMacroName(49, 1), "forty-nine");
    EXPECT_EQ(store->Marker(50), 12346);
    EXPECT_EQ(store->Marker(51), 0);
}

} // namespace
} // namespace velmora::macros
