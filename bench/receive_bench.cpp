// Measures the program as it runs in its real window, connected to a pseudo-terminal:
//   idle     CPU time and wake-ups of the user-interface thread over 30 s with an open, idle port
//   text     4 MiB of 64-byte text lines pushed through the port as fast as they are read,
//            with the log recorded to a file; MiB/s, CPU time, and the file checked byte for byte
//   utf8     the same with lines of Russian text in UTF-8, which the log shows as UTF-8
//   hex      the same with binary bytes shown in HEX
//   startup  time from a process's start to its window drawn, and its resident memory once it
//            idles, with no state files and with the default store, each start in a process of
//            its own
//   macros   a full 10 MB macro file: start-up, saving, switching lists, memory
// Prints one line per figure. Runs on Qt's offscreen platform unless a display is chosen.
#include "app/application.h"
#include "bench/macro_bench.h"
#include "bench/session.h"
#include "bench/startup_bench.h"
#include "forms/user_input.h"
#include "platform/system.h"
#include "qtview/form_view.h"
#include "qtview/qt_dialogs.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QTimer>
#include <algorithm>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <poll.h>
#include <pty.h>
#include <sstream>
#include <string>
#include <sys/resource.h>
#include <sys/syscall.h>
#include <termios.h>
#include <thread>
#include <unistd.h>

