#include "platform/linux/open_failure.h"
#include "platform/linux/termios_serial.h"
#include "tests/support/pty_peer.h"

#include "tests/support/temporary_folder.h"
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include <grp.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <sstream>
#include <string>
#include <sys/stat.h>
#include <sys/wait.h>
#include <system_error>
#include <thread>
#include <unistd.h>
#include <vector>

namespace velmora {
namespace {

namespace fs = std::filesystem;
using test::PtyPeer;

std::span<const std::uint8_t> bytesOf(std::string_view text)
{
    return {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()};
}

std::string everyByteValue()
{
    std::string bytes;
    for (int value = 0; value < 256; ++value)
        bytes.push_back(static_cast<char>(value));
    return bytes;
}

// Waits on the port's descriptor until it reports count bytes waiting (at most 5 s), telling
// the port when the descriptor is readable, as the event loop does.
bool waitUntilWaiting(SerialPort& port, std::size_t count)
{
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (port.bytesWaiting() < count) {
        const auto left = std::chrono::ceil<std::chrono::milliseconds>(
            deadline - std::chrono::steady_clock::now());
        if (left.count() <= 0) return false;
        pollfd ready{port.descriptor(), POLLIN, 0};
        if (poll(&ready, 1, static_cast<int>(left.count())) > 0) port.descriptorReadable();
    }
    return true;
}

std::string readNow(SerialPort& port, std::size_t bufferSize)
{
    std::vector<std::uint8_t> buffer(bufferSize);
    const std::size_t n = port.read(buffer);
    return std::string(buffer.begin(), buffer.begin() + static_cast<std::ptrdiff_t>(n));
}

using TempDir = test::TemporaryFolder;

// Opens the port in a child process that has become the unprivileged user "nobody", and tells
// how that open failed.
OpenFailure openAsNobody(const std::string& path)
{
    int channel[2];
    if (pipe(channel) != 0) throw std::system_error(errno, std::generic_category(), "pipe");
    const pid_t child = fork();
    if (child == 0) {
        ::close(channel[0]);
        std::string answer = "dropping privileges failed";
        constexpr uid_t kNobody = 65534;
        if (setgroups(0, nullptr) == 0 && setgid(kNobody) == 0 && setuid(kNobody) == 0) {
            const OpenResult result = TermiosSerialSystem().open(path);
            answer = result.port != nullptr
                         ? "opened"
                         : std::to_string(static_cast<int>(result.failure.reason)) + " " +
                               result.failure.deviceGroup;
        }
        [[maybe_unused]] const auto written = ::write(channel[1], answer.data(), answer.size());
        _exit(0);
    }
    ::close(channel[1]);
    std::string answer;
    char buffer[256];
    for (ssize_t n; (n = ::read(channel[0], buffer, sizeof buffer)) > 0;)
        answer.append(buffer, static_cast<std::size_t>(n));
    ::close(channel[0]);
    waitpid(child, nullptr, 0);

    std::istringstream words(answer);
    int reason = -1;
    OpenFailure failure;
    if (!(words >> reason)) throw std::runtime_error("the child said: " + answer);
    failure.reason = static_cast<OpenFailure::Reason>(reason);
    words >> failure.deviceGroup;
    return failure;
}

TEST(TermiosSerialTest, OpensTheLineRawAndGivesTheDeviceItsSettingsBackOnClose)
{
    PtyPeer peer;
    const termios before = peer.lineSettings();
    ASSERT_TRUE(before.c_lflag & ICANON) << "a fresh pseudo-terminal starts cooked";

    TermiosSerialSystem system;
    auto port = system.open(peer.portPath()).port;
    ASSERT_NE(port, nullptr);
    const termios raw = peer.lineSettings();
    EXPECT_EQ(raw.c_lflag & (ICANON | ECHO | ECHONL | ISIG | IEXTEN), 0u);
    EXPECT_EQ(raw.c_oflag & OPOST, 0u);
    EXPECT_EQ(raw.c_iflag & (IXON | IXOFF | IXANY | ICRNL | INLCR | IGNCR | ISTRIP), 0u);
    EXPECT_EQ(raw.c_cflag & (PARENB | CRTSCTS), 0u);
    EXPECT_EQ(raw.c_cflag & (CLOCAL | CREAD), tcflag_t(CLOCAL | CREAD));
    EXPECT_EQ(raw.c_cflag & CSIZE, tcflag_t(CS8));
    EXPECT_EQ(raw.c_cc[VMIN], 0);
    EXPECT_EQ(raw.c_cc[VTIME], 0);

    port->close();
    const termios after = peer.lineSettings();
    EXPECT_EQ(after.c_iflag, before.c_iflag);
    EXPECT_EQ(after.c_oflag, before.c_oflag);
    EXPECT_EQ(after.c_cflag, before.c_cflag);
    EXPECT_EQ(after.c_lflag, before.c_lflag);
}

// A pseudo-terminal carries eight data bits only (the kernel puts CS8 back whatever it is
// asked for), so the data bits vary in the refusal test below.
TEST(TermiosSerialTest, AppliesLineSettingsToTheDevice)
{
    struct Case
    {
        LineSettings line;
        speed_t speed;
    };
    const Case cases[] = {
        {{1200, 8, Parity::None, 0}, B1200},       {{2400, 8, Parity::None, 2}, B2400},
        {{4800, 8, Parity::None, 1}, B4800},       {{9600, 8, Parity::None, 0}, B9600},
        {{19200, 8, Parity::None, 2}, B19200},     {{38400, 8, Parity::None, 1}, B38400},
        {{57600, 8, Parity::None, 0}, B57600},     {{115200, 8, Parity::None, 0}, B115200},
        {{230400, 8, Parity::None, 2}, B230400},   {{460800, 8, Parity::None, 1}, B460800},
        {{921600, 8, Parity::None, 0}, B921600},   {{1000000, 8, Parity::None, 0}, B1000000},
        {{3000000, 8, Parity::None, 2}, B3000000}, {{4000000, 8, Parity::None, 0}, B4000000},
    };

    PtyPeer peer;
    TermiosSerialSystem system;
    auto port = system.open(peer.portPath()).port;
    ASSERT_NE(port, nullptr);
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << c.line.baudRate << " baud, stop bits code " << int(c.line.stopBits));
        EXPECT_TRUE(port->applyLine(c.line));
        const termios t = peer.lineSettings();
        EXPECT_EQ(cfgetospeed(&t), c.speed);
        EXPECT_EQ(cfgetispeed(&t), c.speed);
        EXPECT_EQ(peer.lineSpeed(), c.line.baudRate);
        EXPECT_EQ(t.c_cflag & CSIZE, tcflag_t(CS8));
        // One and a half stop bits go out as two.
        EXPECT_EQ((t.c_cflag & CSTOPB) != 0, c.line.stopBits != 0);
        EXPECT_EQ(t.c_cflag & (PARENB | CRTSCTS), 0u);
        EXPECT_EQ(t.c_iflag & (IXON | IXOFF), 0u);
        EXPECT_EQ(t.c_lflag & (ICANON | ECHO), 0u);
        EXPECT_EQ(t.c_oflag & OPOST, 0u);
    }
}

