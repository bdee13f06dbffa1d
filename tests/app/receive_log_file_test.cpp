// The received lines in the log file as the whole program writes it: the housekeeping tick
// hands them to the file, the shutdown closes it.
#include "tests/support/connected.h"
#include "tests/support/temporary_folder.h"

#include "forms/user_input.h"
#include "log/log_file.h"
#include "text/windows1251.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

namespace velmora::rx {
namespace {

using namespace std::chrono_literals;
using test::Connected;
using Lines = std::vector<std::string>;
using text::literals::operator""_cp1251;
using log::LogFileNameFor;

TEST(ReceiveTest, TheFilterKeepsMatchingLinesOutOfTheWindowAndTheFile)
{
    Connected c(0);
    auto& w = c.p.window();
    auto& subsystems = c.p.main();
    w.FiltrLog.user().type("ERR");
    w.StartLog.user().click();
    for (const char* answer : {"ERROR 5", "error 5", "OK ERR"}) {
        c.device.arrive(answer);
        c.p.clock().advance(2ms);
    }
    EXPECT_EQ(c.log(), (Lines{"ERROR 5", "OK ERR"}));
    EXPECT_EQ(w.LRead.caption(), "Read: 3");
    ASSERT_TRUE(c.p.application().close());
    EXPECT_EQ(test::readWholeFile(subsystems.logRecording.LogFileName()), "ERROR 5\r\nOK ERR\r\n");
}

// A device that speaks UTF-8 is shown in UTF-8, one that speaks Windows-1251 as always; the
// window keeps each line's bytes with how to read them, and the log file the bytes as they came.
TEST(ReceiveTest, AUtf8LineIsShownAsUtf8AndAWindows1251OneAsBefore)
{
    using forms::LineEncoding;
    struct Case
    {
        const char* what;
        std::string bytes;
        bool hex;
        std::string line;
        LineEncoding encoding;
    };
    const std::string utf8 = "Привет";
    const std::string cp1251 = "Привет"_cp1251;
    const Case cases[] = {
        {"UTF-8", utf8 + "\r\n", false, utf8 + "\r", LineEncoding::Utf8},
        {"Windows-1251", cp1251 + "\r\n", false, cp1251 + "\r", LineEncoding::Windows1251},
        {"ASCII", "OK\r\n", false, "OK\r", LineEncoding::Windows1251},
        {"UTF-8 with controls", "\x1B[1m" + utf8 + "\t1" + std::string(1, '\0'), false,
         "\x1B[1m" + utf8 + "\t1<NULL>", LineEncoding::Utf8},
        {"UTF-8 in HEX", "\xC3\xA9", true, "C3 A9", LineEncoding::Windows1251},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        Connected c(0);
        auto& w = c.p.window();
        if (k.hex) w.RBHEX.user().click();
        w.StartLog.user().click();
        c.device.arrive(k.bytes);
        c.p.clock().advance(2ms);
        ASSERT_EQ(c.log(), Lines{k.line});
        EXPECT_EQ(w.MainWindow.encodingOf(0), k.encoding);
        const std::string file = c.p.main().logRecording.LogFileName();
        ASSERT_TRUE(c.p.application().close());
        EXPECT_EQ(test::readWholeFile(file), k.line + "\r\n");
    }
}

TEST(ReceiveTest, RecordingStartsPausesAndResumesOneFile)
{
    Connected c(0);
    auto& w = c.p.window();
    auto& subsystems = c.p.main();
    c.p.clock().set(2021, 3, 3, 9, 5, 7);

    w.StartLog.user().click();
    EXPECT_EQ(w.StartLog.caption(), "Pause Log");
    EXPECT_EQ(subsystems.logRecording.LogFileName(), "LOG_2021 3 3 9 5 7.txt");
    EXPECT_EQ(w.STLog.caption(), "Лог записывается в файл LOG_2021 3 3 9 5 7.txt"_cp1251);
    c.device.arrive("first");
    c.p.clock().advance(2ms);

    w.StartLog.user().click();
    EXPECT_EQ(w.StartLog.caption(), "Go Log");
    EXPECT_EQ(w.STLog.caption(),
              "Запись в файл лога приостановлена (LOG_2021 3 3 9 5 7.txt)"_cp1251);
    c.device.arrive("missed");
    c.p.clock().advance(2ms);

    c.p.clock().set(2021, 3, 3, 11, 5, 7); // hours later, the same file
    w.StartLog.user().click();
    EXPECT_EQ(w.StartLog.caption(), "Pause Log");
    c.device.arrive("x\r\ny\r\n");
    c.p.clock().advance(2ms);

    // Flushed by the housekeeping tick: a killed program would not lose these lines.
    c.p.clock().advance(10ms);
    EXPECT_EQ(test::readWholeFile("LOG_2021 3 3 9 5 7.txt"), "first\r\nx\r\ny\r\r\n");
    // One log file, beside the state files that start-up created.
    const auto logFiles = std::count_if(
        std::filesystem::directory_iterator(c.p.directory()), {},
        [](const auto& entry) { return entry.path().filename().string().starts_with("LOG_"); });
    EXPECT_EQ(logFiles, 1);
}

TEST(ReceiveTest, AFullDiskPausesRecordingAndIsToldOnce)
{
    Connected c(0);
    auto& w = c.p.window();
    auto& subsystems = c.p.main();
    std::filesystem::create_symlink("/dev/full", LogFileNameFor(c.p.clock().now()));
    w.StartLog.user().click();

    for (int i = 0; i < 5; ++i) {
        c.device.arrive("line");
        c.p.clock().advance(20ms); // the housekeeping tick flushes into the full disk
    }

    EXPECT_EQ(c.p.dialogs().messages, Lines{"Disk full"});
    EXPECT_EQ(w.StartLog.caption(), "Go Log");
    EXPECT_FALSE(subsystems.logRecording.LogFileActive());
    EXPECT_EQ(c.log().size(), 5u); // the log itself goes on
}

} // namespace
} // namespace velmora::rx
