// Every byte a port received, kept until a call takes it, with the packets' ends; what does not
// fit in memory waits in a scratch file, and nothing is lost either way.
#include "session/port.h"
#include "session/received_stream.h"

#include <gtest/gtest.h>

#include <string>

namespace velmora::session {
namespace {

void append(ReceivedStream& stream, std::string_view bytes)
{
    stream.append({reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()});
}

TEST(ReceivedStreamTest, BytesStayUntilTakenAndPacketsEndWhereTheTimeOutCutThem)
{
    ReceivedStream stream;
    append(stream, "OK\r\n");
    stream.endPacket();
    append(stream, "> ");
    EXPECT_EQ(stream.received(), 6u);
    EXPECT_EQ(stream.nextPacketEnd(), 4u);
    EXPECT_EQ(stream.lineEndAfter(0), 4u);
    EXPECT_EQ(stream.lineEndAfter(4), std::nullopt);

    EXPECT_EQ(stream.take(2), "OK");
    EXPECT_EQ(stream.nextPacketEnd(), 4u);  // the rest of the packet is still a packet
    EXPECT_EQ(stream.copy(0, 6), "\r\n> "); // what was taken is gone
    EXPECT_EQ(stream.take(4), "\r\n");
    EXPECT_EQ(stream.nextPacketEnd(), std::nullopt); // "> " is not finished
    stream.endPacket();
    stream.endPacket(); // a second end at the same place is the same end
    EXPECT_EQ(stream.take(*stream.nextPacketEnd()), "> ");
    EXPECT_EQ(stream.nextPacketEnd(), std::nullopt);
    EXPECT_EQ(stream.unconsumed(), 0u);
    stream.endPacket(); // a packet the calls took whole leaves nothing to take
    EXPECT_EQ(stream.nextPacketEnd(), std::nullopt);
    EXPECT_EQ(stream.lastReceived(4), "\r\n> ");
    EXPECT_EQ(stream.lastReceived(100), "OK\r\n> ");
}

TEST(ReceivedStreamTest, AStreamNobodyReadsGoesToAFileAndComesBackWhole)
{
    ReceivedStream stream;
    // 12 MiB of numbered lines, unread: at most kInMemory stay in memory.
    std::string all;
    for (int line = 0; line < 250'000; ++line) {
        std::string text = std::to_string(line) + ": " + std::string(50, 'a' + line % 26) + "\r\n";
        all += text;
        append(stream, text);
    }
    ASSERT_GT(all.size(), 3 * ReceivedStream::kInMemory);
    EXPECT_GE(stream.spilled(), all.size() - ReceivedStream::kInMemory);
    EXPECT_EQ(stream.unconsumed(), all.size());

    // Read back in pieces that cross from the file into memory.
    EXPECT_EQ(stream.lineEndAfter(0), all.find('\n') + 1);
    std::string back = stream.take(1000);
    const std::uint64_t middle = all.size() / 2;
    back += stream.take(middle);
    EXPECT_EQ(stream.copy(middle, middle + 10), all.substr(middle, 10));
    EXPECT_EQ(*stream.lineEndAfter(middle), all.find('\n', middle) + 1);
    back += stream.take(stream.received());
    EXPECT_EQ(back, all);
    EXPECT_EQ(stream.spilled(), 0u); // the file gave its space back

    // A stream that keeps coming after it was all taken starts in memory again.
    append(stream, "more");
    EXPECT_EQ(stream.take(stream.received()), "more");
}

TEST(PortTest, AScriptsFurtherPortsLogBesideTheFirst)
{
    EXPECT_EQ(logFileOfPort("run.log", 1), "run.log");
    EXPECT_EQ(logFileOfPort("run.log", 2), "run.2.log");
    EXPECT_EQ(logFileOfPort("logs/run", 3), "logs/run.3");
    EXPECT_EQ(logFileOfPort("a.b/run", 2), "a.b/run.2");
    EXPECT_EQ(logFileOfPort("", 2), "");
}

} // namespace
} // namespace velmora::session
