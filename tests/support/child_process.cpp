/*
 * Runs a program as a child process with its output piped back, its errors written to a file and
 * its environment edited, and tracks when it ends. The constructor spawns the child. running, wait
 * and signal share a cached exit status; once that status is set, the pid is no longer waited on
 * or signalled. Output is read without blocking into a buffer that output and waitForOutput
 * search. The destructor kills and reaps a child that has not been reaped.
 */
#include "tests/support/child_process.h"

#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <fstream>
#include <poll.h>
#include <spawn.h>
#include <sstream>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <system_error>
#include <unistd.h>

extern char** environ;

namespace velmora::test {

namespace {

// Gives the exit code as is, 128 plus the signal number when a signal ended the process, and -1
// for anything else.
int statusOf(int waited)
{
    if (WIFEXITED(waited)) return WEXITSTATUS(waited);
    if (WIFSIGNALED(waited)) return 128 + WTERMSIG(waited);
    return -1;
}

} // namespace

ChildProcess::ChildProcess(std::vector<std::string> command, Options options)
{
    // One counter across all children of this test program gives each child its own error file:
    // child1.err, child2.err and so on.
    static int count = 0;
    const std::string stem = "child" + std::to_string(++count);
    err_ = options.folder / (stem + ".err");
    int out[2];
    if (::pipe2(out, O_CLOEXEC) != 0) throw std::system_error(errno, std::generic_category());

    // A variable is dropped when its name is in unset or is being set anew, and the set entries
    // are appended afterwards. So set replaces a value instead of adding a second one: with X=1
    // inherited and X=2 in set, only X=2 reaches the child.
    std::vector<std::string> environment;
    for (char** entry = environ; *entry != nullptr; ++entry) {
        const std::string variable = *entry;
        const std::string name = variable.substr(0, variable.find('='));
        bool dropped = false;
        for (const std::string& unset : options.unset)
            dropped = dropped || name == unset;
        for (const std::string& set : options.set)
            dropped = dropped || name == set.substr(0, set.find('='));
        if (!dropped) environment.push_back(variable);
    }
    environment.insert(environment.end(), options.set.begin(), options.set.end());

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // File actions run in order, so the error file is opened before the chdir. err_ already
    // includes the folder and resolves from this process's working folder.
    posix_spawn_file_actions_addclose(&actions, STDIN_FILENO);
    posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, err_.c_str(),
                                     O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_addchdir_np(&actions, options.folder.c_str());
    // Signals this test ignores or blocks are the child's own business again.
    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    sigset_t none;
    sigemptyset(&none);
    // An empty mask with POSIX_SPAWN_SETSIGMASK starts the child with no blocked signals.
    posix_spawnattr_setsigmask(&attributes, &none);
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGMASK);

    std::vector<char*> argv;
    for (std::string& argument : command)
        argv.push_back(argument.data());
    argv.push_back(nullptr);
    std::vector<char*> envp;
    for (std::string& variable : environment)
        envp.push_back(variable.data());
    envp.push_back(nullptr);
    // posix_spawnp looks argv[0] up on PATH when it has no slash.
    const int error = posix_spawnp(&pid_, argv[0], &actions, &attributes, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    posix_spawnattr_destroy(&attributes);
    ::close(out[1]);
    output_ = out[0];
    ::fcntl(output_, F_SETFL, ::fcntl(output_, F_GETFL) | O_NONBLOCK);
    if (error != 0) throw std::system_error(error, std::generic_category(), "posix_spawn");
}

ChildProcess::~ChildProcess()
{
    ::close(output_);
    // With a known status the pid has already been reaped and may now belong to another process,
    // so it is left alone.
    if (status_ || pid_ <= 0) return;
    ::kill(pid_, SIGKILL);
    waitpid(pid_, nullptr, 0);
}

bool ChildProcess::running()
{
    if (status_) return false;
    int waited = 0;
    // Reaps without waiting. The status is kept because a pid cannot be waited on twice.
    if (waitpid(pid_, &waited, WNOHANG) == pid_) {
        status_ = statusOf(waited);
        return false;
    }
    return true;
}

void ChildProcess::signal(int number)
{
    if (!status_) ::kill(pid_, number);
}

std::optional<int> ChildProcess::wait(std::chrono::milliseconds limit)
{
    if (!running()) return status_;
    // Drains what is already in the pipe before waiting.
    readOutput();
    // A descriptor that becomes readable when the process ends: waited on, not polled.
    const int ended = static_cast<int>(::syscall(SYS_pidfd_open, pid_, 0));
    if (ended < 0) throw std::system_error(errno, std::generic_category(), "pidfd_open");
    pollfd readable{ended, POLLIN, 0};
    ::poll(&readable, 1, static_cast<int>(limit.count()));
    ::close(ended);
    running();
    return status_;
}

void ChildProcess::readOutput()
{
    char buffer[4096];
    // Stops when read returns 0 at the end of output, or -1 when the non-blocking pipe is empty.
    for (ssize_t n; (n = ::read(output_, buffer, sizeof buffer)) > 0;)
        outputRead_.append(buffer, static_cast<std::size_t>(n));
}

std::string ChildProcess::output()
{
    readOutput();
    return outputRead_;
}

bool ChildProcess::waitForOutput(const std::string& text, std::chrono::milliseconds limit)
{
    const auto until = std::chrono::steady_clock::now() + limit;
    for (;;) {
        readOutput();
        if (outputRead_.find(text) != std::string::npos) return true;
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
            until - std::chrono::steady_clock::now());
        pollfd readable{output_, POLLIN, 0};
        if (left.count() <= 0 || ::poll(&readable, 1, static_cast<int>(left.count())) <= 0)
            return false;
        // Poll woke without POLLIN, only a hang-up: the writer has closed its end and no more text
        // can come.
        if ((readable.revents & POLLIN) == 0) return false; // it closed its output
    }
}

std::string ChildProcess::errors() const
{
    return fileBytes(err_);
}

std::string fileBytes(const std::filesystem::path& file)
{
    std::ifstream in(file, std::ios::binary);
    std::ostringstream whole;
    whole << in.rdbuf();
    return whole.str();
}

} // namespace velmora::test
