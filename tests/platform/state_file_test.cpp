#include "platform/state_file.h"

#include "platform/linux/file_copy.h"
#include "platform/linux/temporary_file.h"
#include "platform/runtime_error.h"
#include "tests/support/file_size_limit.h"
#include "tests/support/temporary_folder.h"

#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <functional>
#include <gtest/gtest.h>
#include <optional>
#include <string>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace velmora {
namespace {

namespace fs = std::filesystem;
using test::kTebibyte;
using test::lengthenSparsely;
using test::readWholeFile;
using test::TemporaryFolder;

// Comfortably more than any state file the tests read back.
constexpr std::size_t kReadAll = 1 << 20;

std::size_t entriesIn(const fs::path& folder)
{
    return static_cast<std::size_t>(
        std::distance(fs::directory_iterator(folder), fs::directory_iterator()));
}

mode_t permissionsOf(const fs::path& path)
{
    struct stat status
    {
    };
    EXPECT_EQ(::stat(path.c_str(), &status), 0) << path;
    return status.st_mode & 07777;
}

TEST(StateFile, ReplacesTheWholeFileAndLeavesNoTemporaryBehind)
{
    TemporaryFolder folder;
    const std::string name = (folder.path() / "CfgTerminal").string();
    writeStateFile(name, std::string(788, 'x'));
    writeStateFile(name, std::string("\0ab", 3));

    EXPECT_EQ(readWholeFile(name), std::string("\0ab", 3));
    EXPECT_EQ(entriesIn(folder.path()), 1u);
}

TEST(StateFile, AFailedWriteKeepsTheOldFileWhole)
{
    TemporaryFolder folder;
    const std::string name = (folder.path() / "OldCmd").string();
    writeStateFile(name, "old content");
    {
        // As on a full disk (as root, permissions would not make the write fail).
        test::FileSizeLimit limit(100);
        EXPECT_THROW(writeStateFile(name, std::string(12800, 'n')), DiskFull);
    }
    EXPECT_EQ(readWholeFile(name), "old content");
    EXPECT_EQ(entriesIn(folder.path()), 1u); // the temporary file went with the failure
}

TEST(StateFile, AFileLongerThanItsStatedSizeIsReadToItsEnd)
{
    // A file can hold more than its size said when it was opened (it grew meanwhile). The
    // kernel's status files state a size of 0 and are the ready example.
    const StateFileHead status = readStateFile("/proc/self/status", kReadAll);
    EXPECT_EQ(status.bytes.rfind("Name:", 0), 0u);
    EXPECT_NE(status.bytes.find("VmRSS:"), std::string::npos);
    EXPECT_EQ(status.size, status.bytes.size());
}

// However long a file is, no more than the bound is read, and its whole size is told.
TEST(StateFile, ReadingStopsAtItsBoundAndTellsTheWholeSize)
{
    TemporaryFolder folder;
    const fs::path name = folder.path() / "CmdConfig";
    std::ofstream(name, std::ios::binary) << "0123456789";
    struct Case
    {
        std::uintmax_t size;
        std::size_t bound;
        std::string bytes;
    };
    const Case cases[] = {
        {10, 788, "0123456789"},
        {10, 10, "0123456789"},
        {10, 4, "0123"},
        {kTebibyte, 12, std::string("0123456789\0\0", 12)}, // a sparse file made by truncate
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.size);
        if (c.size > 10) lengthenSparsely(name, c.size);
        const StateFileHead head = readStateFile(name.string(), c.bound);
        EXPECT_EQ(head.bytes, c.bytes);
        EXPECT_EQ(head.size, c.size);
    }
    // A file that states less than it holds is still told apart from one that ends at the bound.
    const StateFileHead status = readStateFile("/proc/self/status", 5);
    EXPECT_EQ(status.bytes, "Name:");
    EXPECT_GT(status.size, 5u);
}

TEST(StateFile, ReadingTellsWhyItFailed)
{
    TemporaryFolder folder;
    EXPECT_THROW(readStateFile((folder.path() / "missing").string(), kReadAll), FileNotFound);
    EXPECT_THROW(readStateFile(folder.path().string(), kReadAll), FileAccessDenied);
}

