#pragma once

#include "session/stream_search.h"
#include "session/test_results.h"

#include <chrono>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace velmora::session {

class Port;
class Session;
class RegexPattern;

// A command file sent as the window sends it: its lines, with the tail, in one of the window's
// sending modes, each line a test case.
struct CommandFilePlan
{
    enum class Mode
    {
        Manual, // each line goes out as a click of "Отправить из файла" does, one after another
        AfterAnswer, // the next line goes once the answer to the last one has come
        Period,      // one line each period
    };

    std::string file;
    Mode mode = Mode::AfterAnswer;
    std::int32_t periodMs = 0;
    std::string tail; // as the tail field takes it: "$0D", checksum templates
    // The answer each line must get (a regular expression): before the next line goes (manual,
    // after an answer) or within the period. Without it, after an answer a line passes once any
    // answer came, and in the other modes once it was sent.
    std::optional<std::string> expect;
    // How long a line waits for its answer; in the period mode the period is the limit.
    std::chrono::milliseconds answerTimeout{5000};
    // How many times the file is sent: after its last line it starts again from the first, as
    // "Циклическая отправка из файла" has it in the window, until it has been sent this often.
    int passes = 1;
};

// Loads the file into the port's command list through the window's own "Из файла" and sends it
// with the window's own sending modes, watching each line's answer; the outcome of each line goes
// into the results. Throws RunEnded when the file cannot be read (2) or as the session's waits do.
class CommandFileRun
{
public:
    CommandFileRun(Session& session, Port& port, CommandFilePlan plan, TestResults& results);
    ~CommandFileRun();
    CommandFileRun(const CommandFileRun&) = delete;
    CommandFileRun& operator=(const CommandFileRun&) = delete;

    void run();

    // After the last line the port is read until it has been quiet this long (or the answer time
    // has passed), so that the answers to the last lines are in the log.
    static constexpr std::chrono::milliseconds kQuiet{100};

private:
    // A line that went out, and its answer so far.
    struct Line
    {
        std::int32_t index;
        std::chrono::milliseconds sentAt;
        std::unique_ptr<StreamSearch> search;
        bool answered = false;
        std::chrono::milliseconds answeredAt{0};
    };

    void load();
    void refuseLinesTheEncodingCannotCarry();
    void lineSent();
    // Whether the line being answered has had the answer it awaits, noting when it came.
    bool answered();
    void finish(Line& line, bool passed, const std::string& failure);
    // "line 3: AT+GMR", in the user's words.
    std::string testName(const Line& line) const;
    void runManual();
    void runAfterAnswer();
    void runPeriod();
    void settle();

    Session& session_;
    Port& port_;
    CommandFilePlan plan_;
    TestResults& results_;
    std::unique_ptr<RegexPattern> expect_;
    std::vector<std::string> lines_;
    std::optional<Line> current_;
    std::int64_t toSend_ = 0; // lines (empty ones aside) of every pass
    std::int64_t sent_ = 0;
};

} // namespace velmora::session