// A rate without a B-constant is asked for by its number, and the line runs at it; going back to
// a standard rate puts its B-constant back.
TEST(TermiosSerialTest, AppliesARateNoConstantNamesByItsNumber)
{
    PtyPeer peer;
    TermiosSerialSystem system;
    auto port = system.open(peer.portPath()).port;
    ASSERT_NE(port, nullptr);
    for (const std::uint32_t rate : {250000u, 12345u, 1843200u, 7u}) {
        SCOPED_TRACE(rate);
        EXPECT_TRUE(port->applyLine({rate, 8, Parity::None, 2}));
        EXPECT_EQ(peer.lineSpeed(), rate);
        const termios t = peer.lineSettings();
        EXPECT_EQ(t.c_cflag & CSTOPB, tcflag_t(CSTOPB));
        EXPECT_EQ(t.c_lflag & (ICANON | ECHO), 0u);
        // The probe applies the same settings again: the rate stays.
        EXPECT_TRUE(port->applyLine({rate, 8, Parity::None, 2}));
        EXPECT_EQ(peer.lineSpeed(), rate);
    }
    EXPECT_TRUE(port->applyLine({115200, 8, Parity::None, 0}));
    const termios t = peer.lineSettings();
    EXPECT_EQ(cfgetospeed(&t), speed_t(B115200));
    EXPECT_EQ(cfgetispeed(&t), speed_t(B115200));
    EXPECT_EQ(peer.lineSpeed(), 115200u);
}