// A state file's name taken by something that is not a file: reading must neither wait for a
// pipe's writer nor read a device that never ends, and neither the backup nor a save replaces
// it or writes into it.
TEST(StateFile, APipeOrADeviceByTheNameIsRefusedAtOnce)
{
    TemporaryFolder folder;
    const std::string pipe = (folder.path() / "CfgTerminal").string();
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
    const std::string device = (folder.path() / "OldCmd").string();
    fs::create_symlink("/dev/zero", device);

    for (const std::string& name : {pipe, device}) {
        EXPECT_THROW(readStateFile(name, kReadAll), FileAccessDenied) << name;
        EXPECT_THROW(keepAsBackup(name), FileAccessDenied) << name;
        EXPECT_FALSE(fs::exists(fs::symlink_status(name + ".bak"))) << name;
        EXPECT_THROW(writeStateFile(name, "new"), FileAccessDenied) << name;
    }
    EXPECT_TRUE(fs::is_fifo(pipe));
    EXPECT_EQ(fs::read_symlink(device), "/dev/zero");
    EXPECT_EQ(entriesIn(folder.path()), 2u);
}

// A file held open reads as it was opened: a save that puts a new file in its place changes
// nothing of what it reads, and it reads short only where the file ends.
TEST(StateFile, AFileHeldOpenReadsTheFileItOpened)
{
    TemporaryFolder folder;
    const std::string name = (folder.path() / "CmdConfig").string();
    writeStateFile(name, "the first file");
    const OpenStateFile opened(name);
    writeStateFile(name, "another file, longer");

    EXPECT_EQ(opened.size(), 14u);
    std::string part(5, '\0');
    EXPECT_EQ(opened.readAt(4, part.data(), part.size()), 5u);
    EXPECT_EQ(part, "first");
    EXPECT_EQ(opened.readAt(10, part.data(), part.size()), 4u);
    EXPECT_EQ(part.substr(0, 4), "file");
    EXPECT_EQ(opened.readAt(100, part.data(), part.size()), 0u);
}

// A part that cannot be read is the runtime's error, never a short read taken for the file's end.
// The process's own memory, read where nothing is mapped, is such a file: the kernel answers EIO.
TEST(StateFile, AFileHeldOpenTellsADiskError)
{
    const OpenStateFile memory("/proc/self/mem");
    char byte = 0;
    try {
        memory.readAt(0, &byte, 1);
        ADD_FAILURE() << "read the page at address 0";
    } catch (const IoError& error) {
        EXPECT_EQ(error.code(), EIO);
    }
}

TEST(StateFile, HoldingAFileOpenIsRefusedAsReadingItIs)
{
    TemporaryFolder folder;
    EXPECT_THROW(OpenStateFile((folder.path() / "missing").string()), FileNotFound);
    EXPECT_THROW(OpenStateFile(folder.path().string()), FileAccessDenied);
    const std::string pipe = (folder.path() / "CmdConfig").string();
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
    EXPECT_THROW(OpenStateFile{pipe}, FileAccessDenied); // at once, waiting for no writer
    const std::string device = (folder.path() / "OldCmd").string();
    fs::create_symlink("/dev/zero", device);
    EXPECT_THROW(OpenStateFile{device}, FileAccessDenied);
}

