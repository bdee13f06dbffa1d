#pragma once

#include "sim/pseudo_terminal.h"

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>

namespace velmora::sim {

// How the device answers each line it receives.
enum class Answer
{
    Echo,  // the line itself
    Reply, // a fixed text
    None,  // nothing
};

struct Behaviour
{
    Answer answer = Answer::Echo;
    std::string reply;                  // with Answer::Reply
    std::string lineEnd = "\r\n";       // ends every answer
    std::chrono::milliseconds delay{0}; // from a line's arrival to its answer
    // Said (with lineEnd) each time the device appears, as a board says it has started;
    // nothing when empty.
    std::string greeting{};
    // A line reading streamTrigger starts a stream of streamBytes instead of an answer: text
    // lines of 64 bytes, or with binaryStream every byte value in turn.
    std::string streamTrigger = "stream";
    std::size_t streamBytes = 0;
    bool binaryStream = false;
    // Keeps every byte the program sent, for received(): tests and benchmarks read it; the
    // program itself turns it off, so a night of traffic costs no memory.
    bool keepReceived = true;
};

// A serial device that is not there: a pseudo-terminal whose far end a terminal program opens
// like a real port. It answers each line the program sends (a line ends at CR or LF; CR LF
// ends one line), can stream a large amount of bytes, and can vanish like an unplugged
// adapter and come back under the same link name.
//
// It holds its own descriptor on the program's side, so the line exists whether or not the
// program has the port open, like a cable to a device; vanishing closes both ends, which
// hangs up the program's descriptor exactly as a pulled USB adapter does.
//
// Single-threaded: whoever owns it waits on nextWait() and then calls serve().
class SimulatedDevice
{
public:
    using Clock = std::chrono::steady_clock;

    // Creates the pseudo-terminal; with a link path, keeps a symbolic link of that name
    // leading to it for as long as it is there. Throws std::system_error when the system
    // refuses.
    explicit SimulatedDevice(Behaviour behaviour, std::filesystem::path link = {});
    ~SimulatedDevice();

    SimulatedDevice(const SimulatedDevice&) = delete;
    SimulatedDevice& operator=(const SimulatedDevice&) = delete;

    // The program's end, e.g. /dev/pts/7; empty while the device is gone.
    const std::string& path() const { return line_.path(); }
    // The stable name: the link when one was asked for, the path otherwise.
    std::string portName() const { return link_.empty() ? path() : link_.string(); }
    bool present() const { return line_.isOpen(); }

    // Unplugged: every open end hangs up, the link goes, answers and streams not yet sent are
    // dropped.
    void vanish();
    // Plugged back in: a new pseudo-terminal behind the same link.
    void comeBack();

    // What to wait for before the next serve(): the descriptor's events, or the time an
    // answer falls due, whichever comes first.
    struct Wait
    {
        int descriptor = -1; // -1 while gone
        short events = 0;
        std::optional<Clock::time_point> until;
    };
    Wait nextWait() const;

    // Does what is due now without blocking: takes what the program wrote, answers the lines
    // whose delay has passed, and writes as much of the answers and the stream as the line
    // takes.
    void serve();
    // Waits as nextWait() says, at most limit, and then serves. Returns whether anything woke
    // it before the limit.
    bool serveFor(std::chrono::milliseconds limit);

    // Runs for each line received (without its end), before it is answered.
    std::function<void(const std::string& line)> lineHeard;

    // Everything the program sent, across every return (empty unless the behaviour keeps it).
    const std::string& received() const { return received_; }
    std::size_t linesAnswered() const { return linesAnswered_; }
    // Bytes of streams written to the line so far.
    std::size_t streamed() const { return streamed_; }
    // Nothing is waiting to go out: every answer and stream is on the line.
    bool idle() const
    {
        return pending_.empty() && output_.empty() && streamChunk_.empty() && streamLeft_ == 0;
    }

private:
    void open();
    void close();
    void placeLink();
    void takeInput();
    void lineReceived(const std::string& line);
    void queueDueAnswers();
    void writeOutput();

    Behaviour behaviour_;
    std::filesystem::path link_;
    bool linkPlaced_ = false; // the link at link_ is ours to remove
    PseudoTerminal line_;

    std::string heardLine_; // the line being received
    bool afterCr_ = false;  // the last byte ended a line with CR: an LF now adds nothing
    struct PendingAnswer
    {
        Clock::time_point due;
        std::string bytes;
        bool answersALine = true; // false for the greeting
    };
    std::deque<PendingAnswer> pending_;
    std::string output_;         // answers that are due, not yet taken by the line
    std::string streamChunk_;    // the part of the stream being written
    std::size_t streamLeft_ = 0; // bytes of the stream not yet in streamChunk_
    std::uint64_t streamPosition_ = 0;

    std::string received_;
    std::size_t linesAnswered_ = 0;
    std::size_t streamed_ = 0;
};

} // namespace velmora::sim
