// Start-up in processes of their own, as qtview/main.cpp starts the program: the style, the
// icon, the state files, the window drawn.
#include "bench/startup_bench.h"
#include "bench/session.h"

#include "app/application.h"
#include "macros/cmd_config_file.h"
#include "platform/system.h"
#include "qtview/form_view.h"
#include "qtview/program_icon.h"
#include "qtview/program_style.h"
#include "qtview/translation.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QTimer>
#include <algorithm>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

extern char** environ;

namespace {

namespace fs = std::filesystem;
using namespace velmora::bench;

long long monotonicNs()
{
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<long long>(now.tv_sec) * 1'000'000'000LL + now.tv_nsec;
}

// Whether any of Qt's image format plugins is loaded into this process.
bool imageFormatPluginLoaded()
{
    std::ifstream maps("/proc/self/maps");
    std::string line;
    while (std::getline(maps, line))
        if (line.find("/imageformats/") != std::string::npos) return true;
    return false;
}

struct Start
{
    double ms = -1;            // from the process's start to its window drawn
    long residentKiB = -1;     // after a second of idling
    double storeLoadMs = -1;   // loading "CmdConfig" again and showing list 1, in the window
    bool imagePlugins = false; // an image format plugin was loaded
};

// Starts this program once in `folder` and reads what its start printed.
Start startIn(const char* self, const fs::path& folder)
{
    const fs::path previous = fs::current_path();
    fs::current_path(folder);
    int out[2];
    if (pipe(out) != 0) std::perror("pipe");
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, out[0]);
    std::string program = self;
    std::string mode = "start-once";
    char* argv[] = {program.data(), mode.data(), nullptr};
    const long long began = monotonicNs();
    pid_t pid = -1;
    if (posix_spawn(&pid, self, &actions, nullptr, argv, environ) != 0) std::perror(self);
    posix_spawn_file_actions_destroy(&actions);
    ::close(out[1]);
    std::string printed;
    char buffer[4096];
    for (ssize_t n; (n = ::read(out[0], buffer, sizeof buffer)) > 0;)
        printed.append(buffer, static_cast<std::size_t>(n));
    ::close(out[0]);
    waitpid(pid, nullptr, 0);
    fs::current_path(previous);

    Start start;
    long long shownNs = 0;
    int plugins = 0;
    if (std::sscanf(printed.c_str(), "shown %lld resident %ld store %lf plugins %d", &shownNs,
                    &start.residentKiB, &start.storeLoadMs, &plugins) == 4) {
        start.ms = static_cast<double>(shownNs - began) / 1e6;
        start.imagePlugins = plugins != 0;
    } else {
        std::fprintf(stderr, "startup: a start printed \"%s\"\n", printed.c_str());
    }
    return start;
}

double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values.empty() ? -1 : values[values.size() / 2];
}

struct Figures
{
    std::vector<double> ms;
    std::vector<double> residentKiB;
    std::vector<double> storeLoadMs;
    bool imagePlugins = false;

    void add(const Start& start)
    {
        ms.push_back(start.ms);
        residentKiB.push_back(static_cast<double>(start.residentKiB));
        storeLoadMs.push_back(start.storeLoadMs);
        imagePlugins = imagePlugins || start.imagePlugins;
    }
};

void emptyFolder(const fs::path& folder)
{
    fs::remove_all(folder);
    fs::create_directories(folder);
}

} // namespace

int startOnce()
{
    // As qtview/main.cpp, after the QApplication that main() made already.
    const velmora::qtview::Translation translation = velmora::qtview::Translation::forUser();
    QApplication::setApplicationName(QStringLiteral("Velmora"));
    QApplication::setStyle(velmora::qtview::makeProgramStyle());
    QApplication::setWindowIcon(velmora::qtview::programIcon());
    auto serial = velmora::makeSystemSerial();
    auto ports = velmora::makeSystemPortEnumerator();
    auto clock = velmora::makeSystemClock();
    AnsweringDialogs dialogs; // a first start's message, answered at once
    velmora::app::Application program({*serial, *ports, *clock, dialogs});
    program.start();
    velmora::qtview::FormView window(program.mainWindow().form, translation);
    window.show();
    QApplication::processEvents();
    const long long shownNs = monotonicNs();

    QTimer::singleShot(1000, [] { QCoreApplication::quit(); });
    QCoreApplication::exec();
    const long resident = residentKiB();
    const bool plugins = imageFormatPluginLoaded();

    // The store's share: the same load again, now that the file is in the page cache as well.
    auto& w = program.mainWindow();
    QElapsedTimer load;
    load.start();
    w.form.boundary().run([&w] { w.macroPanel.LoadCmdConfig(); });
    const double loadMs = static_cast<double>(load.nsecsElapsed()) / 1e6;

    std::printf("shown %lld resident %ld store %.2f plugins %d\n", shownNs, resident, loadMs,
                plugins ? 1 : 0);
    std::fflush(stdout);
    program.close();
    return 0;
}

void startupBench()
{
    // Started again from its own folders: by its full name.
    const std::string program = fs::read_symlink("/proc/self/exe").string();
    const char* self = program.c_str();
    const fs::path base = fs::temp_directory_path() / "velmora-bench-start";
    const fs::path fresh = base / "no-state-files";
    const fs::path returning = base / "default-store";
    // What a first start leaves: the default "CmdConfig" and the settings file.
    emptyFolder(returning);
    startIn(self, returning);
    std::printf("startup: the default store's folder holds");
    for (const auto& entry : fs::directory_iterator(returning))
        std::printf(" %s (%ju bytes)", entry.path().filename().c_str(),
                    static_cast<std::uintmax_t>(entry.file_size()));
    std::printf("\n");

    // Taken in turns, so that whatever else the machine does falls on both alike.
    constexpr int kStarts = 9;
    Figures first;
    Figures again;
    for (int i = 0; i < kStarts; ++i) {
        emptyFolder(fresh);
        first.add(startIn(self, fresh));
        again.add(startIn(self, returning));
    }
    fs::remove_all(base);

    const double firstMs = median(first.ms);
    const double againMs = median(again.ms);
    std::printf("startup: process start to window drawn, median of %d starts, each in a process "
                "of its own; resident memory (VmRSS) after the window idled for a second:\n",
                kStarts);
    std::printf("startup:   no state files (a first start: it writes the default store)  "
                "%6.1f ms  (%.1f..%.1f), %6.0f KiB resident\n",
                firstMs, *std::min_element(first.ms.begin(), first.ms.end()),
                *std::max_element(first.ms.begin(), first.ms.end()), median(first.residentKiB));
    std::printf("startup:   default store (10 MB CmdConfig and the settings file)         "
                "%6.1f ms  (%.1f..%.1f), %6.0f KiB resident; %+.0f%% against no state files\n",
                againMs, *std::min_element(again.ms.begin(), again.ms.end()),
                *std::max_element(again.ms.begin(), again.ms.end()), median(again.residentKiB),
                (againMs / firstMs - 1) * 100);
    // A first start writes a store of its own, so no start goes without one: the store's share is
    // its load, timed again in the window.
    std::printf("startup:   loading the default store again in the window, and showing list 1: "
                "%.2f ms, %.1f%% of a start with it\n",
                median(again.storeLoadMs), median(again.storeLoadMs) / againMs * 100);
    std::printf("startup:   image format plugins loaded: %s\n",
                first.imagePlugins || again.imagePlugins ? "yes" : "none");
}