TEST(TermiosSerialTest, EachParityHasItsFlags)
{
    const std::pair<Parity, tcflag_t> cases[] = {
        {Parity::None, 0},
        {Parity::Odd, PARENB | PARODD},
        {Parity::Even, PARENB},
        {Parity::Mark, PARENB | CMSPAR | PARODD},
        {Parity::Space, PARENB | CMSPAR},
    };
    for (const auto& [parity, flags] : cases) {
        SCOPED_TRACE(static_cast<int>(parity));
        EXPECT_EQ(parityFlags(parity), flags);
    }
}

// A pseudo-terminal keeps the line's flags except two: it puts CS8 back and clears PARENB,
// whatever it is asked. What it keeps shows the parity and the flow control asked for; received
// bytes are never checked against their parity (no INPCK).
TEST(TermiosSerialTest, AppliesParityAndFlowControl)
{
    struct Case
    {
        Parity parity;
        FlowControl flow;
        tcflag_t keptParityFlags; // PARODD and CMSPAR
    };
    const Case cases[] = {
        {Parity::Even, FlowControl::RtsCts, 0},
        {Parity::Odd, FlowControl::None, PARODD},
        {Parity::Mark, FlowControl::XonXoff, CMSPAR | PARODD},
        {Parity::Space, FlowControl::RtsCts, CMSPAR},
        {Parity::None, FlowControl::XonXoff, 0},
        {Parity::None, FlowControl::None, 0},
    };
    PtyPeer peer;
    TermiosSerialSystem system;
    auto port = system.open(peer.portPath()).port;
    ASSERT_NE(port, nullptr);
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "parity " << static_cast<int>(c.parity) << ", flow "
                                        << static_cast<int>(c.flow));
        const LineSettings line{.baudRate = 115200,
                                .dataBits = 8,
                                .parity = c.parity,
                                .stopBits = 0,
                                .flowControl = c.flow};
        EXPECT_TRUE(port->applyLine(line));
        const termios t = peer.lineSettings();
        EXPECT_EQ(t.c_cflag & (PARODD | CMSPAR), c.keptParityFlags);
        EXPECT_EQ((t.c_cflag & CRTSCTS) != 0, c.flow == FlowControl::RtsCts);
        EXPECT_EQ(t.c_iflag & (IXON | IXOFF | IXANY),
                  c.flow == FlowControl::XonXoff ? tcflag_t(IXON | IXOFF) : 0u);
        EXPECT_EQ(t.c_iflag & (INPCK | ISTRIP | PARMRK), 0u);
        EXPECT_EQ(cfgetospeed(&t), speed_t(B115200));
        EXPECT_TRUE(port->applyLine(line)) << "the probe applies them again";
    }
}

// A pseudo-terminal has no modem lines: driving them is refused. A break it takes (and drops).
// A closed port does neither.
TEST(TermiosSerialTest, ModemLinesAndBreaksOnAPseudoTerminal)
{
    PtyPeer peer;
    TermiosSerialSystem system;
    auto port = system.open(peer.portPath()).port;
    ASSERT_NE(port, nullptr);
    EXPECT_FALSE(port->setModemLine(ModemLine::Dtr, true));
    EXPECT_FALSE(port->setModemLine(ModemLine::Rts, false));
    EXPECT_TRUE(port->setBreak(true));
    EXPECT_TRUE(port->setBreak(false));

    port->close();
    EXPECT_FALSE(port->setBreak(true));
    EXPECT_FALSE(port->setModemLine(ModemLine::Dtr, true));
}

TEST(TermiosSerialTest, RefusesSettingsItCannotApplyAndKeepsTheLineAsItWas)
{
    const LineSettings good{9600, 8, Parity::None, 0};
    const LineSettings refused[] = {
        // Not asked of the device at all.
        {0, 8, Parity::None, 0},
        {9600, 4, Parity::None, 0},
        {9600, 9, Parity::None, 0},
        {9600, 8, Parity::None, 3},
        // Asked, but the device keeps eight data bits: the read-back catches it.
        {9600, 5, Parity::None, 0},
        {9600, 6, Parity::None, 0},
        {9600, 7, Parity::None, 0},
    };

    PtyPeer peer;
    TermiosSerialSystem system;
    auto port = system.open(peer.portPath()).port;
    ASSERT_NE(port, nullptr);
    ASSERT_TRUE(port->applyLine(good));
    for (const LineSettings& line : refused) {
        SCOPED_TRACE(testing::Message()
                     << line.baudRate << " baud, " << int(line.dataBits) << " data bits, parity "
                     << int(line.parity) << ", stop bits code " << int(line.stopBits));
        EXPECT_FALSE(port->applyLine(line));
        const termios t = peer.lineSettings();
        EXPECT_EQ(cfgetospeed(&t), speed_t(B9600));
        EXPECT_EQ(t.c_cflag & (CSIZE | CSTOPB | PARENB), tcflag_t(CS8));
    }
    EXPECT_TRUE(port->applyLine(good));
}

