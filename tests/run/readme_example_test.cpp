// The README's CI job, run as written: velmora-sim as the device, a Lua script against it, and a
// JUnit report that a validating XML reader accepts.
#include "tests/support/child_process.h"
#include "tests/support/temporary_folder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace velmora::test {
namespace {

namespace fs = std::filesystem;

// The shell block that follows the marker in the README.
std::string ciExample()
{
    const std::string readme = fileBytes(fs::path(VELMORA_SOURCE_DIR) / "README.md");
    const std::size_t marker = readme.find("<!-- ci-example:");
    if (marker == std::string::npos) return {};
    const std::string opening = "```sh\n";
    const std::size_t start = readme.find(opening, marker);
    const std::size_t end = readme.find("\n```\n", start);
    if (start == std::string::npos || end == std::string::npos) return {};
    return readme.substr(start + opening.size(), end + 1 - start - opening.size());
}

TEST(ReadmeTest, TheCiJobRunsAsWrittenAndLeavesAJunitReportThatValidates)
{
    const std::string job = ciExample();
    ASSERT_NE(job.find("build/velmora-run"), std::string::npos) << job;
    // A fresh clone after the README's two commands: the repository's root with build/ in it.
    TemporaryFolder clone;
    fs::create_directory_symlink(fs::path(VELMORA_RUN_PATH).parent_path(), clone.path() / "build");
    std::ofstream(clone.path() / "job.sh") << job;

    // As a CI runner's shell runs a job: stopping at the first command that fails.
    ChildProcess shell({"bash", "-e", "job.sh"}, {.folder = clone.path()});
    ASSERT_EQ(shell.wait(std::chrono::seconds(60)), 0) << shell.errors() << shell.output();

    const std::string report = fileBytes(clone.path() / "results" / "rig.xml");
    EXPECT_NE(report.find("tests=\"2\" failures=\"0\""), std::string::npos) << report;
    ChildProcess lint({"xmllint", "--noout", "results/rig.xml"}, {.folder = clone.path()});
    EXPECT_EQ(lint.wait(), 0) << lint.errors();
    EXPECT_NE(fileBytes(clone.path() / "results" / "rig.log").find("AT+CFG=1*"), std::string::npos);
}

} // namespace
} // namespace velmora::test
