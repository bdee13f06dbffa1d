// The list of sent commands after a command file was left: the sending modes decide what it
// shows, the send path refills it.
#include "tests/support/connected.h"

#include <gtest/gtest.h>

namespace velmora::tx {
namespace {

using Lines = std::vector<std::string>;
using test::Connected;

TEST(SendTest, WhileTheSentListShowsTheHistoryEverySendRefillsIt)
{
    Connected c;
    c.p.loadCommandFile("A1\r\n");
    c.p.leaveCommandFile(); // the list shows the history from now on
    c.enter("AT");
    c.enter("ATI");
    c.enter("AT");

    EXPECT_EQ(c.w().form.OldCmdList.items(), (Lines{"AT", "ATI"}));
    EXPECT_EQ(c.w().form.FastOldCmd.items(), (Lines{"AT", "ATI"}));
}

} // namespace
} // namespace velmora::tx
