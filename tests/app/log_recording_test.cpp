// The log file when the disk fills up part-way through a write, and after room is made again,
// as the main window's housekeeping tick hands the recorded lines to it.
#include "tests/support/connected.h"
#include "tests/support/temporary_folder.h"

#include "forms/user_input.h"

#include <csignal>
#include <gtest/gtest.h>
#include <sys/resource.h>

namespace velmora::log {
namespace {

using namespace std::chrono_literals;
using test::Connected;
using Lines = std::vector<std::string>;

// A disk that fills up, made of this process's file-size limit: a real file that may not grow
// past a size. A write that crosses the limit is cut where it crosses and then fails ("File
// too large", which the program tells as a full disk), as a write to a disk that fills up
// meanwhile does; lifting the limit is making room again. The signal the limit would also
// raise is ignored meanwhile, so the write only fails.
class FillingDisk
{
public:
    explicit FillingDisk(rlim_t fileSizeLimit)
    {
        getrlimit(RLIMIT_FSIZE, &saved_);
        previousHandler_ = std::signal(SIGXFSZ, SIG_IGN);
        rlimit limit = saved_;
        limit.rlim_cur = fileSizeLimit;
        setrlimit(RLIMIT_FSIZE, &limit);
    }
    ~FillingDisk()
    {
        setrlimit(RLIMIT_FSIZE, &saved_);
        std::signal(SIGXFSZ, previousHandler_);
    }
    FillingDisk(const FillingDisk&) = delete;
    FillingDisk& operator=(const FillingDisk&) = delete;

private:
    rlimit saved_{};
    void (*previousHandler_)(int) = nullptr;
};

TEST(LogRecordingTest, RecordingResumedAfterAFullDiskStartsOnAFreshLine)
{
    struct Case
    {
        const char* what;
        rlim_t roomLeft; // bytes the file may still grow by when the disk fills
        std::string file;
    };
    const Case cases[] = {
        {"the disk fills inside a line: it stays cut, on a line of its own", 4,
         "first line\r\nseco\r\nthird line\r\n"},
        {"the disk fills right after a whole line: nothing to end", 13,
         "first line\r\nsecond line\r\nthird line\r\n"},
        {"nothing more fits at all", 0, "first line\r\nthird line\r\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Connected program(0);
        auto& w = program.p.window();
        w.StartLog.user().click();
        const std::string name = program.w().logRecording.LogFileName();
        program.device.arrive("first line");
        program.p.clock().advance(20ms); // the housekeeping tick hands it to the file
        ASSERT_EQ(test::readWholeFile(name), "first line\r\n");

        {
            FillingDisk disk(std::string("first line\r\n").size() + c.roomLeft);
            program.device.arrive("second line");
            program.p.clock().advance(2ms);
            program.device.arrive("more");
            program.p.clock().advance(20ms);
            EXPECT_EQ(program.p.dialogs().messages, Lines{"Disk full"});
            EXPECT_EQ(w.StartLog.caption(), "Go Log");
        }

        w.StartLog.user().click(); // "Go Log", once there is room again
        program.device.arrive("third line");
        program.p.clock().advance(20ms);

        EXPECT_EQ(test::readWholeFile(name), c.file);
        EXPECT_EQ(program.log(), (Lines{"first line", "second line", "more", "third line"}));
    }
}

} // namespace
} // namespace velmora::log
