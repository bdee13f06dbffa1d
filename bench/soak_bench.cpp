// A long run under load. The real window (on Qt's offscreen platform unless a display is
// chosen) sends a command file in the after-answer mode with cyclic sending, time stamps on,
// the log recorded to its file and "AutoConnect" and "Отправить при соединении" ticked, to
// velmora-sim, which answers every line with OK after a short delay, as a device does, and
// greets with READY each time it appears, as a board that starts up does. The simulator is
// made to vanish and return at even spacing through the run; each time the watchdog reopens
// the port and the send on connection carries the file on.
//
// It reports what was sent (the program's counter, the log's sent lines, the lines the
// simulator heard), the answers logged, the log file's lines against the lines the window got
// (counted as they arrive: the window empties itself at its line cap), resident memory and
// descriptors sampled through the run, CPU time, the reconnections, and the most commands that
// ever awaited an answer at once (one: a greeting must not start a second chain). It exits
// with 1 when the file and the window disagree, the descriptors grew, more than one command
// awaited an answer or a cycle did not complete.
// Usage: velmora_soak_bench [minutes, default 60] [cycles, default 100]
#include "bench/session.h"
#include "forms/color.h"
#include "forms/memo.h"
#include "forms/observer.h"
#include "forms/user_input.h"

#include <QApplication>
#include <QDialog>
#include <QElapsedTimer>
#include <QMessageBox>
#include <QSocketNotifier>
#include <QTimer>
#include <algorithm>
#include <csignal>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <string_view>
#include <unistd.h>
#include <vector>

namespace {

namespace fs = std::filesystem;
using namespace velmora;
using bench::Session;
using bench::Simulator;

// The command file: a device's usual questions, one per line.
constexpr const char* kCommandFile = "AT\r\nATI\r\nAT+CSQ\r\nAT+CREG?\r\nREAD TEMP\r\n"
                                     "READ VOLT\r\nSTATUS\r\n";
// How long the simulator takes to answer each line.
constexpr const char* kAnswerDelayMs = "20";
// What the simulator says each time it appears; no answer to a command.
constexpr std::string_view kGreeting = "READY";
// Without a sent line for this long the run has stopped: the soak then clicks the start button
// as a user would, and says so.
constexpr qint64 kStallMs = 15'000;

// Log lines told apart by their time stamps: " [ hh:mm:ss:zzz > ] " sent, "< ]" received.
struct LineTally
{
    long lines = 0;
    long sent = 0;
    long received = 0;

    void add(std::string_view line)
    {
        ++lines;
        if (line.size() < 20 || !line.starts_with(" [ ")) return;
        const std::string_view arrow = line.substr(15, 5);
        if (arrow == " > ] ") ++sent;
        if (arrow == " < ] ") ++received;
    }
};

// Counts every line the log window gets as it arrives, then hands the change on to the
// window's own view.
class WindowLines : public forms::ControlObserver
{
public:
    explicit WindowLines(forms::Memo& memo) : memo_(memo), view_(memo.observer())
    {
        memo_.setObserver(this);
    }
    ~WindowLines() override { memo_.setObserver(view_); }
    WindowLines(const WindowLines&) = delete;
    WindowLines& operator=(const WindowLines&) = delete;

    void propertyChanged(forms::Property property) override
    {
        if (property == forms::Property::Lines && memo_.lineCount() == 0) ++emptied;
        if (view_ != nullptr) view_->propertyChanged(property);
    }
    void linesAppended(std::size_t firstNewLine) override
    {
        const auto& lines = memo_.lines();
        for (std::size_t i = firstNewLine; i < lines.size(); ++i) {
            const LineTally before = tally;
            tally.add(lines[i]);
            if (tally.sent != before.sent) mostAwaiting = std::max(mostAwaiting, ++awaiting);
            if (tally.received == before.received) continue;
            if (lines[i].find(kGreeting) != std::string::npos) {
                ++greetings;
            } else if (awaiting > 0) {
                --awaiting;
            }
        }
        if (view_ != nullptr) view_->linesAppended(firstNewLine);
    }
    // The device is back: what was sent before gets no answer.
    void lineLost() { awaiting = 0; }

