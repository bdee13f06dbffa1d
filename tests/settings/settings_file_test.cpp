// "CfgTerminal" on its own: what a load gives the window to apply, and the file's rules for a
// first run, a damaged file and a save.
#include "settings/settings_file.h"

#include "platform/runtime_error.h"
#include "tests/support/temporary_folder.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>

namespace velmora::settings {
namespace {

namespace fs = std::filesystem;
using test::readWholeFile;
using test::TemporaryDirectory;

void writeFile(const std::string& bytes)
{
    std::ofstream(kSettingsFileName, std::ios::binary) << bytes;
}

SettingsRecord chosen()
{
    SettingsRecord r;
    r.lastPort = "/dev/ttyUSB0";
    r.baudRateIndex = 5;
    r.logFontSize = 12;
    r.tail = "$0D$0A";
    r.lineOptions.parity = Parity::Even;
    return r;
}

TEST(SettingsFileAloneTest, AFirstRunGetsNothingToApplyAndLeavesTheBlankRecord)
{
    TemporaryDirectory here;
    SettingsFile file;
    EXPECT_EQ(file.Load(), std::nullopt);
    EXPECT_EQ(readWholeFile(kSettingsFileName), encodeSettings(SettingsRecord{}));

    // The same blank record at the next start (a first run killed before its shutdown): still
    // nothing to apply.
    SettingsFile next;
    EXPECT_EQ(next.Load(), std::nullopt);
    EXPECT_FALSE(fs::exists(std::string(kSettingsFileName) + ".bak"));
}

TEST(SettingsFileAloneTest, ASavedRecordLoadsAsItWasAndIsWhatTheNextSaveStartsFrom)
{
    TemporaryDirectory here;
    SettingsFile file;
    file.Load();
    file.Save(chosen());

    SettingsFile next;
    EXPECT_EQ(next.Load(), chosen());
    EXPECT_EQ(next.record(), chosen());
    EXPECT_FALSE(fs::exists(std::string(kSettingsFileName) + ".bak"));
}

TEST(SettingsFileAloneTest, AFileThatFailsToLoadIsKeptAsBakBeforeTheSaveReplacesIt)
{
    TemporaryDirectory here;
    const std::string damaged(100, 'x');
    writeFile(damaged);
    SettingsFile file;
    EXPECT_THROW(file.Load(), ReadBeyondEndOfFile);
    EXPECT_FALSE(fs::exists(std::string(kSettingsFileName) + ".bak")); // nothing written yet

    file.Save(chosen());
    EXPECT_EQ(readWholeFile(std::string(kSettingsFileName) + ".bak"), damaged);
    EXPECT_EQ(readWholeFile(kSettingsFileName), encodeSettings(chosen()));

    // Once replaced, a later save keeps no further copy over the one kept.
    file.Save(SettingsRecord{});
    EXPECT_EQ(readWholeFile(std::string(kSettingsFileName) + ".bak"), damaged);
}

} // namespace
} // namespace velmora::settings