TEST(TermiosSerialTest, OpenRefusesWhatIsNotASerialDeviceAndSaysWhy)
{
    using Reason = OpenFailure::Reason;
    TempDir dir;
    std::ofstream(dir.path() / "file") << "not a device";
    const std::pair<std::string, Reason> cases[] = {
        {(dir.path() / "missing").string(), Reason::NotFound},
        {(dir.path() / "file").string(), Reason::NotASerialPort},
        {dir.path().string(), Reason::NotASerialPort},
        {"/dev/null", Reason::NotASerialPort},
        {"", Reason::NotFound},
    };

    TermiosSerialSystem system;
    for (const auto& [name, reason] : cases) {
        SCOPED_TRACE(name);
        const OpenResult result = system.open(name);
        EXPECT_EQ(result.port, nullptr);
        EXPECT_EQ(result.failure, (OpenFailure{reason, ""}));
    }
}

TEST(TermiosSerialTest, EachRefusalOfTheSystemHasItsReason)
{
    using Reason = OpenFailure::Reason;
    const std::pair<int, Reason> cases[] = {
        {EACCES, Reason::PermissionDenied},
        {EPERM, Reason::PermissionDenied},
        {EBUSY, Reason::Busy},
        {EWOULDBLOCK, Reason::Busy},
        {ENOENT, Reason::NotFound},
        {ENODEV, Reason::NotFound},
        {ENXIO, Reason::NotFound},
        {EIO, Reason::NotFound},
        {ENOTTY, Reason::NotASerialPort},
        {EISDIR, Reason::NotASerialPort},
        {ENOMEM, Reason::Other},
    };
    for (const auto& [error, reason] : cases) {
        SCOPED_TRACE(error);
        EXPECT_EQ(openFailureFor(error, "/dev/null").reason, reason);
    }
    // A permission refusal names the group that owns the node; the others need no group.
    EXPECT_EQ(openFailureFor(EACCES, "/dev/null").deviceGroup, "root");
    EXPECT_EQ(openFailureFor(EBUSY, "/dev/null").deviceGroup, "");
}

TEST(TermiosSerialTest, TheGroupOfADeviceIsFoundByItsNameOrElseItsNumber)
{
    EXPECT_EQ(groupName(0), "root");
    EXPECT_EQ(owningGroupOf("/dev/null"), "root");
    EXPECT_EQ(owningGroupOf("/dev/velmora-no-such-port"), "");

    gid_t unnamed = 54321;
    while (getgrgid(unnamed) != nullptr)
        ++unnamed;
    EXPECT_EQ(groupName(unnamed), std::to_string(unnamed));
}

// What a user who was never added to the serial devices' group meets: a device node owned by
// root:dialout with no access for others, opened by an ordinary user. The device is a real
// pseudo-terminal, the user "nobody" in a child process; handing the node to dialout and
// becoming nobody need root, which the tests have.
TEST(TermiosSerialTest, APermissionRefusalNamesTheGroupThatOwnsTheDevice)
{
    if (geteuid() != 0) GTEST_SKIP() << "handing the device to the dialout group needs root";
    const group* dialout = getgrnam("dialout");
    if (dialout == nullptr) GTEST_SKIP() << "this system has no dialout group";
    PtyPeer peer;
    ASSERT_EQ(chown(peer.portPath().c_str(), 0, dialout->gr_gid), 0);
    ASSERT_EQ(chmod(peer.portPath().c_str(), 0660), 0);

    EXPECT_EQ(openAsNobody(peer.portPath()),
              (OpenFailure{OpenFailure::Reason::PermissionDenied, "dialout"}));
}

