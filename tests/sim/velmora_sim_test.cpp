// The velmora-sim program itself, run as a process: what it prints, its signals and its link.
#include "platform/linux/termios_serial.h"
#include "tests/support/temporary_folder.h"

#include <gtest/gtest.h>

#include <csignal>
#include <fcntl.h>
#include <filesystem>
#include <poll.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace velmora {
namespace {

using namespace std::chrono_literals;
namespace fs = std::filesystem;

// velmora-sim with these arguments, its standard output read line by line.
class SimProcess
{
public:
    // Both pipe ends close on exec. adddup2 gives the child a copy of the write end as its
    // standard output, and that copy stays open in the child. The parent closes its own write end
    // so that reads see end of file once the child's output closes.
    explicit SimProcess(std::vector<std::string> arguments)
    {
        int out[2];
        if (pipe2(out, O_CLOEXEC) != 0) throw std::system_error(errno, std::generic_category());
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
        // argv[0] is the program path, and argv points into the argument strings, which live until
        // the spawn is done.
        arguments.insert(arguments.begin(), VELMORA_SIM_PATH);
        std::vector<char*> argv;
        for (std::string& argument : arguments)
            argv.push_back(argument.data());
        argv.push_back(nullptr);
        const int error =
            posix_spawn(&pid_, VELMORA_SIM_PATH, &actions, nullptr, argv.data(), environ);
        posix_spawn_file_actions_destroy(&actions);
        ::close(out[1]);
        output_ = out[0];
        if (error != 0) throw std::system_error(error, std::generic_category(), "posix_spawn");
    }

    ~SimProcess()
    {
        // A pid_ above 0 means the child has not been reaped yet. exitStatus sets pid_ to -1 so a
        // reaped pid is never killed.
        if (pid_ > 0) {
            ::kill(pid_, SIGKILL);
            waitpid(pid_, nullptr, 0);
        }
        ::close(output_);
    }

    SimProcess(const SimProcess&) = delete;
    SimProcess& operator=(const SimProcess&) = delete;

    // The next line it prints, without its end; empty at the end of its output or after a
    // generous limit.
    std::string line()
    {
        const auto deadline = std::chrono::steady_clock::now() + 20s;
        for (;;) {
            // Lines left over from an earlier read are returned first, because one read may bring
            // several lines.
            if (const auto end = pending_.find('\n'); end != std::string::npos) {
                std::string got = pending_.substr(0, end);
                pending_.erase(0, end + 1);
                return got;
            }
            const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
                deadline - std::chrono::steady_clock::now());
            pollfd readable{output_, POLLIN, 0};
            // Returns empty on timeout or at the end of output, so an empty printed line reads the
            // same as no line.
            if (left.count() <= 0 || ::poll(&readable, 1, static_cast<int>(left.count())) <= 0)
                return {};
            char buffer[512];
            const ssize_t n = ::read(output_, buffer, sizeof buffer);
            if (n <= 0) return {};
            pending_.append(buffer, static_cast<std::size_t>(n));
        }
    }

    void signal(int number) { ::kill(pid_, number); }

    // Its exit status once it has ended.
    int exitStatus()
    {
        int status = 0;
        waitpid(pid_, &status, 0);
        pid_ = -1;
        // A process ended by a signal gives -1, which no expected status matches.
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }

private:
    pid_t pid_ = -1;
    int output_ = -1;
    std::string pending_;
};

// Each call opens the port anew, writes the line and reads until count bytes have come or 20 s
// have passed. "(no port)" makes a failed open show up in the comparison.
std::string answerTo(const std::string& portName, std::string_view line, std::size_t count)
{
    OpenResult opened = TermiosSerialSystem().open(portName);
    if (opened.port == nullptr) return "(no port)";
    SerialPort& port = *opened.port;
    port.applyLine({.baudRate = 9600, .dataBits = 8, .parity = Parity::None, .stopBits = 0});
    port.write({reinterpret_cast<const std::uint8_t*>(line.data()), line.size()});
    std::string got;
    const auto deadline = std::chrono::steady_clock::now() + 20s;
    while (got.size() < count && std::chrono::steady_clock::now() < deadline) {
        pollfd readable{port.descriptor(), POLLIN, 0};
        ::poll(&readable, 1, 100);
        std::uint8_t buffer[256];
        got.append(reinterpret_cast<const char*>(buffer), port.read(buffer));
    }
    return got;
}

TEST(VelmoraSimTest, PrintsItsDeviceAnswersAndVanishesAndReturnsOnSignals)
{
    test::TemporaryFolder folder;
    const std::string link = (folder.path() / "ttySIM").string();
    SimProcess sim({"--link", link, "--reply", "OK"});

    const std::string started = sim.line();
    // rfind at position 0 works as a starts-with test: it gives 0 only when the line begins with
    // the prefix.
    ASSERT_EQ(started.rfind("device /dev/pts/", 0), 0u) << started;
    EXPECT_NE(started.find(", link " + link), std::string::npos) << started;
    // "OK\r\n" is 4 bytes: the reply plus the default CR LF.
    EXPECT_EQ(answerTo(link, "AT\r", 4), "OK\r\n");

    // USR1 makes it vanish and USR2 brings it back; each is announced on its own output line.
    sim.signal(SIGUSR1);
    EXPECT_EQ(sim.line(), "vanished");
    EXPECT_FALSE(fs::exists(fs::symlink_status(link)));

    sim.signal(SIGUSR2);
    const std::string back = sim.line();
    EXPECT_EQ(back.rfind("back: device /dev/pts/", 0), 0u) << back;
    EXPECT_EQ(answerTo(link, "ATI\r", 4), "OK\r\n");

    sim.signal(SIGTERM);
    // TERM ends it with status 0 and the link removed.
    EXPECT_EQ(sim.exitStatus(), 0);
    EXPECT_FALSE(fs::exists(fs::symlink_status(link)));
}

TEST(VelmoraSimTest, ComesBackOnItsOwnAfterTheTimeItWasToldToStayAway)
{
    test::TemporaryFolder folder;
    const std::string link = (folder.path() / "ttySIM").string();
    // With 50 ms present and 50 ms gone it cycles on its own. Two vanishings in the printed lines
    // show that the timers start again after each change.
    SimProcess sim({"--link", link, "--gone-for", "50", "--present-for", "50"});

    ASSERT_EQ(sim.line().rfind("device ", 0), 0u);
    EXPECT_EQ(sim.line(), "vanished");
    EXPECT_EQ(sim.line().rfind("back: device ", 0), 0u);
    EXPECT_EQ(sim.line(), "vanished");
    // INT also ends it with status 0.
    sim.signal(SIGINT);
    EXPECT_EQ(sim.exitStatus(), 0);
}

TEST(VelmoraSimTest, HelpAndWrongOptions)
{
    SimProcess help({"--help"});
    EXPECT_EQ(help.line(), "Usage: velmora-sim [OPTION]...");
    EXPECT_EQ(help.exitStatus(), 0);

    SimProcess wrong({"--frobnicate"});
    // Wrong options print nothing to standard output, so line() returns empty at the end of
    // output, and the exit status is 2.
    EXPECT_EQ(wrong.line(), ""); // the complaint goes to the error output
    EXPECT_EQ(wrong.exitStatus(), 2);
}

} // namespace
} // namespace velmora