// Earlier versions wrote through "<name>.tmp": a link or a pipe by that name (left by someone
// else, or planted) is neither followed nor opened, and stays as it was.
TEST(StateFile, WhatHasTheOldTemporaryNameIsLeftAlone)
{
    TemporaryFolder folder;
    const fs::path victim = folder.path() / "victim";
    std::ofstream(victim) << "not the program's";
    const std::string linked = (folder.path() / "CfgTerminal").string();
    fs::create_symlink(victim, linked + ".tmp");
    const std::string piped = (folder.path() / "OldCmd").string();
    ASSERT_EQ(::mkfifo((piped + ".tmp").c_str(), 0600), 0);
    // Someone reads the pipe, so a save that opened it for writing would not even wait: it
    // would pour the state into the pipe instead.
    const int reader = ::open((piped + ".tmp").c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    ASSERT_GE(reader, 0);

    writeStateFile(linked, "settings");
    writeStateFile(piped, "history");

    ASSERT_TRUE(fs::is_regular_file(fs::symlink_status(piped))); // not the pipe, renamed
    EXPECT_EQ(readWholeFile(linked), "settings");
    EXPECT_EQ(readWholeFile(piped), "history");
    EXPECT_EQ(readWholeFile(victim), "not the program's");
    EXPECT_EQ(fs::read_symlink(linked + ".tmp"), victim);
    EXPECT_TRUE(fs::is_fifo(piped + ".tmp"));
    char byte = 0;
    EXPECT_EQ(::read(reader, &byte, 1), 0); // nothing came through it, and no writer is left
    ::close(reader);
    EXPECT_EQ(entriesIn(folder.path()), 5u);
}

TEST(StateFile, TheNewFileKeepsTheOldOnesPermissions)
{
    TemporaryFolder folder;
    struct Case
    {
        const char* name;
        mode_t before; // 0: no file yet
        mode_t umask;
        mode_t after;
    };
    const Case cases[] = {
        {"CfgTerminal", 0444, 022, 0444}, // read-only stays read-only
        {"OldCmd", 0600, 022, 0600},
        {"CmdConfig", 0, 027, 0640}, // a new file: the ordinary permissions less the umask
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string name = (folder.path() / c.name).string();
        if (c.before != 0) {
            std::ofstream(name) << "old";
            fs::permissions(name, static_cast<fs::perms>(c.before));
        }
        const mode_t previousMask = ::umask(c.umask);
        writeStateFile(name, "new");
        ::umask(previousMask);
        EXPECT_EQ(permissionsOf(name), c.after);
        EXPECT_EQ(readWholeFile(name), "new");
    }
}

// A state file kept elsewhere through a symbolic link: the save replaces the file the link
// names (in that file's folder) and the link stays as the user made it.
TEST(StateFile, ASaveThroughALinkReplacesWhatItNamesAndTheLinkStays)
{
    struct Case
    {
        const char* what;
        std::string link;   // the link's text
        std::string target; // where the file lies, from the folder's root
        bool existed;
    };
    const Case cases[] = {
        {"an absolute link", "", "kept/settings", true},
        {"a relative link", "../kept/settings", "kept/settings", true},
        {"a chain of links", "chain", "kept/settings", true},
        {"a dangling link", "../kept/new-settings", "kept/new-settings", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TemporaryFolder folder;
        fs::create_directories(folder.path() / "work");
        fs::create_directories(folder.path() / "kept");
        const fs::path target = folder.path() / c.target;
        if (c.existed) std::ofstream(target) << "old";
        const fs::path name = folder.path() / "work" / "CfgTerminal";
        const std::string text = c.link.empty() ? target.string() : c.link;
        fs::create_symlink(text, name);
        if (c.link == "chain")
            fs::create_symlink("../kept/settings", folder.path() / "work" / "chain");

        writeStateFile(name.string(), "new");

        EXPECT_TRUE(fs::is_symlink(name));
        EXPECT_EQ(fs::read_symlink(name), text);
        EXPECT_EQ(readWholeFile(target), "new");
        EXPECT_EQ(entriesIn(folder.path() / "kept"), 1u);
        EXPECT_EQ(entriesIn(folder.path() / "work"), c.link == "chain" ? 2u : 1u);
    }
}

TEST(StateFile, BackupCopiesTheFileAndReplacesAnOlderCopy)
{
    TemporaryFolder folder;
    const std::string name = (folder.path() / "CmdConfig").string();
    keepAsBackup(name); // nothing to keep yet
    EXPECT_FALSE(fs::exists(name + ".bak"));

    writeStateFile(name, "first damaged");
    keepAsBackup(name);
    writeStateFile(name, "second damaged");
    keepAsBackup(name);
    keepAsBackup(name); // kept twice before a save: still one backup of it

    EXPECT_EQ(readWholeFile(name + ".bak"), "second damaged");
    writeStateFile(name, "rebuilt");
    EXPECT_EQ(readWholeFile(name + ".bak"), "second damaged");
    EXPECT_EQ(readWholeFile(name), "rebuilt");
    EXPECT_EQ(entriesIn(folder.path()), 2u);
}

// A damaged file may be huge (a truncate, a disk error): the backup is the same file under a
// second name, made without reading it, and the save that follows leaves it in place.
TEST(StateFile, BackupOfAHugeFileIsTheSameFileUnderASecondName)
{
    TemporaryFolder folder;
    const fs::path name = folder.path() / "OldCmd";
    lengthenSparsely(name, kTebibyte);
    keepAsBackup(name.string());
    EXPECT_TRUE(fs::equivalent(name, name.string() + ".bak"));

    writeStateFile(name.string(), "history");
    EXPECT_EQ(fs::file_size(name.string() + ".bak"), kTebibyte);
    EXPECT_EQ(readWholeFile(name), "history");
}

TEST(StateFile, BackupThroughALinkKeepsTheFileItNames)
{
    TemporaryFolder folder;
    const fs::path target = folder.path() / "settings";
    std::ofstream(target) << "damaged";
    const fs::path name = folder.path() / "CfgTerminal";
    fs::create_symlink("settings", name);

    keepAsBackup(name.string());
    writeStateFile(name.string(), "new");

    EXPECT_EQ(readWholeFile(name.string() + ".bak"), "damaged");
    EXPECT_FALSE(fs::is_symlink(name.string() + ".bak"));
    EXPECT_TRUE(fs::is_symlink(name));
    EXPECT_EQ(readWholeFile(target), "new");
}

// Where no second name can be made (another file system, one without hard links), the backup
// is copied through a buffer of a fixed size, holes kept as holes where the file system tells
// them.
TEST(StateFile, ACopyTakesEveryByteAndKeepsHoles)
{
    TemporaryFolder folder;
    const fs::path source = folder.path() / "source";
    constexpr off_t kSize = (8 << 20) + 3;
    {
        lengthenSparsely(source, kSize);
        const int fd = ::open(source.c_str(), O_WRONLY | O_CLOEXEC);
        ASSERT_GE(fd, 0);
        ASSERT_EQ(::pwrite(fd, "start", 5, 0), 5);
        ASSERT_EQ(::pwrite(fd, "middle", 6, 3 << 20), 6);
        ASSERT_EQ(::pwrite(fd, "end", 3, kSize - 3), 3);
        ::close(fd);
    }
    const fs::path copy = folder.path() / "copy";
    const int from = ::open(source.c_str(), O_RDONLY | O_CLOEXEC);
    const int to = ::open(copy.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    ASSERT_GE(from, 0);
    ASSERT_GE(to, 0);
    EXPECT_EQ(copyFileContent(from, to), 0);
    const bool holesTold = ::lseek(from, 0, SEEK_HOLE) < kSize;
    ::close(from);
    ::close(to);

    EXPECT_TRUE(readWholeFile(copy) == readWholeFile(source));
    if (holesTold) {
        struct stat copied
        {
        };
        ASSERT_EQ(::stat(copy.c_str(), &copied), 0);
        EXPECT_LT(copied.st_blocks * 512, kSize / 2);
    }
}

// A save that was killed leaves its temporary file; the next start removes it, but only the
// program's own, and never one that a save in progress (another Velmora in the same folder)
// holds.
// What another program may do to a state file between the program's load and its save, and
// whether the save then keeps that program's file before writing its own.
TEST(StateFile, ASaveKeepsAFileAnotherProgramChangedAndOnlySuch)
{
    struct Case
    {
        const char* what;
        std::function<void(const std::string& name)> meanwhile;
        bool kept;
    };
    const auto writeInPlace = [](const std::string& name, const std::string& bytes) {
        std::ofstream(name, std::ios::binary | std::ios::in | std::ios::out) << bytes;
    };
    const Case cases[] = {
        {"nothing", [](const std::string&) {}, false},
        {"read by another program", [](const std::string& name) { (void)readWholeFile(name); },
         false},
        {"deleted", [](const std::string& name) { fs::remove(name); }, false},
        {"replaced by a rename, as a save does",
         [](const std::string& name) { writeStateFile(name, "other's"); }, true},
        {"rewritten in place with as many bytes",
         [&](const std::string& name) { writeInPlace(name, "OTHER"); }, true},
        {"cut shorter in place", [](const std::string& name) { fs::resize_file(name, 2); }, true},
        {"rewritten in place, its modification time put back",
         [&](const std::string& name) {
             struct stat before
             {
             };
             ::stat(name.c_str(), &before);
             writeInPlace(name, "OTHER");
             const struct timespec times[2] = {before.st_atim, before.st_mtim};
             ::utimensat(AT_FDCWD, name.c_str(), times, 0);
         },
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TemporaryFolder folder;
        const std::string name = (folder.path() / "OldCmd").string();
        KnownStateFile file(name);
        file.write("mine1");
        c.meanwhile(name);
        const std::string other = fs::exists(name) ? readWholeFile(name) : std::string();

        const std::string kept = file.keepIfChanged();
        file.write("mine2");

        EXPECT_EQ(!kept.empty(), c.kept);
        EXPECT_EQ(readWholeFile(name), "mine2");
        if (c.kept) {
            EXPECT_TRUE(kept.starts_with(name + ".changed-")) << kept;
            EXPECT_EQ(readWholeFile(kept), other);
        }
        // The program's own saves are no other program's: the next save keeps nothing.
        EXPECT_EQ(file.keepIfChanged(), "");
        EXPECT_EQ(entriesIn(folder.path()), c.kept ? 2u : 1u);
    }
}

TEST(StateFile, AFileMadeWhereThereWasNoneIsKeptAndEachKeptFileHasANameOfItsOwn)
{
    TemporaryFolder folder;
    const std::string name = (folder.path() / "CfgTerminal").string();
    KnownStateFile file(name);
    file.lookedAt(); // none there
    EXPECT_EQ(file.keepIfChanged(), "");

    std::vector<std::string> keptNames;
    for (const char* other : {"first other", "second other"}) {
        writeStateFile(name, other);
        // Both are given the same modification time: the second kept name must differ.
        const struct timespec times[2] = {{1'700'000'000, 0}, {1'700'000'000, 0}};
        ASSERT_EQ(::utimensat(AT_FDCWD, name.c_str(), times, 0), 0);
        keptNames.push_back(file.keepIfChanged());
        file.write("mine");
    }
    ASSERT_EQ(keptNames.size(), 2u);
    EXPECT_EQ(keptNames[1], keptNames[0] + "-2");
    EXPECT_EQ(readWholeFile(keptNames[0]), "first other");
    EXPECT_EQ(readWholeFile(keptNames[1]), "second other");
}

TEST(StateFile, AFileHeldOpenKnowsWhenAnotherProgramWritesIntoIt)
{
    TemporaryFolder folder;
    const std::string name = (folder.path() / "CmdConfig").string();
    writeStateFile(name, "loaded lists");
    const OpenStateFile held(name);
    EXPECT_TRUE(held.unchangedSinceOpened());

    // A save puts a new file in its place: the one held stays as it was.
    writeStateFile(name, "a new file");
    EXPECT_TRUE(held.unchangedSinceOpened());

    const OpenStateFile second(name);
    std::ofstream(name, std::ios::binary | std::ios::in | std::ios::out) << "A";
    EXPECT_FALSE(second.unchangedSinceOpened());
}

TEST(StateFile, StaleTemporaryFilesGoAndOthersStay)
{
    TemporaryFolder folder;
    const fs::path work = folder.path();
    const std::string name = (work / "CfgTerminal").string();
    std::ofstream(name) << "settings";
    const std::vector<std::string> stale = {
        ".CfgTerminal.velmora-save.AbCdEf012345", ".CfgTerminal.bak.velmora-save.ZZZZZZZZZZZZ",
        "CfgTerminal.tmp", // earlier versions' fixed name
    };
    const std::vector<std::string> others = {
        "CfgTerminal.velmora-save.AbCdEf012345",  // not hidden: not one of ours
        ".CfgTerminal.velmora-save.AbCdEf01234",  // one letter short
        ".CfgTerminal.velmora-save.AbCdEf01234-", // a letter we never use
        ".OldCmd.velmora-save.AbCdEf012345",      // another file's, left to its own clean-up
        "CfgTerminal.bak",
    };
    for (const std::string& file : stale)
        std::ofstream(work / file) << "left over";
    for (const std::string& file : others)
        std::ofstream(work / file) << "someone's";
    // Links by our names are no files of ours: neither they nor what they name are removed.
    fs::create_symlink("CfgTerminal", work / "CfgTerminal.bak.tmp");
    fs::create_symlink("CfgTerminal", work / ".CfgTerminal.velmora-save.LinkLinkLink");
    std::optional<TemporaryFile> inProgress;
    inProgress.emplace(name, 0600);
    const fs::path held = inProgress->path();

    removeStaleTemporaryFiles(name);

    for (const std::string& file : stale)
        EXPECT_FALSE(fs::exists(work / file)) << file;
    for (const std::string& file : others)
        EXPECT_EQ(readWholeFile(work / file), "someone's") << file;
    EXPECT_TRUE(fs::is_symlink(work / "CfgTerminal.bak.tmp"));
    EXPECT_TRUE(fs::is_symlink(work / ".CfgTerminal.velmora-save.LinkLinkLink"));
    EXPECT_TRUE(fs::exists(held));
    EXPECT_EQ(readWholeFile(name), "settings");

    inProgress.reset(); // the save gave up: its file is gone with it
    EXPECT_FALSE(fs::exists(held));
}

TEST(StateFile, StaleTemporaryFilesOfALinkedFileGoFromItsFolder)
{
    TemporaryFolder folder;
    fs::create_directories(folder.path() / "kept");
    std::ofstream(folder.path() / "kept" / "macros") << "lists";
    std::ofstream(folder.path() / "kept" / ".macros.velmora-save.000000000000") << "left over";
    const fs::path name = folder.path() / "CmdConfig";
    fs::create_symlink("kept/macros", name);

    removeStaleTemporaryFiles(name.string());

    EXPECT_EQ(entriesIn(folder.path() / "kept"), 1u);
}

} // namespace
} // namespace velmora