    LineTally tally;
    long emptied = 0; // times the window was emptied (its line cap)
    long greetings = 0;
    long awaiting = 0;     // commands sent and not yet answered
    long mostAwaiting = 0; // the most at any moment

private:
    forms::Memo& memo_;
    forms::ControlObserver* view_;
};

// The log file's lines: each ends with CR LF, as the window splits an entry. A piece after the
// last CR LF would be a cut line; it counts, and is told.
LineTally fileLines(const std::string& path, bool& endsCut)
{
    std::ifstream file(path, std::ios::binary);
    const std::string text((std::istreambuf_iterator<char>(file)),
                           std::istreambuf_iterator<char>());
    LineTally tally;
    std::size_t start = 0;
    for (auto end = text.find("\r\n"); end != std::string::npos; end = text.find("\r\n", start)) {
        tally.add(std::string_view(text).substr(start, end - start));
        start = end + 2;
    }
    endsCut = start < text.size();
    if (endsCut) tally.add(std::string_view(text).substr(start));
    return tally;
}

struct Sample
{
    double minutes;
    long residentKiB;
    std::size_t descriptors;
    long simResidentKiB;
    long sent;
    int cycles;
};

void printSample(const Sample& s)
{
    std::printf("  %6.1f min  RSS %7ld KiB  descriptors %3zu  velmora-sim RSS %6ld KiB  "
                "commands %8ld  cycles %3d\n",
                s.minutes, s.residentKiB, s.descriptors, s.simResidentKiB, s.sent, s.cycles);
    std::fflush(stdout);
}

} // namespace