TEST(TermiosSerialTest, OpensTheDeviceExclusively)
{
    PtyPeer peer;
    TempDir dir;
    const fs::path link = dir.path() / "port";
    fs::create_symlink(peer.portPath(), link);

    TermiosSerialSystem first;
    TermiosSerialSystem second;
    auto port = first.open(peer.portPath()).port;
    ASSERT_NE(port, nullptr);
    const OpenFailure busy{OpenFailure::Reason::Busy, ""};
    EXPECT_EQ(second.open(peer.portPath()).failure, busy);
    EXPECT_EQ(second.open(link.string()).failure, busy) << "another name for the same device";
    EXPECT_TRUE(port->applyLine({9600, 8, Parity::None, 0}))
        << "the refused opens left the first alone";

    port->close();
    EXPECT_NE(second.open(peer.portPath()).port, nullptr);
}

TEST(TermiosSerialTest, MovesEveryByteValueBothWaysUnchanged)
{
    const std::string bytes = everyByteValue();
    PtyPeer peer;
    TermiosSerialSystem system;
    auto port = system.open(peer.portPath()).port;
    ASSERT_NE(port, nullptr);
    ASSERT_TRUE(port->applyLine({115200, 8, Parity::None, 0}));
    EXPECT_EQ(port->bytesWaiting(), 0u);
    EXPECT_EQ(readNow(*port, 16), "");

    peer.send(bytes);
    ASSERT_TRUE(waitUntilWaiting(*port, bytes.size()));
    EXPECT_EQ(port->bytesWaiting(), bytes.size());
    EXPECT_EQ(readNow(*port, 100), bytes.substr(0, 100)) << "read takes at most what fits";
    EXPECT_EQ(port->bytesWaiting(), bytes.size() - 100);
    EXPECT_EQ(readNow(*port, 1000), bytes.substr(100));
    EXPECT_EQ(port->bytesWaiting(), 0u);

    EXPECT_EQ(port->write(bytesOf(bytes)), bytes.size());
    EXPECT_EQ(peer.receive(bytes.size()), bytes);
    EXPECT_EQ(peer.receiveWaiting(), "");
}

TEST(TermiosSerialTest, PurgeOfTheInputDiscardsWhatWaitsAndLeavesOurOutputToThePeer)
{
    PtyPeer peer;
    TermiosSerialSystem system;
    auto port = system.open(peer.portPath()).port;
    ASSERT_NE(port, nullptr);

    // A pseudo-terminal holds no output queue of its own: what the peer has not read yet is
    // not told as waiting output, and a purge of the input leaves it for the peer.
    ASSERT_EQ(port->write(bytesOf("ours")), 4u);
    EXPECT_EQ(port->outputWaiting(), 0u);
    peer.send("stale");
    ASSERT_TRUE(waitUntilWaiting(*port, 5));
    port->purge(SerialPort::Queues::Input);
    EXPECT_EQ(port->bytesWaiting(), 0u);
    EXPECT_EQ(readNow(*port, 16), "");
    EXPECT_EQ(peer.receive(4), "ours");

    peer.send("fresh");
    ASSERT_TRUE(waitUntilWaiting(*port, 5));
    EXPECT_EQ(readNow(*port, 16), "fresh");
}

// A stream many times larger than the port reads ahead (and than the pseudo-terminal holds),
// taken in the receive path's 2 KiB pieces while the peer keeps writing.
TEST(TermiosSerialTest, AStreamTakenInSmallPiecesArrivesWholeAndInOrder)
{
    std::string stream(1024 * 1024, '\0');
    for (std::size_t i = 0; i < stream.size(); ++i)
        stream[i] = static_cast<char>((i * 7 + i / 4093) % 256);

    PtyPeer peer;
    TermiosSerialSystem system;
    auto port = system.open(peer.portPath()).port;
    ASSERT_NE(port, nullptr);
    ASSERT_TRUE(port->applyLine({115200, 8, Parity::None, 0}));

    std::thread writer([&] { peer.send(stream); });
    std::string got;
    while (got.size() < stream.size() && waitUntilWaiting(*port, 1)) {
        const std::size_t waiting = port->bytesWaiting();
        const std::string piece = readNow(*port, 2048);
        ASSERT_FALSE(piece.empty()) << "bytes were said to wait and none came";
        ASSERT_LE(piece.size(), waiting) << "more came than were said to wait";
        got += piece;
    }
    writer.join();
    EXPECT_EQ(got.size(), stream.size());
    EXPECT_TRUE(got == stream) << "the stream arrived changed";
    EXPECT_EQ(port->bytesWaiting(), 0u);
}

