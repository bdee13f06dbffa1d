#include "platform/linux/termios_serial.h"

#include "platform/linux/line_speed.h"
#include "platform/linux/open_failure.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cerrno>
#include <charconv>
#include <chrono>
#include <climits>
#include <fcntl.h>
#include <optional>
#include <poll.h>
#include <sys/file.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>
#include <utility>

namespace velmora {

namespace {

// The outcome of one system call. A call a signal interrupted is repeated here, so no caller
// ever sees EINTR; any other failure keeps its errno for the caller to judge.
struct SysResult
{
    long value;
    int error; // 0 when the call succeeded

    bool ok() const { return error == 0; }
    bool wouldBlock() const { return error == EAGAIN || error == EWOULDBLOCK; }
};

template <typename Call> SysResult sys(Call call)
{
    for (;;) {
        const long value = static_cast<long>(call());
        if (value != -1) return {value, 0};
        if (errno != EINTR) return {value, errno};
    }
}

// Every standard speed termios names. Any other rate is asked for by its number (line_speed.h).
constexpr std::array<std::pair<std::uint32_t, speed_t>, 30> kSpeeds{{
    {50, B50},           {75, B75},           {110, B110},         {134, B134},
    {150, B150},         {200, B200},         {300, B300},         {600, B600},
    {1200, B1200},       {1800, B1800},       {2400, B2400},       {4800, B4800},
    {9600, B9600},       {19200, B19200},     {38400, B38400},     {57600, B57600},
    {115200, B115200},   {230400, B230400},   {460800, B460800},   {500000, B500000},
    {576000, B576000},   {921600, B921600},   {1000000, B1000000}, {1152000, B1152000},
    {1500000, B1500000}, {2000000, B2000000}, {2500000, B2500000}, {3000000, B3000000},
    {3500000, B3500000}, {4000000, B4000000},
}};

std::optional<speed_t> speedFor(std::uint32_t baudRate)
{
    for (const auto& [rate, speed] : kSpeeds)
        if (rate == baudRate) return speed;
    return std::nullopt;
}

// Whether the rate the driver reports is the one asked for. A UART runs at what its clock
// divides down to, and its driver reports that: within 2 % (what the kernel itself counts as
// the same rate) the two ends of a line still read each other's bytes.
bool closeEnough(std::uint32_t reported, std::uint32_t asked)
{
    const std::uint64_t difference = reported > asked ? reported - asked : asked - reported;
    return difference * 50 <= asked;
}

// Raw bytes both ways: no line editing, echo, signals, translation, parity or flow control, and
// a read that returns at once with whatever is there.
void makeRaw(termios& t)
{
    t.c_iflag &=
        ~(IGNBRK | BRKINT | PARMRK | ISTRIP | INLCR | IGNCR | ICRNL | IXON | IXOFF | IXANY | INPCK);
    t.c_oflag &= ~OPOST;
    t.c_lflag &= ~(ECHO | ECHONL | ICANON | ISIG | IEXTEN);
    t.c_cflag &= ~(CSIZE | PARENB | PARODD | CMSPAR | CRTSCTS);
    t.c_cflag |= CS8 | CLOCAL | CREAD;
    t.c_cc[VMIN] = 0;
    t.c_cc[VTIME] = 0;
}

// A pseudo-terminal's slave side: the kernel's device majors 136 to 143, and 3 for the old BSD
// ones. It carries bytes, not bits on a wire: its driver keeps eight data bits and clears PARENB
// whatever it is asked, and keeps the other line flags.
bool isPseudoTerminal(dev_t device)
{
    const unsigned int number = major(device);
    return (number >= 136 && number <= 143) || number == 3;
}

bool sameLine(const termios& a, const termios& b)
{
    return a.c_iflag == b.c_iflag && a.c_oflag == b.c_oflag && a.c_cflag == b.c_cflag &&
           a.c_lflag == b.c_lflag && a.c_cc[VMIN] == b.c_cc[VMIN] &&
           a.c_cc[VTIME] == b.c_cc[VTIME] && cfgetispeed(&a) == cfgetispeed(&b) &&
           cfgetospeed(&a) == cfgetospeed(&b);
}

// How long write waits for a device that takes no byte at all: twice the time the bytes
// still to go need on the line (ten bits each: start, eight data, stop), at least the floor.
std::chrono::milliseconds stallLimit(std::size_t remaining, std::uint32_t baudRate,
                                     std::chrono::milliseconds floor)
{
    const auto floorMs = static_cast<std::uint64_t>(floor.count());
    constexpr std::uint64_t ceilingMs = 24ull * 60 * 60 * 1000; // keeps deadlines in range
    if (baudRate == 0) return std::chrono::milliseconds(floorMs);
    const std::uint64_t bits = std::min<std::uint64_t>(remaining, ceilingMs) * 10;
    const std::uint64_t lineMs = (bits * 1000 + baudRate - 1) / baudRate;
    return std::chrono::milliseconds(std::clamp(2 * lineMs, floorMs, ceilingMs));
}

// Gives the device up. The lock goes with the descriptor; the exclusive flag is the tty's own
// and would outlive us while anyone else still holds the device open.
void release(int fd)
{
    ioctl(fd, TIOCNXCL);
    // Not repeated on EINTR: Linux frees the descriptor even then.
    ::close(fd);
}

} // namespace

tcflag_t parityFlags(Parity parity)
{
    switch (parity) {
    case Parity::None:
        return 0;
    case Parity::Odd:
        return PARENB | PARODD;
    case Parity::Even:
        return PARENB;
    case Parity::Mark:
        return PARENB | CMSPAR | PARODD;
    case Parity::Space:
        return PARENB | CMSPAR;
    }
    return 0;
}

std::string devicePathForPortName(std::string_view name)
{
    if (name.empty()) return {};
    if (name.find('/') != std::string_view::npos) return std::string(name);

    constexpr std::string_view com = "com";
    const std::string_view digits = name.size() > com.size() ? name.substr(com.size()) : "";
    const bool comPrefix =
        name.size() > com.size() &&
        std::equal(com.begin(), com.end(), name.begin(), [](char want, char got) {
            return want == std::tolower(static_cast<unsigned char>(got));
        });
    const bool number =
        !digits.empty() && digits.size() <= 9 && digits.front() != '0' &&
        std::all_of(digits.begin(), digits.end(), [](char c) { return c >= '0' && c <= '9'; });
    if (comPrefix && number) {
        unsigned long n = 0;
        std::from_chars(digits.data(), digits.data() + digits.size(), n);
        return "/dev/ttyS" + std::to_string(n - 1);
    }
    return "/dev/" + std::string(name);
}

TermiosSerialPort::TermiosSerialPort(int fd, std::string path, dev_t device,
                                     const termios& original,
                                     std::chrono::milliseconds shortestStall)
    : fd_(fd), path_(std::move(path)), device_(device), original_(original),
      shortestStall_(shortestStall)
{
    baudRate_ = reportedLineSpeed(fd_);
}

TermiosSerialPort::~TermiosSerialPort()
{
    close();
}

// The device is there while the descriptor is not hung up or in error and the node we
// opened still names the same device: an unplugged adapter's node disappears, and a new
// adapter may get the old name while our descriptor still points at the one that went.
bool TermiosSerialPort::deviceStillThere() const
{
    pollfd state{fd_, 0, 0};
    const SysResult polled = sys([&] { return ::poll(&state, 1, 0); });
    if (!polled.ok() || (state.revents & (POLLHUP | POLLERR | POLLNVAL)) != 0) return false;

    struct stat node = {};
    return sys([&] { return ::stat(path_.c_str(), &node); }).ok() && S_ISCHR(node.st_mode) &&
           node.st_rdev == device_;
}

bool TermiosSerialPort::applyLine(const LineSettings& line)
{
    if (fd_ < 0 || !deviceStillThere()) return false;
    if (line.baudRate == 0) return false;

    constexpr tcflag_t kSizes[] = {CS5, CS6, CS7, CS8};
    if (line.dataBits < 5 || line.dataBits > 8) return false;
    const tcflag_t size = kSizes[line.dataBits - 5];

    tcflag_t stop = 0;
    switch (line.stopBits) {
    case 0:
        break;
    // Linux has no one and a half stop bits; two are sent instead. A receiver samples only
    // the first stop bit, so a peer set to one and a half reads every byte correctly.
    case 1:
    case 2:
        stop = CSTOPB;
        break;
    default:
        return false;
    }

    termios current{};
    if (!sys([&] { return tcgetattr(fd_, &current); }).ok()) return false;
    termios wanted = current;
    makeRaw(wanted);
    wanted.c_cflag &= ~(CSIZE | CSTOPB);
    wanted.c_cflag |= size | stop | parityFlags(line.parity);
    // Received bytes are not checked against their parity (no INPCK): a byte with a parity
    // error would come as NUL, or not at all, and the log shows every byte as it came.
    if (line.flowControl == FlowControl::RtsCts) wanted.c_cflag |= CRTSCTS;
    if (line.flowControl == FlowControl::XonXoff) wanted.c_iflag |= IXON | IXOFF;
    // A standard rate goes in with the flags; any other keeps the speed bits as they are here
    // and is asked for by its number below.
    const std::optional<speed_t> speed = speedFor(line.baudRate);
    if (speed) {
        cfsetispeed(&wanted, *speed);
        cfsetospeed(&wanted, *speed);
    }
    if (!sameLine(current, wanted)) {
        // The C library checks what the driver kept of PARENB and the data bits and reports
        // EINVAL when it changed them (as a pseudo-terminal always does with PARENB); the read-back
        // below judges that by itself.
        const SysResult set = sys([&] { return tcsetattr(fd_, TCSANOW, &wanted); });
        if (!set.ok() && set.error != EINVAL) return false;
    }
    if (!speed && reportedLineSpeed(fd_) != line.baudRate && !setLineSpeed(fd_, line.baudRate))
        return false;

    // A driver may quietly keep what its hardware cannot do; only what it reports back counts.
    termios taken{};
    if (!sys([&] { return tcgetattr(fd_, &taken); }).ok()) return false;
    // A driver drops CMSPAR when its UART has no mark or space parity, CRTSCTS when it has no
    // hardware flow control. PARENB is not held against a pseudo-terminal, which always drops it
    // (isPseudoTerminal), so its parity is taken as asked.
    tcflag_t checked = CSIZE | CSTOPB | PARODD | CMSPAR | CRTSCTS;
    if (!isPseudoTerminal(device_)) checked |= PARENB;
    if ((taken.c_cflag & checked) != (wanted.c_cflag & checked)) return false;
    if ((taken.c_iflag & (IXON | IXOFF)) != (wanted.c_iflag & (IXON | IXOFF))) return false;
    if (!closeEnough(reportedLineSpeed(fd_), line.baudRate)) return false;

    baudRate_ = line.baudRate;
    return true;
}

bool TermiosSerialPort::setModemLine(ModemLine line, bool active)
{
    if (fd_ < 0) return false;
    int bits = line == ModemLine::Dtr ? TIOCM_DTR : TIOCM_RTS;
    return sys([&] { return ioctl(fd_, active ? TIOCMBIS : TIOCMBIC, &bits); }).ok();
}

std::optional<ModemInputs> TermiosSerialPort::modemInputs()
{
    int bits = 0;
    // A pseudo-terminal has no modem lines: the request fails, and so it does on a gone device.
    if (fd_ < 0 || !sys([&] { return ioctl(fd_, TIOCMGET, &bits); }).ok()) return std::nullopt;
    return ModemInputs{.cts = (bits & TIOCM_CTS) != 0,
                       .dsr = (bits & TIOCM_DSR) != 0,
                       .cd = (bits & TIOCM_CAR) != 0,
                       .ri = (bits & TIOCM_RNG) != 0};
}

bool TermiosSerialPort::setBreak(bool on)
{
    if (fd_ < 0 || !deviceStillThere()) return false;
    return sys([&] { return ioctl(fd_, on ? TIOCSBRK : TIOCCBRK); }).ok();
}

void TermiosSerialPort::purge(Queues queues)
{
    const int which = queues == Queues::Both     ? TCIOFLUSH
                      : queues == Queues::Output ? TCOFLUSH
                                                 : TCIFLUSH;
    if (fd_ >= 0) sys([&] { return tcflush(fd_, which); });
    if (queues != Queues::Output) readAhead_.clear();
}

std::size_t TermiosSerialPort::bytesWaiting()
{
    return fd_ < 0 ? 0 : readAhead_.waiting(fd_);
}

std::size_t TermiosSerialPort::outputWaiting()
{
    int queued = 0;
    if (fd_ < 0 || !sys([&] { return ioctl(fd_, TIOCOUTQ, &queued); }).ok() || queued < 0) return 0;
    return static_cast<std::size_t>(queued);
}

std::size_t TermiosSerialPort::read(std::span<std::uint8_t> into)
{
    if (fd_ < 0 || into.empty()) return 0;
    return readAhead_.take(fd_, into);
}

// Keeps writing while the device takes bytes, however slowly; gives up only when it took
// nothing for the stall limit, or when the device reports an error (unplugged, hung up).
std::size_t TermiosSerialPort::write(std::span<const std::uint8_t> frame)
{
    using Clock = std::chrono::steady_clock;
    if (fd_ < 0) return 0;

    std::size_t written = 0;
    auto deadline = Clock::now() + stallLimit(frame.size(), baudRate_, shortestStall_);
    while (written < frame.size()) {
        const SysResult put =
            sys([&] { return ::write(fd_, frame.data() + written, frame.size() - written); });
        if (put.ok() && put.value > 0) {
            written += static_cast<std::size_t>(put.value);
            deadline = Clock::now() + stallLimit(frame.size() - written, baudRate_, shortestStall_);
            continue;
        }
        if (!put.ok() && !put.wouldBlock()) break;

        const auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline - Clock::now());
        if (left.count() <= 0) break;
        pollfd room{fd_, POLLOUT, 0};
        const int timeout = static_cast<int>(std::min<long long>(left.count(), INT_MAX));
        const SysResult ready = sys([&] { return ::poll(&room, 1, timeout); });
        if (!ready.ok() || (room.revents & (POLLERR | POLLHUP | POLLNVAL)) != 0) break;
    }
    return written;
}

