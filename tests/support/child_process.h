#pragma once

#include <chrono>
#include <filesystem>
#include <optional>
#include <string>
#include <sys/types.h>
#include <vector>

namespace velmora::test {

// A program the tests run as a process of its own: its standard output comes through a pipe, its
// standard error goes to a file in its folder, its standard input is closed, and its environment
// is this process's with the changes asked for. Killed if it is still running at the end of the
// test.
class ChildProcess
{
public:
    struct Options
    {
        std::filesystem::path folder{};   // where it runs, and where its error goes
        std::vector<std::string> unset{}; // environment variables it does not get
        std::vector<std::string> set{};   // "NAME=value"
    };

    ChildProcess(std::vector<std::string> command, Options options);
    ~ChildProcess();
    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;

    pid_t pid() const { return pid_; }
    bool running();
    void signal(int number);
    // Waits until it has ended, at most the limit: its exit status, 128 + the signal that ended
    // it, or nothing when it is still running.
    std::optional<int> wait(std::chrono::milliseconds limit = std::chrono::seconds(60));

    // What it has written to its standard output so far.
    std::string output();
    // Waits until its output holds the text, at most the limit; whether it does.
    bool waitForOutput(const std::string& text,
                       std::chrono::milliseconds limit = std::chrono::seconds(20));
    std::string errors() const;

private:
    void readOutput();

    pid_t pid_ = -1;
    std::optional<int> status_;
    int output_ = -1;
    std::string outputRead_;
    std::filesystem::path err_;
};

// A file's bytes; empty when it cannot be read.
std::string fileBytes(const std::filesystem::path& file);

} // namespace velmora::test