// The peer never reads, so the pseudo-terminal's buffer (some tens of kilobytes) fills and
// the write stalls. At the highest standard speed the stall limit stays at its one-second
// floor for the whole frame, so the test waits about a second.
TEST(TermiosSerialTest, WriteToAPeerThatStopsReadingGivesUpWithoutLosingBytes)
{
    std::string frame(32 * 1024, '\0');
    for (std::size_t i = 0; i < frame.size(); ++i)
        frame[i] = static_cast<char>(i % 251);

    PtyPeer peer;
    // A short floor keeps the wait for the stalled peer brief; the rule is the same.
    TermiosSerialSystem system(std::chrono::milliseconds(50));
    auto port = system.open(peer.portPath()).port;
    ASSERT_NE(port, nullptr);
    ASSERT_TRUE(port->applyLine({4000000, 8, Parity::None, 0}));

    const std::size_t written = port->write(bytesOf(frame));
    EXPECT_GT(written, 0u);
    ASSERT_LT(written, frame.size());

    const std::string arrived = peer.receive(written);
    EXPECT_EQ(arrived.size(), written);
    EXPECT_TRUE(arrived == frame.substr(0, written)) << "the bytes arrived changed";
    EXPECT_EQ(peer.receiveWaiting().size(), 0u) << "more arrived than write reported";
}

TEST(TermiosSerialTest, ProbeFailsOnceThePeerHangsUp)
{
    PtyPeer peer;
    TermiosSerialSystem system;
    auto port = system.open(peer.portPath()).port;
    ASSERT_NE(port, nullptr);
    ASSERT_TRUE(port->applyLine({9600, 8, Parity::None, 0}));

    peer.hangUp();
    EXPECT_FALSE(port->applyLine({9600, 8, Parity::None, 0}));
    EXPECT_EQ(port->write(bytesOf("x")), 0u);
    EXPECT_EQ(port->bytesWaiting(), 0u);
    EXPECT_EQ(readNow(*port, 16), "");
    port->close(); // must not fail on a device that is gone
    EXPECT_EQ(port->descriptor(), -1);
}

// Told by a scheduler when the descriptor is readable, the port asks the driver only then, and
// again while a stream goes on (a read that found bytes is followed by another); what it holds
// is told without asking.
TEST(TermiosSerialTest, TheDriverIsAskedOnlyOnceTheDescriptorIsReadable)
{
    PtyPeer peer;
    TermiosSerialSystem system;
    auto port = system.open(peer.portPath()).port;
    ASSERT_NE(port, nullptr);
    ASSERT_TRUE(port->applyLine({115200, 8, Parity::None, 0}));
    port->descriptorReadable();
    EXPECT_EQ(port->bytesWaiting(), 0u);

    peer.send("abc");
    ASSERT_TRUE(peer.waitUntilDelivered());
    EXPECT_EQ(port->bytesWaiting(), 0u) << "the last read found nothing, and nobody said more came";
    EXPECT_EQ(readNow(*port, 16), "");
    port->descriptorReadable();
    EXPECT_EQ(port->bytesHeld(), 0u);
    EXPECT_EQ(port->bytesWaiting(), 3u);
    EXPECT_EQ(port->bytesHeld(), 3u);

    peer.send("def");
    ASSERT_TRUE(peer.waitUntilDelivered());
    EXPECT_EQ(readNow(*port, 2), "ab");
    EXPECT_EQ(port->bytesWaiting(), 4u);
    EXPECT_EQ(readNow(*port, 16), "cdef");
    EXPECT_EQ(port->bytesWaiting(), 0u);
    EXPECT_FALSE(port->lost());
}