SerialPort::WriteNow TermiosSerialPort::writeNow(std::span<const std::uint8_t> bytes)
{
    if (fd_ < 0) return {.taken = 0, .failed = true};
    if (bytes.empty()) return {.taken = 0, .failed = !deviceStillThere()};
    const SysResult put = sys([&] { return ::write(fd_, bytes.data(), bytes.size()); });
    if (put.ok()) return {.taken = static_cast<std::size_t>(put.value), .failed = false};
    return {.taken = 0, .failed = !put.wouldBlock()};
}

void TermiosSerialPort::releaseFlowControl()
{
    termios line{};
    if (!sys([&] { return tcgetattr(fd_, &line); }).ok()) return;
    if ((line.c_cflag & CRTSCTS) == 0 && (line.c_iflag & (IXON | IXOFF)) == 0) return;
    line.c_cflag &= ~CRTSCTS;
    line.c_iflag &= ~(IXON | IXOFF);
    sys([&] { return tcsetattr(fd_, TCSANOW, &line); });
}

// Nothing here waits for output. A driver's last close waits until what it still holds has
// left, up to its closing wait (30 s by default, and only root may change it): a frame that
// flow control (CTS low, an XOFF) or a dead line holds back would hang Disconnect, a reopen
// and the end of the program. Those bytes are dropped first, as a purge drops them; the
// settings are set with TCSANOW, never TCSADRAIN, which would wait for the output as well.
// Errors are ignored: the device may be gone already.
void TermiosSerialPort::close()
{
    if (fd_ < 0) return;
    if (outputWaiting() > 0) {
        sys([&] { return tcflush(fd_, TCOFLUSH); });
        // The few bytes a UART's FIFO or an adapter's own buffer holds lie beyond the driver's
        // queue, and the close waits for them too: without flow control they leave at once.
        // The device's own settings stay off: their flow control could hold those bytes
        // again, and they would leave at the restored speed, garbled.
        releaseFlowControl();
    } else {
        // The device gets its own settings back.
        sys([&] { return tcsetattr(fd_, TCSANOW, &original_); });
    }
    release(fd_);
    fd_ = -1;
    readAhead_.clear();
}