namespace {

using velmora::app::TForm1;
using namespace velmora::bench;

constexpr std::size_t kPayload = 4 * 1024 * 1024;

// The far end of the line: a pseudo-terminal whose slave side the program opens.
struct Peer
{
    Peer()
    {
        if (openpty(&master, &slave, nullptr, nullptr, nullptr) != 0) std::perror("openpty");
        path = ttyname(slave);
        termios raw{};
        tcgetattr(master, &raw);
        cfmakeraw(&raw);
        tcsetattr(master, TCSANOW, &raw);
    }
    ~Peer()
    {
        close(master);
        close(slave);
    }
    // Writes everything, waiting while the program's side is full.
    void push(const std::string& bytes)
    {
        std::size_t done = 0;
        while (done < bytes.size()) {
            const ssize_t n = write(master, bytes.data() + done, bytes.size() - done);
            if (n > 0) {
                done += static_cast<std::size_t>(n);
            } else if (n < 0 && errno != EAGAIN && errno != EINTR) {
                std::perror("peer write");
                return;
            } else {
                pollfd writable{master, POLLOUT, 0};
                poll(&writable, 1, 100);
            }
        }
    }
    int master = -1;
    int slave = -1;
    std::string path;
};

void idle(int seconds)
{
    // Start-up writes the history file into the current directory: give it one of its own.
    const std::filesystem::path directory =
        std::filesystem::temp_directory_path() / "velmora-bench-idle";
    std::filesystem::create_directories(directory);
    std::filesystem::current_path(directory);
    Peer peer;
    Session session;
    session.connect(peer.path);
    session.runFor(500); // settle
    const auto [cpu, wakes] = measureIdle(session, seconds);
    std::printf("idle: %d s with an open idle port: CPU %.1f ms (%.3f %% of one core), %ld "
                "wake-ups (%.2f per second)\n",
                seconds, cpu * 1000, cpu * 100 / seconds, wakes,
                static_cast<double>(wakes) / seconds);
    std::filesystem::current_path(std::filesystem::temp_directory_path());
    std::filesystem::remove_all(directory);
}

std::string readFile(const std::string& name)
{
    std::ifstream file(name, std::ios::binary);
    std::stringstream content;
    content << file.rdbuf();
    return content.str();
}

// Whether the text log file holds every received byte in order. The stream's CR LF is shown
// as a line break, a lone LF adds nothing, and the file ends every log line with CR LF (a
// packet that ended with CR LF keeps only its CR before that). So with the LFs left out of
// both, the file must be the stream with one CR added at the end of each log line and nothing
// else: no byte lost, changed or moved.
bool textFileHoldsStream(const std::string& recorded, const std::string& stream)
{
    std::string sent;
    for (const char c : stream)
        if (c != '\n') sent += c;
    std::size_t at = 0;
    for (const char c : recorded) {
        if (c == '\n') continue;
        if (at < sent.size() && c == sent[at]) {
            ++at;
        } else if (c != '\r') {
            return false; // neither the next byte of the stream nor a line end
        }
    }
    return at == sent.size();
}

std::string hexPairsToBytes(const std::string& text)
{
    std::string bytes;
    bytes.reserve(text.size() / 3 + 1);
    auto digit = [](char c) { return c <= '9' ? c - '0' : c - 'A' + 10; };
    for (std::size_t i = 0; i + 1 < text.size();) {
        if (text[i] == ' ' || text[i] == '\r' || text[i] == '\n') {
            ++i;
            continue;
        }
        bytes += static_cast<char>(digit(text[i]) * 16 + digit(text[i + 1]));
        i += 2;
    }
    return bytes;
}

enum class Stream
{
    Text,
    Utf8,
    Hex,
};

const char* nameOf(Stream kind)
{
    switch (kind) {
    case Stream::Text:
        return "text";
    case Stream::Utf8:
        return "utf8";
    case Stream::Hex:
        return "hex";
    }
    return "";
}

// 4 MiB of what the stream carries: binary bytes, or numbered 64-byte lines of text.
std::string payloadOf(Stream kind)
{
    std::string payload;
    payload.reserve(kPayload);
    if (kind == Stream::Hex) {
        for (std::size_t i = 0; i < kPayload; ++i)
            payload += static_cast<char>((i * 7 + i / 256) & 0xFF);
        return payload;
    }
    for (std::size_t line = 0; payload.size() < kPayload; ++line) {
        char text[80];
        if (kind == Stream::Text) {
            std::snprintf(text, sizeof text,
                          "%08zu the quick brown fox jumps over the lazy dog 012345678\r\n", line);
        } else {
            // 64 bytes: 23 of its letters take two each.
            std::snprintf(text, sizeof text, "%08zu съешь ещё этих мягких булок 01\r\n", line);
        }
        payload.append(text, 64);
    }
    payload.resize(kPayload);
    return payload;
}

void stream(Stream kind)
{
    const bool hex = kind == Stream::Hex;
    const std::string payload = payloadOf(kind);

    const std::filesystem::path directory =
        std::filesystem::temp_directory_path() / "velmora-bench";
    std::filesystem::remove_all(directory);
    std::filesystem::create_directories(directory);
    std::filesystem::current_path(directory);

    Peer peer;
    Session session;
    TForm1& w = session.main();
    session.connect(peer.path);
    if (hex) w.form.RBHEX.user().click();
    w.form.StartLog.user().click();

    const long memoryBefore = residentKiB();
    const double cpuBefore = cpuSeconds();
    QElapsedTimer elapsed;
    elapsed.start();
    std::thread pusher([&] { peer.push(payload); });
    QTimer done;
    QObject::connect(&done, &QTimer::timeout, [&] {
        if (w.statistics.RxByteTotal() >= kPayload && w.receive.RxLen() == 0)
            QCoreApplication::quit();
    });
    done.setTimerType(Qt::PreciseTimer);
    done.start(1);
    QTimer::singleShot(120'000, [] { QCoreApplication::quit(); });
    QCoreApplication::exec();
    const double seconds = elapsed.nsecsElapsed() / 1e9;
    const double cpu = cpuSeconds() - cpuBefore;
    pusher.join();

    const std::string logName = w.logRecording.LogFileName();
    session.program.close();
    const std::string recorded = readFile(logName);
    const bool whole =
        hex ? hexPairsToBytes(recorded) == payload : textFileHoldsStream(recorded, payload);
    std::printf(
        "%s: %.1f MiB in %.2f s = %.1f MiB/s, CPU %.2f s, %u bytes read, log file %s (%zu bytes), "
        "resident memory %ld KiB before, %ld KiB after\n",
        nameOf(kind), kPayload / 1048576.0, seconds, kPayload / 1048576.0 / seconds, cpu,
        w.statistics.RxByteTotal(),
        whole ? "holds every byte in order" : "DIFFERS from what was sent", recorded.size(),
        memoryBefore, residentKiB());
    std::filesystem::current_path(std::filesystem::temp_directory_path());
    std::filesystem::remove_all(directory);
}

} // namespace

int main(int argc, char* argv[])
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") && qEnvironmentVariableIsEmpty("DISPLAY")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    QApplication qt(argc, argv);
    const std::string what = argc > 1 ? argv[1] : "all";
    const int idleSeconds = argc > 2 ? std::atoi(argv[2]) : 30;

    if (what == "start-once") return startOnce();
    if (what == "startup" || what == "all") startupBench();
    if (what == "macros" || what == "all") macroBench();
    if (what == "idle" || what == "all") idle(idleSeconds);
    if (what == "text" || what == "all") stream(Stream::Text);
    if (what == "utf8" || what == "all") stream(Stream::Utf8);
    if (what == "hex" || what == "all") stream(Stream::Hex);
    return 0;
}
