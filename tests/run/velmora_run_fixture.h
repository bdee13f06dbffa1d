/*
 * Gives each test a temporary folder that every child process runs in. startSimulator puts
 * velmora-sim there on the link named by linkName and waits for it to announce its device. start
 * and run launch velmora-run with the display and language variables cleared and LANG set to
 * English UTF-8. write, read and validXml work on files by name inside the same folder. run keeps
 * its child in last_, so errors reads the standard error of the latest run, while sim_ holds the
 * newest simulator.
 */
#pragma once

#include "tests/support/child_process.h"
#include "tests/support/temporary_folder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

namespace velmora::test {

// A folder to run in, velmora-sim in it on the link "ttySIM" when asked, and velmora-run started
// there with English words, without a display.
class VelmoraRunTest : public ::testing::Test
{
protected:
    void startSimulator(std::vector<std::string> options)
    {
        // The simulator's own path and --link go before the caller's options, so the link is a
        // file inside the test folder.
        options.insert(options.begin(), {VELMORA_SIM_PATH, "--link", link()});
        sim_ =
            std::make_unique<ChildProcess>(options, ChildProcess::Options{.folder = folder.path()});
        // Returning only after "device " appears means no test starts velmora-run against a
        // simulator that has not yet announced itself.
        ASSERT_TRUE(sim_->waitForOutput("device ")) << sim_->errors();
    }
    // The path is built from linkName on each call, so changing linkName before the next
    // startSimulator gives that simulator a link of its own.
    std::string link() const { return (folder.path() / linkName).string(); }

    std::unique_ptr<ChildProcess> start(std::vector<std::string> arguments)
    {
        arguments.insert(arguments.begin(), VELMORA_RUN_PATH);
        // Clearing LANGUAGE, LC_ALL and LC_MESSAGES leaves LANG to decide the language of the
        // messages, which the tests compare word for word in English.
        return std::make_unique<ChildProcess>(
            arguments, ChildProcess::Options{.folder = folder.path(),
                                             .unset = {"DISPLAY", "WAYLAND_DISPLAY", "LANGUAGE",
                                                       "LC_ALL", "LC_MESSAGES"},
                                             .set = {"LANG=en_US.UTF-8"}});
    }
    // Runs it to its end: its exit status.
    int run(std::vector<std::string> arguments)
    {
        last_ = start(std::move(arguments));
        // A run still going after 60 seconds fails this expectation and yields -1, a status no
        // test expects.
        const std::optional<int> status = last_->wait(std::chrono::seconds(60));
        EXPECT_TRUE(status) << "velmora-run did not end";
        return status.value_or(-1);
    }
    // This reads from last_, so run, or the test itself, must have set it first.
    std::string errors() const { return last_->errors(); }
    void write(const std::string& name, const std::string& bytes)
    {
        std::ofstream(folder.path() / name, std::ios::binary) << bytes;
    }
    std::string read(const std::string& name) const { return fileBytes(folder.path() / name); }
    bool validXml(const std::string& name)
    {
        ChildProcess lint({"xmllint", "--noout", name}, {.folder = folder.path()});
        // With --noout, xmllint prints nothing for a file it accepts, so only its exit status is
        // checked.
        return lint.wait() == 0;
    }

    test::TemporaryFolder folder;
    std::string linkName = "ttySIM";
    std::unique_ptr<ChildProcess> sim_;
    std::unique_ptr<ChildProcess> last_;
};

} // namespace velmora::test