OpenResult TermiosSerialSystem::open(const std::string& name)
{
    const std::string path = devicePathForPortName(name);
    if (path.empty()) return {.port = nullptr, .failure = openFailureFor(ENOENT, path)};

    const SysResult opened =
        sys([&] { return ::open(path.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC); });
    if (!opened.ok()) return {.port = nullptr, .failure = openFailureFor(opened.error, path)};
    const int fd = static_cast<int>(opened.value);

    // Each step that fails gives the device up again and says why.
    bool locked = false;
    const auto refused = [&](int error) {
        if (locked) {
            release(fd);
        } else {
            ::close(fd);
        }
        return OpenResult{.port = nullptr, .failure = openFailureFor(error, path)};
    };

    struct stat info = {};
    if (!isatty(fd)) return refused(errno);
    if (const SysResult r = sys([&] { return fstat(fd, &info); }); !r.ok()) return refused(r.error);

    // Both locks, because each alone leaves a gap: TIOCEXCL does not stop a second program
    // that already has the device open, nor a privileged one; flock only stops programs that
    // also take it. The flock comes first so two of us racing cannot both get past it.
    if (const SysResult r = sys([&] { return flock(fd, LOCK_EX | LOCK_NB); }); !r.ok())
        return refused(r.error);
    locked = true;
    termios original{};
    if (const SysResult r = sys([&] { return ioctl(fd, TIOCEXCL); }); !r.ok())
        return refused(r.error);
    if (const SysResult r = sys([&] { return tcgetattr(fd, &original); }); !r.ok())
        return refused(r.error);
    termios raw = original;
    makeRaw(raw);
    if (const SysResult r = sys([&] { return tcsetattr(fd, TCSANOW, &raw); }); !r.ok())
        return refused(r.error);

    // The program holds DTR and RTS inactive. Devices without modem lines (pseudo-terminals,
    // some adapters) refuse the call; that is fine, there is nothing to hold.
    int lines = TIOCM_DTR | TIOCM_RTS;
    ioctl(fd, TIOCMBIC, &lines);

    return {.port = std::make_unique<TermiosSerialPort>(fd, path, info.st_rdev, original,
                                                        shortestStall_),
            .failure = {}};
}

} // namespace velmora
