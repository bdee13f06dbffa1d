#include "platform/state_file.h"

#include "platform/runtime_error.h"
#include "tests/support/temporary_folder.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <sys/stat.h>

namespace velmora {
namespace {

namespace fs = std::filesystem;
using test::readWholeFile;
using test::TemporaryFolder;

TEST(StateFile, ReplacesTheWholeFileAndLeavesNoTemporaryBehind)
{
    TemporaryFolder folder;
    const std::string name = (folder.path() / "CfgTerminal").string();
    writeStateFile(name, std::string(788, 'x'));
    writeStateFile(name, std::string("\0ab", 3));

    EXPECT_EQ(readStateFile(name), std::string("\0ab", 3));
    EXPECT_EQ(std::distance(fs::directory_iterator(folder.path()), fs::directory_iterator()), 1);
}

TEST(StateFile, AFailedWriteKeepsTheOldFileWhole)
{
    TemporaryFolder folder;
    const std::string name = (folder.path() / "OldCmd").string();
    writeStateFile(name, "old content");
    // A folder where the temporary file must go makes the write fail before the old file is
    // touched (as root, permissions would not).
    fs::create_directory(name + ".tmp");

    EXPECT_THROW(writeStateFile(name, "new"), FileAccessDenied);
    EXPECT_EQ(readWholeFile(name), "old content");
}

TEST(StateFile, AFileLongerThanItsStatedSizeIsReadToItsEnd)
{
    // A file can hold more than its size said when it was opened (it grew meanwhile). The
    // kernel's status files state a size of 0 and are the ready example.
    const std::string status = readStateFile("/proc/self/status");
    EXPECT_EQ(status.rfind("Name:", 0), 0u);
    EXPECT_NE(status.find("VmRSS:"), std::string::npos);
}

TEST(StateFile, ReadingTellsWhyItFailed)
{
    TemporaryFolder folder;
    EXPECT_THROW(readStateFile((folder.path() / "missing").string()), FileNotFound);
    EXPECT_THROW(readStateFile(folder.path().string()), FileAccessDenied);
}

// A state file's name taken by something that is not a file: reading must neither wait for a
// pipe's writer nor read a device that never ends, and the backup leaves it alone.
TEST(StateFile, APipeOrADeviceByTheNameIsRefusedAtOnce)
{
    TemporaryFolder folder;
    const std::string pipe = (folder.path() / "CfgTerminal").string();
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
    const std::string device = (folder.path() / "OldCmd").string();
    fs::create_symlink("/dev/zero", device);

    for (const std::string& name : {pipe, device}) {
        EXPECT_THROW(readStateFile(name), FileAccessDenied) << name;
        EXPECT_THROW(keepAsBackup(name), FileAccessDenied) << name;
        EXPECT_FALSE(fs::exists(fs::symlink_status(name + ".bak"))) << name;
    }
    EXPECT_TRUE(fs::is_fifo(pipe));
    EXPECT_EQ(fs::read_symlink(device), "/dev/zero");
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

    EXPECT_EQ(readWholeFile(name + ".bak"), "second damaged");
    EXPECT_EQ(readWholeFile(name), "second damaged");
}

} // namespace
} // namespace velmora
