// "CmdConfig" read when its lists are needed: a load reads the list names and the markers, each
// list's macros come from the loaded file the first time they are needed, and the store then
// holds exactly what reading the whole file at once gave, whatever became of the file on disk.
#include "tests/macros/cmd_config_fields.h"
#include "tests/support/temporary_folder.h"

#include "macros/cmd_config_file.h"
#include "macros/macro_store.h"
#include "platform/state_file.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace velmora::macros {
namespace {

namespace fs = std::filesystem;
using test::listOffset;
using test::lovedFile;
using test::readWholeFile;
using test::TemporaryFolder;

void writeFile(const fs::path& name, std::string_view bytes)
{
    std::ofstream(name, std::ios::binary) << bytes;
}

// A "CmdConfig" holding these bytes in a temporary folder, and a store with its file as the
// program makes them; nothing read yet.
struct StoreOnDisk
{
    explicit StoreOnDisk(std::string_view bytes) { writeFile(name, bytes); }

    TemporaryFolder folder;
    const std::string name = (folder.path() / "CmdConfig").string();
    std::unique_ptr<MacroStore> store = std::make_unique<MacroStore>();
    CmdConfigFile file{*store, name};
};

// The file as a load that reads it whole takes it: its first 10,258,000 bytes into the records,
// and whether they were all intact and the file no longer than a store file may be.
struct WholeRead
{
    std::unique_ptr<MacroStore> store = std::make_unique<MacroStore>();
    bool intact = false;
};
WholeRead readWhole(const std::string& name)
{
    WholeRead read;
    const StateFileHead file = readStateFile(name, kMacroStoreSize);
    read.intact =
        readListRecords(*read.store, file.bytes) && file.size <= longestStateFile(kMacroStoreSize);
    return read;
}

// Bytes the process has read from files so far, as the kernel counts them; none where the
// kernel keeps no such count.
std::optional<long long> bytesReadSoFar()
{
    std::ifstream io("/proc/self/io");
    std::string field;
    long long value = 0;
    while (io >> field >> value) {
        if (field == "rchar:") return value;
    }
    return std::nullopt;
}

TEST(CmdConfigOnDemandTest, ListsReadWhenNeededAreThoseTheWholeFileGives)
{
    const std::string loved = lovedFile();
    std::string badMarker = loved;
    badMarker[listOffset(37) + record::kMarker] = '\x3A'; // 12346
    struct Case
    {
        const char* what;
        std::string file;
        std::uintmax_t lengthenedTo; // 0: as it is
        bool intact;
    };
    const Case cases[] = {
        {"intact", loved, 0, true},
        {"the 37th record's marker 12346", badMarker, 0, false},
        {"99 whole records and a part", loved.substr(0, listOffset(100) + 1000), 0, false},
        {"no bytes at all", "", 0, false},
        {"trailing records and bytes", loved + loved.substr(0, record::kSize) + "xyz", 0, true},
        {"as long as a store file may be", loved, 2 * kMacroStoreSize, true},
        {"longer than a store file may be", loved, 2 * kMacroStoreSize + 1, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        StoreOnDisk disk(c.file);
        const std::string& name = disk.name;
        std::unique_ptr<MacroStore>& store = disk.store;
        CmdConfigFile& file = disk.file;
        if (c.lengthenedTo != 0) test::lengthenSparsely(name, c.lengthenedTo);
        const WholeRead whole = readWhole(name);
        ASSERT_EQ(whole.intact, c.intact);

        EXPECT_EQ(file.read(), c.intact);

        // List by list, each field as the panel and the editors ask for it...
        for (int n : {1, 36, 37, 38, 100}) {
            SCOPED_TRACE(n);
            EXPECT_EQ(store->ListName(n), whole.store->ListName(n));
            EXPECT_EQ(store->Marker(n), whole.store->Marker(n));
            EXPECT_EQ(store->GetMacroCommand(n, 1), whole.store->GetMacroCommand(n, 1));
            EXPECT_EQ(store->GetMacroName(n, 48), whole.store->GetMacroName(n, 48));
            EXPECT_EQ(store->MacroHelp(n, 48, 12), whole.store->MacroHelp(n, 48, 12));
        }
        // ...and every byte, reserved areas and leftovers beyond the texts included.
        EXPECT_TRUE(store->bytes() == whole.store->bytes());
        EXPECT_FALSE(store->hasUnsavedEdits());
    }
}

TEST(CmdConfigOnDemandTest, AnEditMadeBeforeAListWasReadStaysWhenItIsRead)
{
    std::string loved = lovedFile();
    loved[listOffset(9)] = 0; // list 9 has no name
    StoreOnDisk disk(loved);
    const std::string& name = disk.name;
    std::unique_ptr<MacroStore>& store = disk.store;
    CmdConfigFile& file = disk.file;
    ASSERT_TRUE(file.read());

    store->nameUnnamedList(9);
    store->SetListName(8, "Renamed");
    EXPECT_EQ(store->GetMacroCommand(8, 1), readWhole(name).store->GetMacroCommand(8, 1));
    EXPECT_EQ(store->ListName(8), "Renamed");
    EXPECT_EQ(store->ListName(9), "[9]");
    EXPECT_TRUE(store->hasUnsavedEdits());

    std::string expected = loved;
    expected.replace(listOffset(8), 8, "\x07Renamed");
    expected.replace(listOffset(9), 4, "\x03[9]");
    EXPECT_TRUE(store->bytes() == expected);
}

TEST(CmdConfigOnDemandTest, ALoadOverAnEarlierOneReplacesTheListsItHoldsAndNoOthers)
{
    const std::string first = lovedFile();
    std::string second = first;
    for (int n = 1; n <= kListCount; ++n)
        second.replace(test::nameField(n, 1), 7, "\x06second");
    second[listOffset(30) + record::kMarker] = '\x3A'; // 12346: lists 31 on are not taken
    const auto edit = [](MacroStore& store) {
        (void)store.GetMacroName(5, 1);
        store.SetMacroName(20, 2, "edited");
        store.SetMacroName(50, 2, "edited");
    };

    auto whole = std::make_unique<MacroStore>();
    readListRecords(*whole, first);
    edit(*whole);
    readListRecords(*whole, second);

    StoreOnDisk disk(first);
    const std::string& name = disk.name;
    std::unique_ptr<MacroStore>& store = disk.store;
    CmdConfigFile& file = disk.file;
    ASSERT_TRUE(file.read());
    edit(*store);
    writeFile(name + ".new", second);
    fs::rename(name + ".new", name);
    EXPECT_FALSE(file.read());

    EXPECT_EQ(store->GetMacroName(20, 1), "second");
    EXPECT_EQ(store->GetMacroName(20, 2), whole->GetMacroName(20, 2));
    EXPECT_EQ(store->GetMacroName(50, 2), "edited");
    EXPECT_TRUE(store->bytes() == whole->bytes());
}

TEST(CmdConfigOnDemandTest, ARebuildOfADamagedFileKeepsWhatTheFileHeldBeyondTheTexts)
{
    std::string damaged = lovedFile().substr(0, listOffset(60) + 5);
    StoreOnDisk disk(damaged);
    const std::string& name = disk.name;
    std::unique_ptr<MacroStore>& store = disk.store;
    CmdConfigFile& file = disk.file;
    const WholeRead whole = readWhole(name);
    whole.store->setDefaults();

    ASSERT_FALSE(file.read());
    store->setDefaults();
    file.write();

    EXPECT_TRUE(readWholeFile(name) == whole.store->bytes());
    EXPECT_TRUE(readWholeFile(name + ".bak") == damaged);
}

TEST(CmdConfigOnDemandTest, AFileReplacedSinceTheLoadIsKeptAndNeverMixedWithTheLoadedLists)
{
    const std::string loved = lovedFile();
    StoreOnDisk disk(loved);
    const std::string& name = disk.name;
    std::unique_ptr<MacroStore>& store = disk.store;
    CmdConfigFile& file = disk.file;
    const WholeRead original = readWhole(name);
    ASSERT_TRUE(file.read());
    EXPECT_EQ(store->GetMacroCommand(1, 1), original.store->GetMacroCommand(1, 1));

    // Another program (or another Velmora) saves its own file in its place.
    std::string other = loved;
    other.replace(listOffset(7) + record::kMacroNames, 4, "\x03new");
    writeFile(name + ".new", other);
    fs::rename(name + ".new", name);

    // Lists needed later still come from the loaded file, held open...
    EXPECT_EQ(store->GetMacroName(7, 1), original.store->GetMacroName(7, 1));
    EXPECT_NE(store->GetMacroName(7, 1), "new");
    EXPECT_TRUE(store->bytes() == loved);
    EXPECT_TRUE(store->takeFailuresToTell().empty());

    // ...and the save keeps the other file whole under a name of its own before it writes the
    // loaded lists; the next save has no other file to keep.
    const std::string kept = file.write();
    EXPECT_TRUE(kept.starts_with(name + ".changed-")) << kept;
    EXPECT_TRUE(readWholeFile(kept) == other);
    EXPECT_TRUE(readWholeFile(name) == loved);
    EXPECT_FALSE(fs::exists(name + ".bak"));
    EXPECT_EQ(file.write(), "");
}

// Rewritten in place (`cp backup/CmdConfig CmdConfig`, an editor, `rsync --inplace`) or cut
// shorter: the file held open is no longer the loaded one, so no list is read from it any more.
TEST(CmdConfigOnDemandTest, AFileWrittenIntoSinceTheLoadGivesNoMoreListsAndIsKept)
{
    const std::string loved = lovedFile();
    std::string restored = loved;
    for (int n = 1; n <= kListCount; ++n)
        restored.replace(test::nameField(n, 1), 9, "\x08restored");
    struct Case
    {
        const char* what;
        std::function<void(const std::string& name)> meanwhile;
        std::string onDisk; // what the other program leaves
    };
    const Case cases[] = {
        {"rewritten in place",
         [&](const std::string& name) {
             std::ofstream(name, std::ios::binary | std::ios::in | std::ios::out) << restored;
         },
         restored},
        {"cut shorter in place, in the middle of list 60",
         [](const std::string& name) { fs::resize_file(name, listOffset(60) + 2000); },
         loved.substr(0, listOffset(60) + 2000)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        StoreOnDisk disk(loved);
        const std::string& name = disk.name;
        std::unique_ptr<MacroStore>& store = disk.store;
        CmdConfigFile& file = disk.file;
        const WholeRead original = readWhole(name);
        ASSERT_TRUE(file.read());
        EXPECT_EQ(store->GetMacroName(3, 1), original.store->GetMacroName(3, 1)); // read before

        c.meanwhile(name);

        // A list read before stays as loaded; one needed now is not taken from the other
        // program's bytes: it keeps its loaded name and marker, its macros empty, and is told.
        EXPECT_EQ(store->GetMacroName(3, 1), original.store->GetMacroName(3, 1));
        EXPECT_EQ(store->GetMacroName(5, 1), "");
        EXPECT_EQ(store->ListName(5), original.store->ListName(5));
        EXPECT_EQ(store->Marker(5), ListRecordMarker);
        const std::vector<MacroStore::ReadFailure> told = store->takeFailuresToTell();
        ASSERT_EQ(told.size(), 1u);
        EXPECT_EQ(told[0].list, 5);
        EXPECT_TRUE(told[0].fileChanged);

        // The save keeps the other program's file whole and writes the loaded lists, the ones
        // that could not be read any more empty: no list of the other file is in it.
        const std::string kept = file.write();
        EXPECT_TRUE(readWholeFile(kept) == c.onDisk);
        const WholeRead saved = readWhole(name);
        EXPECT_TRUE(saved.intact);
        for (int n = 1; n <= kListCount; ++n) {
            SCOPED_TRACE(n);
            EXPECT_EQ(saved.store->ListName(n), original.store->ListName(n));
            EXPECT_EQ(saved.store->GetMacroName(n, 1),
                      n == 3 ? original.store->GetMacroName(3, 1) : "");
        }
        EXPECT_FALSE(fs::exists(name + ".bak"));
    }
}

// A disk error where a list lies: the process's own memory, read where nothing is mapped, is a
// file whose reads fail with EIO.
TEST(CmdConfigOnDemandTest, AListThatADiskErrorKeepsFromBeingReadIsEmptyAndTold)
{
    record::Head head{};
    head.name[0] = 5;
    std::copy_n("Tools", 5, head.name.begin() + 1);
    std::copy_n("\x39\x30\0\0", 4, head.marker.begin());
    auto store = std::make_unique<MacroStore>();
    store->loadOnDemand(std::make_shared<const OpenStateFile>("/proc/self/mem"), {&head, 1});
    EXPECT_FALSE(store->takeReadFailure());

    EXPECT_EQ(store->GetMacroCommand(1, 1), "");
    EXPECT_EQ(store->ListName(1), "Tools");
    EXPECT_EQ(store->Marker(1), ListRecordMarker);
    EXPECT_TRUE(store->takeReadFailure());
    EXPECT_FALSE(store->takeReadFailure()); // told once
    EXPECT_EQ(
        store->bytes().substr(record::kMacroCommands, record::kMarker - record::kMacroCommands),
        std::string(record::kMarker - record::kMacroCommands, '\0'));
}

TEST(CmdConfigOnDemandTest, ALoadReadsTheNamesAndMarkersAndAListOnlyWhenItIsNeeded)
{
    if (!bytesReadSoFar()) GTEST_SKIP() << "the kernel keeps no count of bytes read";
    StoreOnDisk disk(lovedFile());
    std::unique_ptr<MacroStore>& store = disk.store;
    CmdConfigFile& file = disk.file;

    const long long beforeLoad = *bytesReadSoFar();
    ASSERT_TRUE(file.read());
    const long long loadRead = *bytesReadSoFar() - beforeLoad;
    EXPECT_LT(loadRead, static_cast<long long>(record::kSize));

    const long long beforeList = *bytesReadSoFar();
    (void)store->GetMacroName(5, 1);
    (void)store->MacroHelp(5, 48, 12);
    const long long listRead = *bytesReadSoFar() - beforeList;
    EXPECT_GE(listRead, static_cast<long long>(record::kSize - record::kMacroCommands - 4));
    EXPECT_LT(listRead, static_cast<long long>(2 * record::kSize));

    // The names and markers were read with the load. What is counted here is the count's own
    // reading of the kernel's figures, far less than a list.
    const long long beforeShown = *bytesReadSoFar();
    (void)store->ListName(80);
    (void)store->Marker(80);
    EXPECT_LT(*bytesReadSoFar() - beforeShown, 4096);
}

} // namespace
} // namespace velmora::macros
