// The wait of velmora-run's event loop on real descriptors.
#include "platform/system.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <unistd.h>

namespace velmora {
namespace {

using namespace std::chrono_literals;

TEST(PollEventWaitTest, ItTellsWhichDescriptorsAreReadyWritableOrHungUp)
{
    int ends[2];
    ASSERT_EQ(::pipe2(ends, O_NONBLOCK | O_CLOEXEC), 0);
    const auto wait = makeSystemEventWait();
    DescriptorWatch watches[] = {{.descriptor = ends[0], .readable = true},
                                 {.descriptor = ends[1], .writable = true},
                                 {.descriptor = -1, .readable = true}};

    wait->wait(watches, 0ms);
    EXPECT_FALSE(watches[0].ready); // nothing to read yet
    EXPECT_TRUE(watches[1].ready);  // room to write
    EXPECT_FALSE(watches[2].ready); // no descriptor at all

    ASSERT_EQ(::write(ends[1], "x", 1), 1);
    ::close(ends[1]);
    DescriptorWatch reader[] = {{.descriptor = ends[0], .readable = true}};
    wait->wait(reader, std::nullopt); // readable now: no time-out needed
    EXPECT_TRUE(reader[0].ready);

    char byte;
    ASSERT_EQ(::read(ends[0], &byte, 1), 1);
    wait->wait(reader, std::nullopt); // the writer has gone: readable for ever
    EXPECT_TRUE(reader[0].ready);
    EXPECT_TRUE(reader[0].hungUp);
    ::close(ends[0]);
}

} // namespace
} // namespace velmora