// The other side of a pseudo-terminal closing is what an unplugged adapter looks like: a read
// finds the device gone (a hang-up, EIO) and the port is lost. What it held before is still
// served. Told when the descriptor is readable, the port finds it at the hang-up, which makes
// the descriptor readable.
TEST(TermiosSerialTest, AReadThatFindsTheDeviceGoneMarksThePortLost)
{
    TermiosSerialSystem system;
    {
        SCOPED_TRACE("asked at every request");
        PtyPeer peer;
        auto port = system.open(peer.portPath()).port;
        ASSERT_NE(port, nullptr);
        ASSERT_TRUE(port->applyLine({9600, 8, Parity::None, 0}));
        peer.send("bye");
        ASSERT_TRUE(peer.waitUntilDelivered());
        EXPECT_EQ(port->bytesWaiting(), 3u);
        EXPECT_FALSE(port->lost());

        peer.hangUp();
        EXPECT_EQ(port->bytesWaiting(), 3u);
        EXPECT_TRUE(port->lost());
        EXPECT_EQ(readNow(*port, 16), "bye");
        EXPECT_EQ(port->bytesWaiting(), 0u);
    }
    {
        SCOPED_TRACE("told when readable");
        PtyPeer peer;
        auto port = system.open(peer.portPath()).port;
        ASSERT_NE(port, nullptr);
        ASSERT_TRUE(port->applyLine({9600, 8, Parity::None, 0}));
        port->descriptorReadable();
        EXPECT_EQ(port->bytesWaiting(), 0u);

        peer.hangUp();
        pollfd state{port->descriptor(), POLLIN, 0};
        ASSERT_EQ(poll(&state, 1, 0), 1);
        port->descriptorReadable();
        EXPECT_EQ(port->bytesWaiting(), 0u);
        EXPECT_TRUE(port->lost());
    }
}

TEST(TermiosSerialTest, ACloseLeavesAStaleHandle)
{
    PtyPeer peer;
    TermiosSerialSystem system;
    auto port = system.open(peer.portPath()).port;
    ASSERT_NE(port, nullptr);
    EXPECT_GE(port->descriptor(), 0);

    port->close();
    EXPECT_FALSE(port->applyLine({9600, 8, Parity::None, 0}));
    EXPECT_EQ(port->descriptor(), -1);
    EXPECT_EQ(port->write(bytesOf("x")), 0u);
    EXPECT_EQ(port->bytesWaiting(), 0u);
    EXPECT_EQ(readNow(*port, 16), "");
    port->purge(SerialPort::Queues::Both);
    port->close();
    EXPECT_EQ(peer.receiveWaiting(), "");
}

// The node the port was opened by can vanish (adapter unplugged) or name another device (a
// new adapter got the old name) while the descriptor itself still works.
TEST(TermiosSerialTest, ProbeFailsWhenTheNodeNoLongerNamesTheDevice)
{
    enum class Change
    {
        Repoint,
        Remove
    };
    for (const Change change : {Change::Repoint, Change::Remove}) {
        SCOPED_TRACE(change == Change::Repoint ? "node names another device" : "node removed");
        PtyPeer peer;
        PtyPeer other;
        TempDir dir;
        const fs::path link = dir.path() / "ttyUSB0";
        fs::create_symlink(peer.portPath(), link);

        TermiosSerialSystem system;
        auto port = system.open(link.string()).port;
        ASSERT_NE(port, nullptr);
        ASSERT_TRUE(port->applyLine({9600, 8, Parity::None, 0}));

        if (change == Change::Repoint) {
            fs::create_symlink(other.portPath(), dir.path() / "next");
            fs::rename(dir.path() / "next", link);
        } else {
            fs::remove(link);
        }
        EXPECT_FALSE(port->applyLine({9600, 8, Parity::None, 0}));
    }
}

TEST(TermiosSerialTest, PortNamesMapToDevicePaths)
{
    const std::pair<std::string_view, std::string> cases[] = {
        {"COM1", "/dev/ttyS0"},
        {"com3", "/dev/ttyS2"},
        {"Com10", "/dev/ttyS9"},
        {"COM256", "/dev/ttyS255"},
        {"COM0", "/dev/COM0"},
        {"COM01", "/dev/COM01"},
        {"COM", "/dev/COM"},
        {"COM1a", "/dev/COM1a"},
        {"COM-1", "/dev/COM-1"},
        {"XCOM1", "/dev/XCOM1"},
        {"ttyUSB0", "/dev/ttyUSB0"},
        {"/dev/ttyACM0", "/dev/ttyACM0"},
        {"/dev/serial/by-id/usb-FTDI-if00-port0", "/dev/serial/by-id/usb-FTDI-if00-port0"},
        {"pts/3", "pts/3"},
        {"", ""},
    };
    for (const auto& [name, path] : cases)
        EXPECT_EQ(devicePathForPortName(name), path) << "name: " << name;
}

} // namespace
} // namespace velmora
