// The folder a start from the desktop menu uses, and entering it.
#include "platform/data_folder.h"

#include "tests/support/temporary_folder.h"

#include <fstream>
#include <gtest/gtest.h>
#include <sys/stat.h>

namespace velmora {
namespace {

namespace fs = std::filesystem;
using test::TemporaryDirectory;

// menuDataFolder takes the XDG_DATA_HOME value and the home folder. An absolute XDG value gives
// its velmora subfolder. Otherwise the result is .local/share/velmora under an absolute home, or
// an empty path when home is empty or relative.
TEST(DataFolderTest, IsVelmoraUnderTheUsersDataDirectory)
{
    struct Case
    {
        const char* xdgDataHome;
        fs::path home;
        fs::path folder;
    };
    const Case cases[] = {
        {nullptr, "/home/ann", "/home/ann/.local/share/velmora"},
        {"/data/ann", "/home/ann", "/data/ann/velmora"},
        {"/data/ann/", "/home/ann", "/data/ann/velmora"},
        // Unset, empty or relative values are ignored.
        {"", "/home/ann", "/home/ann/.local/share/velmora"},
        {"data", "/home/ann", "/home/ann/.local/share/velmora"},
        {"/data/ann", "", "/data/ann/velmora"},
        // Without a home folder there is no such folder.
        {nullptr, "", ""},
        {nullptr, "home/ann", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.xdgDataHome ? c.xdgDataHome : "(unset)") + " " +
                     c.home.string());
        // Both sides are normalised, so the trailing slash of "/data/ann/" makes no difference.
        EXPECT_EQ(menuDataFolder(c.xdgDataHome, c.home).lexically_normal(),
                  c.folder.lexically_normal());
    }
}

TEST(DataFolderTest, EnteringCreatesTheMissingFoldersForTheUserAlone)
{
    TemporaryDirectory current; // brings the test's directory back afterwards
    const fs::path folder = current.path() / "share" / "deeper" / "velmora";

    EXPECT_EQ(enterFolder(folder), "");

    EXPECT_TRUE(fs::equivalent(fs::current_path(), folder));
    // The check covers the outermost new folder, share, and the last one, velmora: each must have
    // all owner bits and no group or other bits.
    for (const fs::path& made : {folder.parent_path().parent_path(), folder}) {
        struct stat info = {};
        ASSERT_EQ(::stat(made.c_str(), &info), 0);
        EXPECT_EQ(info.st_mode & 0777 & ~0700u, 0u) << made;
        EXPECT_EQ(info.st_mode & 0700, 0700u) << made;
    }
}

TEST(DataFolderTest, EnteringAnExistingFolderLeavesItsFilesAlone)
{
    TemporaryDirectory current;
    const fs::path folder = current.path() / "velmora";
    fs::create_directory(folder);
    // These permissions are wider than the ones enterFolder gives new folders, so the check at the
    // end shows that an existing folder's mode is left as it was.
    fs::permissions(folder, fs::perms::all);
    std::ofstream(folder / "CfgTerminal") << "settings";

    EXPECT_EQ(enterFolder(folder), "");

    EXPECT_TRUE(fs::equivalent(fs::current_path(), folder));
    EXPECT_EQ(test::readWholeFile("CfgTerminal"), "settings");
    EXPECT_EQ(fs::status(folder).permissions(), fs::perms::all);
}

TEST(DataFolderTest, AFolderThatCannotBeMadeSaysWhyAndStaysPut)
{
    TemporaryDirectory current;
    std::ofstream(current.path() / "file") << "a file, not a folder";
    const fs::path before = fs::current_path();

    // Failures return the system's error text, both for a path that runs through a regular file
    // and for the file itself. The empty path, which menuDataFolder gives when there is no home
    // folder, returns a message that the home folder is unknown.
    EXPECT_EQ(enterFolder(current.path() / "file" / "velmora"), "Not a directory");
    EXPECT_EQ(enterFolder(current.path() / "file"), "Not a directory");
    EXPECT_EQ(enterFolder(""), "домашняя папка неизвестна");

    // None of the failed calls changes the current directory.
    EXPECT_EQ(fs::current_path(), before);
}

} // namespace
} // namespace velmora
