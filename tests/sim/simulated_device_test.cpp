// The device simulator, in-process, against the program's own termios port on a real
// pseudo-terminal.
#include "platform/linux/termios_serial.h"
#include "sim/simulated_device.h"
#include "tests/support/temporary_folder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <poll.h>

namespace velmora::sim {
namespace {

using namespace std::chrono_literals;
namespace fs = std::filesystem;

// The line settings applied to each port opened here, as the terminal applies them before use.
constexpr LineSettings kLine{
    .baudRate = 115200, .dataBits = 8, .parity = Parity::None, .stopBits = 0};

// A port opened as the terminal opens it.
std::unique_ptr<SerialPort> openPort(const std::string& name)
{
    // Opens through the program's own termios implementation, so that code runs against a real
    // pseudo-terminal.
    OpenResult opened = TermiosSerialSystem().open(name);
    if (opened.port) {
        // A failed applyLine only marks the test as failed; the port is still returned.
        EXPECT_TRUE(opened.port->applyLine(kLine));
    }
    return std::move(opened.port);
}

void write(SerialPort& port, std::string_view bytes)
{
    const auto* data = reinterpret_cast<const std::uint8_t*>(bytes.data());
    // An ASSERT inside a void helper returns only from the helper, and the calling test goes on.
    ASSERT_EQ(port.write({data, bytes.size()}), bytes.size());
}

// Serves the device and reads the port until count bytes came, or a generous limit passed.
std::string exchange(SimulatedDevice& device, SerialPort& port, std::size_t count)
{
    std::string got;
    // The 20 s limit only bounds a failing test; a passing one stops as soon as count bytes have
    // come.
    const auto deadline = std::chrono::steady_clock::now() + 20s;
    while (got.size() < count && std::chrono::steady_clock::now() < deadline) {
        // The device and the port share one thread, so the device reads and answers only while
        // serveFor runs. Each round gives the device 20 ms, then waits up to 20 ms for bytes and
        // reads whatever came, which may be nothing.
        device.serveFor(20ms);
        pollfd readable{port.descriptor(), POLLIN, 0};
        ::poll(&readable, 1, 20);
        std::uint8_t buffer[65536];
        const std::size_t n = port.read(buffer);
        got.append(reinterpret_cast<const char*>(buffer), n);
    }
    return got;
}

TEST(SimulatedDeviceTest, AnswersEachLineAsItIsTold)
{
    struct Case
    {
        const char* what;
        Behaviour behaviour;
        std::string sent;
        std::string answer;
    };
    // Each case starts from the Behaviour defaults, which echo with a CR LF line end. In the
    // second case, "A\r\n" gives A, "B\n" gives B, the bare "\r\n" and "\n" give nothing, and
    // "C\r" gives C, so three lines come back.
    const Case cases[] = {
        {"echo", {}, "AT\r", "AT\r\n"},
        {"CR LF ends one line, LF alone ends one, empty lines get nothing",
         {},
         "A\r\nB\n\r\n\nC\r",
         "A\r\nB\r\nC\r\n"},
        {"a fixed reply", {.answer = Answer::Reply, .reply = "OK"}, "AT\rATI\r", "OK\r\nOK\r\n"},
        {"another line end",
         {.answer = Answer::Reply, .reply = "OK", .lineEnd = "\n"},
         "AT\r",
         "OK\n"},
        {"a reply after a delay",
         {.answer = Answer::Reply, .reply = "LATE", .delay = 30ms},
         "AT\r",
         "LATE\r\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A fresh device for each case, so received() holds only that case's bytes.
        SimulatedDevice device(c.behaviour);
        auto port = openPort(device.path());
        ASSERT_NE(port, nullptr);
        write(*port, c.sent);
        EXPECT_EQ(exchange(device, *port, c.answer.size()), c.answer);
        // received() holds the raw bytes, line ends included, not the answered lines.
        EXPECT_EQ(device.received(), c.sent);
    }
}

TEST(SimulatedDeviceTest, ADelayedAnswerWaitsAndSaysWhenItIsDue)
{
    Behaviour late;
    // An hour-long delay keeps the answer pending for the whole test.
    late.delay = std::chrono::hours(1);
    SimulatedDevice device(late);
    auto port = openPort(device.path());
    ASSERT_NE(port, nullptr);
    write(*port, "AT\r");
    // The device is served until the bytes have arrived, because the write alone does not make the
    // device read them.
    while (device.received().empty())
        device.serveFor(100ms);

    EXPECT_EQ(device.linesAnswered(), 0u);
    // A pending delayed answer makes the device not idle and gives nextWait a due time about an
    // hour ahead. The 59-minute bound allows for the time already spent.
    EXPECT_FALSE(device.idle());
    const SimulatedDevice::Wait wait = device.nextWait();
    ASSERT_TRUE(wait.until.has_value());
    EXPECT_GT(*wait.until, SimulatedDevice::Clock::now() + std::chrono::minutes(59));
}

TEST(SimulatedDeviceTest, NoReplyAnswersNothing)
{
    Behaviour silent;
    silent.answer = Answer::None;
    SimulatedDevice device(silent);
    auto port = openPort(device.path());
    ASSERT_NE(port, nullptr);
    write(*port, "AT\rPING\r");
    // 8 is the length of "AT\rPING\r".
    while (device.received().size() < 8)
        device.serveFor(100ms);
    EXPECT_EQ(device.linesAnswered(), 0u);
    // With no answer pending, the device is idle right after reading.
    EXPECT_TRUE(device.idle());
}

TEST(SimulatedDeviceTest, StreamsTextOrBinaryOfTheAskedSize)
{
    constexpr std::size_t kSize = 256 * 1024 + 100; // not a whole number of lines
    for (const bool binary : {false, true}) {
        SCOPED_TRACE(binary ? "binary" : "text");
        Behaviour streaming;
        streaming.streamTrigger = "go";
        streaming.streamBytes = kSize;
        streaming.binaryStream = binary;
        SimulatedDevice device(streaming);
        auto port = openPort(device.path());
        ASSERT_NE(port, nullptr);
        write(*port, "go\r");

        const std::string got = exchange(device, *port, kSize);
        ASSERT_EQ(got.size(), kSize);
        EXPECT_EQ(device.streamed(), kSize);
        EXPECT_TRUE(device.idle());
        EXPECT_EQ(device.linesAnswered(), 0u); // the trigger is not echoed
        if (binary) {
            // Binary bytes count up from 0 and wrap, so byte i is i % 256.
            for (std::size_t i = 0; i < got.size(); ++i)
                ASSERT_EQ(static_cast<std::uint8_t>(got[i]), i % 256) << i;
        } else {
            EXPECT_EQ(got.substr(0, 64),
                      "00000000 the quick brown fox jumps over the lazy dog 012345678\r\n");
            EXPECT_EQ(got.substr(64 * 4096, 9), "00004096 ");
        }
    }
}

TEST(SimulatedDeviceTest, VanishesLikeAnUnpluggedAdapterAndComesBackBehindTheSameLink)
{
    test::TemporaryFolder folder;
    const fs::path link = folder.path() / "ttySIM";
    // A device made with a link path puts a symlink there pointing to its pseudo-terminal, and
    // portName gives the link rather than the pts path.
    SimulatedDevice device({}, link);
    EXPECT_EQ(device.portName(), link.string());
    EXPECT_EQ(fs::read_symlink(link), device.path());

    auto port = openPort(link.string());
    ASSERT_NE(port, nullptr);
    write(*port, "one\r");
    EXPECT_EQ(exchange(device, *port, 5), "one\r\n");

    // Vanishing removes the link and clears path. The port that is already open sees a hang-up, so
    // applyLine fails and poll reports POLLHUP, and opening the link afterwards fails with
    // NotFound.
    device.vanish();
    EXPECT_FALSE(device.present());
    EXPECT_TRUE(device.path().empty());
    EXPECT_FALSE(fs::exists(fs::symlink_status(link)));
    EXPECT_FALSE(port->applyLine(kLine)); // the open end is hung up
    pollfd state{port->descriptor(), POLLIN, 0};
    // Waits at most 10 s; poll returns 1 as soon as the hang-up shows.
    ASSERT_EQ(::poll(&state, 1, 10000), 1);
    EXPECT_NE(state.revents & POLLHUP, 0);
    EXPECT_EQ(TermiosSerialSystem().open(link.string()).failure.reason,
              OpenFailure::Reason::NotFound);

    // comeBack points the link at the device's current path, so a new open through the same link
    // name reaches the device.
    device.comeBack();
    EXPECT_TRUE(device.present());
    EXPECT_EQ(fs::read_symlink(link), device.path());
    auto again = openPort(link.string());
    ASSERT_NE(again, nullptr);
    write(*again, "two\r");
    EXPECT_EQ(exchange(device, *again, 5), "two\r\n");
    // received() also keeps the bytes that came before the vanish.
    EXPECT_EQ(device.received(), "one\rtwo\r");
}

TEST(SimulatedDeviceTest, AGreetingIsSaidEachTimeTheDeviceAppearsAndAnswersNoLine)
{
    test::TemporaryFolder folder;
    const fs::path link = folder.path() / "ttySIM";
    Behaviour greets;
    greets.greeting = "READY";
    SimulatedDevice device(greets, link);
    auto port = openPort(link.string());
    ASSERT_NE(port, nullptr);
    // The greeting "READY" plus CR LF is 7 bytes, and it comes without anything being written
    // first.
    EXPECT_EQ(exchange(device, *port, 7), "READY\r\n");

    device.vanish();
    device.comeBack();
    auto again = openPort(link.string());
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(exchange(device, *again, 7), "READY\r\n");
    write(*again, "AT\r");
    EXPECT_EQ(exchange(device, *again, 4), "AT\r\n");
    // The greeting is not counted as an answered line; only the echo of AT is.
    EXPECT_EQ(device.linesAnswered(), 1u);
}

TEST(SimulatedDeviceTest, TheLinkGoesWithTheDevice)
{
    test::TemporaryFolder folder;
    const fs::path link = folder.path() / "ttySIM";
    {
        SimulatedDevice device({}, link);
        // The link exists only while the device object lives; leaving the scope removes it.
        EXPECT_TRUE(fs::is_symlink(link));
    }
    EXPECT_FALSE(fs::exists(fs::symlink_status(link)));
}

TEST(SimulatedDeviceTest, ALinkNameThatHoldsAFileLeavesTheFileAlone)
{
    test::TemporaryFolder folder;
    // The link name is always notes.txt. A file at that name, or at notes.txt.new beside it, makes
    // the constructor throw, and the file stays unchanged.
    for (const char* name : {"notes.txt", "notes.txt.new"}) {
        SCOPED_TRACE(name);
        const fs::path file = folder.path() / name;
        {
            std::ofstream(file) << "keep me";
        }
        EXPECT_THROW(SimulatedDevice({}, folder.path() / "notes.txt"), std::runtime_error);
        EXPECT_EQ(test::readWholeFile(file), "keep me");
        // Removed so that the next name starts with only its own file in the folder.
        fs::remove(file);
    }
}

TEST(SimulatedDeviceTest, AStaleLinkFromAnEarlierRunIsReplaced)
{
    test::TemporaryFolder folder;
    const fs::path link = folder.path() / "ttySIM";
    // A symlink already at the link name, here to a pts path that does not exist, is overwritten
    // to point at the new device.
    fs::create_symlink("/dev/pts/nowhere", link);
    SimulatedDevice device({}, link);
    EXPECT_EQ(fs::read_symlink(link), device.path());
}

} // namespace
} // namespace velmora::sim