int main(int argc, char* argv[])
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") && qEnvironmentVariableIsEmpty("DISPLAY"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication qt(argc, argv);
    const int minutes = argc > 1 ? std::max(1, std::atoi(argv[1])) : 60;
    const int cycles = argc > 2 ? std::max(0, std::atoi(argv[2])) : 100;
    const qint64 runMs = qint64{minutes} * 60'000;
    // Memory and descriptors are compared from the end of the warm-up on: the first minute
    // (a third of a shorter run) fills the caches, the fonts and the log window once.
    const qint64 warmUpMs = std::min<qint64>(60'000, runMs / 3);
    const qint64 sampleEveryMs = std::clamp<qint64>(runMs / 12, 30'000, 300'000);

    const fs::path directory =
        fs::temp_directory_path() / ("velmora-soak-" + std::to_string(::getpid()));
    fs::create_directories(directory);
    fs::current_path(directory);
    const std::string link = (directory / "ttySIM").string();
    const std::string commandFile = (directory / "commands.txt").string();
    std::ofstream(commandFile, std::ios::binary) << kCommandFile;

    Simulator sim(
        VELMORA_SIM_PATH, link,
        {"--reply", "OK", "--delay", kAnswerDelayMs, "--greeting", std::string(kGreeting)});
    if (!sim.waitUntilReady()) {
        std::fprintf(stderr, "velmora-sim did not start\n");
        return 1;
    }
    Session session;
    auto& f = session.window();
    auto& program = session.main();
    WindowLines window(f.MainWindow);

    // Set up as a user would: time stamps, reconnection, the mode, the file, cyclic sending,
    // recording; then connect and start.
    if (!f.VisTime.checked()) f.VisTime.user().click();
    if (!f.AutoConnect.checked()) f.AutoConnect.user().click();
    f.RBAfterAns.user().click();
    session.pickInNextFileDialog(commandFile);
    f.ButtonReadFile.user().click();
    if (!f.CiklSend.checked()) f.CiklSend.user().click();
    if (f.StartLog.tag() == 0) f.StartLog.user().click();
    session.connect(link);
    if (!f.SendAsReconn.checked()) f.SendAsReconn.user().click();
    f.SendStart.user().click();
    if (!program.sendingModes.CommandFileMode() || !f.CiklSend.checked() ||
        !program.logRecording.LogFileActive() || !program.portLink.isOpen()) {
        std::fprintf(stderr,
                     "the set-up failed: command file %d, cyclic %d, recording %d, "
                     "port open %d\n",
                     program.sendingModes.CommandFileMode(), f.CiklSend.checked(),
                     program.logRecording.LogFileActive(), program.portLink.isOpen());
        return 1;
    }
    std::printf("soak: %d min, %d vanish/return cycles, %zu commands in the file, answers after "
                "%s ms; log file %s\n",
                minutes, cycles, f.OldCmdList.items().size(), kAnswerDelayMs,
                (directory / program.logRecording.LogFileName()).c_str());
    std::fflush(stdout);

    // What the simulator tells: each line heard, each vanishing and return.
    long heard = 0, vanished = 0, returned = 0;
    const auto readSimulator = [&] {
        for (const std::string& line : sim.lines()) {
            if (line.starts_with("heard: ")) ++heard;
            if (line == "vanished") ++vanished;
            if (line.starts_with("back: ")) ++returned;
        }
    };
    QSocketNotifier simOutput(sim.output, QSocketNotifier::Read);
    QObject::connect(&simOutput, &QSocketNotifier::activated, readSimulator);

    // Windows that opened on their own during the run, closed as a user would with OK.
    std::vector<std::string> modalTexts;
    long userRestarts = 0;

    enum class Step
    {
        Running,
        Gone,
        Returning,
        Stopping,
    };
    Step step = Step::Running;
    int cycle = 0;
    QElapsedTimer clock;
    clock.start();
    qint64 stepSince = 0;  // when the current step began
    qint64 lastSentAt = 0; // when the log last got a sent line
    long sentSeen = 0;     // the log's sent lines at lastSentAt
    long sentAtReturn = 0; // the log's sent lines when the device returned
    std::vector<double> resumeMs;
    long mostAwaitingTold = 0;
    const auto vanishAt = [&](int i) { return runMs * (i + 1) / (cycles + 1); };
    // Gone for 1 to 3 s, at spread-out moments of the watchdog's second.
    const auto goneFor = [&](int i) { return qint64{1000 + (i * 379) % 2000}; };

    std::vector<Sample> samples;
    qint64 nextSampleAt = warmUpMs;
    double cpuAtWarmUp = 0;
    qint64 warmUpAt = 0;
    std::map<std::string, std::string> descriptorsAtWarmUp;
    const auto sample = [&](qint64 now) {
        samples.push_back({static_cast<double>(now) / 60'000.0, bench::residentKiB(),
                           bench::openDescriptors().size(), sim.residentKiB(),
                           static_cast<long>(program.statistics.SentPacketCount()), cycle});
        printSample(samples.back());
    };

    QTimer tick;
    QObject::connect(&tick, &QTimer::timeout, [&] {
        const qint64 now = clock.elapsed();
        if (auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget())) {
            const auto* box = qobject_cast<QMessageBox*>(dialog);
            modalTexts.push_back(
                (box != nullptr ? box->text() : dialog->windowTitle()).toStdString());
            std::printf("  %6.1f min  a window opened: \"%s\" (closed with OK)\n", now / 60'000.0,
                        modalTexts.back().c_str());
            dialog->done(QDialog::Accepted);
            return;
        }
        if (window.mostAwaiting > mostAwaitingTold && window.mostAwaiting > 1) {
            mostAwaitingTold = window.mostAwaiting;
            std::printf("  %6.1f min  %ld commands awaited an answer at once (cycle %d)\n",
                        now / 60'000.0, mostAwaitingTold, cycle);
        }
        if (window.tally.sent != sentSeen) {
            sentSeen = window.tally.sent;
            lastSentAt = now;
        }
        const bool lime = f.ComPort.color() == forms::colors::kLime;
        switch (step) {
        case Step::Running:
            if (lime && now - lastSentAt > kStallMs) {
                std::printf("  %6.1f min  nothing sent for %lld s: Start clicked\n", now / 60'000.0,
                            kStallMs / 1000);
                ++userRestarts;
                f.SendStart.user().click();
                lastSentAt = now;
            }
            // The samples in between; the last is taken at the end.
            if (now >= nextSampleAt && now < runMs && now - stepSince > 1000) {
                if (warmUpAt == 0) {
                    warmUpAt = now;
                    cpuAtWarmUp = bench::cpuSeconds();
                    descriptorsAtWarmUp = bench::openDescriptors();
                }
                sample(now);
                nextSampleAt = (now / sampleEveryMs + 1) * sampleEveryMs;
            }
            if (cycle < cycles && now >= vanishAt(cycle)) {
                ::kill(sim.pid, SIGUSR1);
                step = Step::Gone;
                stepSince = now;
            } else if (now >= runMs && cycle == cycles) {
                // The end: the after-answer chain stops with the answer still on its way.
                f.RBManual.user().click();
                step = Step::Stopping;
                stepSince = now;
            }
            return;
        case Step::Gone:
            if (now - stepSince < goneFor(cycle)) return;
            ::kill(sim.pid, SIGUSR2);
            window.lineLost(); // sent while it was away, or as it went: no answer comes
            sentAtReturn = window.tally.sent;
            step = Step::Returning;
            stepSince = now;
            return;
        case Step::Returning:
            if (!lime || window.tally.sent == sentAtReturn) {
                if (lime && now - std::max(stepSince, lastSentAt) > kStallMs) {
                    std::printf("  %6.1f min  nothing sent after the return: Start clicked\n",
                                now / 60'000.0);
                    ++userRestarts;
                    f.SendStart.user().click();
                    lastSentAt = now;
                }
                return;
            }
            resumeMs.push_back(static_cast<double>(now - stepSince));
            ++cycle;
            step = Step::Running;
            stepSince = now;
            return;
        case Step::Stopping:
            if (now - stepSince < 2000) return;
            QCoreApplication::quit();
            return;
        }
    });
    tick.start(20);
    // However it goes, the run ends.
    QTimer::singleShot(runMs + qint64{cycles} * 30'000 + 60'000, [] { QCoreApplication::quit(); });
    const double cpuAtStart = bench::cpuSeconds();
    const double simCpuAtStart = sim.cpuSeconds();
    QCoreApplication::exec();
    tick.stop();

    const qint64 endedAt = clock.elapsed();
    const bool settledAtTheEnd = step == Step::Stopping;
    if (warmUpAt == 0) cpuAtWarmUp = cpuAtStart; // the run never settled after its warm-up
    readSimulator();
    sample(endedAt);
    const std::map<std::string, std::string> descriptorsAtEnd = bench::openDescriptors();
    const double cpuAtEnd = bench::cpuSeconds();
    const double simCpuAtEnd = sim.cpuSeconds();
    const long sentCounter = program.statistics.SentPacketCount();
    const std::uint64_t reconnections = program.portLink.openCount() - 1;
    const std::string logFile = program.logRecording.LogFileName();
    const LineTally windowTally = window.tally;
    const std::size_t windowHolds = f.MainWindow.lineCount();
    const long emptied = window.emptied;
    if (!session.program.close()) std::fprintf(stderr, "the program did not close\n");
    bool endsCut = false;
    const LineTally file = fileLines(logFile, endsCut);

    const double hours = static_cast<double>(endedAt) / 3'600'000.0;
    const double steadyHours = static_cast<double>(endedAt - warmUpAt) / 3'600'000.0;
    std::printf("\nduration: %.1f min%s\n", static_cast<double>(endedAt) / 60'000.0,
                settledAtTheEnd ? "" : " (ended by the time limit, never settled at its end)");
    std::printf("cycles: %d of %d vanish/return cycles; reconnections by the watchdog %llu; "
                "the simulator vanished %ld times and returned %ld times\n",
                cycle, cycles, static_cast<unsigned long long>(reconnections), vanished, returned);
    if (!resumeMs.empty()) {
        std::sort(resumeMs.begin(), resumeMs.end());
        std::printf("sending resumed after each return: median %.0f ms, worst %.0f ms "
                    "(the reopening, the 2 s pause, the send on connection)\n",
                    resumeMs[resumeMs.size() / 2], resumeMs.back());
    }
    std::printf("commands sent: %ld by the program's counter, %ld sent lines logged (%s), %ld "
                "heard by velmora-sim (%ld went out as the line vanished)\n",
                sentCounter, windowTally.sent,
                sentCounter == windowTally.sent ? "equal" : "UNEQUAL", heard, sentCounter - heard);
    const long answers = windowTally.received - window.greetings;
    std::printf("answers logged: %ld, and %ld greetings (%ld lines heard but not answered before "
                "the line vanished)\n",
                answers, window.greetings, heard - answers);
    const bool oneAtATime = window.mostAwaiting <= 1;
    std::printf("commands awaiting an answer at once: at most %ld (%s)\n", window.mostAwaiting,
                oneAtATime ? "one command per answer" : "MORE THAN ONE: a chain was doubled");
    std::printf("log window: %ld lines logged (counted as they came; the window emptied itself "
                "%ld times at its line cap and holds %zu now)\n",
                windowTally.lines, emptied, windowHolds);
    std::printf("log file: %ld lines (%ld sent, %ld received)%s\n", file.lines, file.sent,
                file.received, endsCut ? ", the last one cut" : "");
    const bool match = file.lines == windowTally.lines && file.sent == windowTally.sent &&
                       file.received == windowTally.received && !endsCut;
    std::printf("log file against the window: %s\n", match ? "MATCH" : "MISMATCH");

    std::printf("resident memory and descriptors (the first sample after %lld s of warm-up, "
                "then every %lld s, the last at the end):\n",
                warmUpMs / 1000, sampleEveryMs / 1000);
    for (const Sample& s : samples)
        printSample(s);
    const Sample& first = samples.front();
    const Sample& last = samples.back();
    std::printf("resident memory: %ld KiB after the warm-up, %ld KiB at the end (%+ld KiB); "
                "velmora-sim %ld KiB, %ld KiB\n",
                first.residentKiB, last.residentKiB, last.residentKiB - first.residentKiB,
                first.simResidentKiB, last.simResidentKiB);
    std::printf("descriptors: %zu after the warm-up, %zu at the end\n", first.descriptors,
                last.descriptors);
    bench::tellDifference(descriptorsAtWarmUp, descriptorsAtEnd);
    std::printf("CPU: %.1f s over the run = %.1f s per hour (%.1f s per hour after the "
                "warm-up); velmora-sim %.1f s = %.1f s per hour\n",
                cpuAtEnd - cpuAtStart, (cpuAtEnd - cpuAtStart) / hours,
                (cpuAtEnd - cpuAtWarmUp) / steadyHours, simCpuAtEnd - simCpuAtStart,
                (simCpuAtEnd - simCpuAtStart) / hours);
    std::printf("windows that opened on their own: %zu; Start clicked after a stop: %ld\n",
                modalTexts.size(), userRestarts);
    std::map<std::string, int> seen;
    for (const std::string& text : modalTexts)
        ++seen[text];
    for (const auto& [text, times] : seen)
        std::printf("  \"%s\" %d times\n", text.c_str(), times);

    const bool descriptorsGrew = last.descriptors > first.descriptors;
    fs::current_path(fs::temp_directory_path());
    fs::remove_all(directory);
    return match && oneAtATime && !descriptorsGrew && cycle == cycles ? 0 : 1;
}
