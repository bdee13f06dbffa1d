// The macro store at its fullest, measured in the real window on Qt's offscreen platform:
//   start-up to the window with a 10 MB "CmdConfig" whose every text is as long as it can be,
//   and the share of it that loads the store; saving it ("Сохранить"); switching lists (48
//   captions and hints, the 100 list names); resident memory.
#include "bench/macro_bench.h"
#include "bench/session.h"

#include "app/application.h"
#include "forms/user_input.h"
#include "macros/cmd_config_file.h"
#include "macros/macro_store.h"
#include "platform/system.h"
#include "qtview/form_view.h"
#include "qtview/qt_dialogs.h"

#include <QApplication>
#include <QElapsedTimer>
#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <string>

namespace {

using velmora::bench::AnsweringDialogs;
using velmora::bench::residentKiB;
using velmora::bench::writeDefaultCmdConfig;

// Cycles through 26 characters starting at `first`. For example, text(5, 'A') gives "ABCDE", and
// position 26 starts again at 'A'.
std::string text(std::size_t length, char first)
{
    std::string result(length, ' ');
    for (std::size_t i = 0; i < length; ++i)
        result[i] = static_cast<char>(first + i % 26);
    return result;
}

// Fills every list through the store's own setters: a 150-character list name and, for each macro,
// a 50-character name, a 250-character command and 150-character help lines. It then writes the
// store's bytes as "CmdConfig" in the current directory, replacing any file already there.
void writeFullCmdConfig()
{
    using namespace velmora::macros;
    auto store = std::make_unique<MacroStore>();
    // Starts from the defaults, so any field the loops below do not set keeps its default value.
    store->setDefaults();
    for (int n = 1; n <= kListCount; ++n) {
        store->SetListName(n, text(150, 'A'));
        for (int k = 1; k <= kMacroCount; ++k) {
            store->SetMacroName(n, k, text(50, 'a'));
            store->SetMacroCommand(n, k, text(250, 'A'));
            for (int j = 1; j <= kHelpLineCount; ++j)
                store->SetMacroHelp(n, k, j, text(150, 'a'));
        }
    }
    std::ofstream("CmdConfig", std::ios::binary) << store->bytes();
}

// Turns nanoseconds into fractional milliseconds. For example, 2,500,000 ns gives 2.5.
double elapsedMs(const QElapsedTimer& timer)
{
    return static_cast<double>(timer.nsecsElapsed()) / 1e6;
}

// Milliseconds from creating the program to its window drawn, in the current directory.
double timeOneStart()
{
    auto serial = velmora::makeSystemSerial();
    auto ports = velmora::makeSystemPortEnumerator();
    auto clock = velmora::makeSystemClock();
    AnsweringDialogs dialogs;
    QElapsedTimer startup;
    // The timer starts before the program object exists, so the figure covers its construction,
    // start(), showing the view and one pass of the event queue.
    startup.start();
    velmora::app::Application program({*serial, *ports, *clock, dialogs});
    program.start();
    velmora::qtview::FormView view(program.mainWindow().form);
    view.show();
    QApplication::processEvents();
    return elapsedMs(startup);
}

} // namespace

// Every start runs in the same temporary directory, so which "CmdConfig" is present decides what
// is measured.
void macroBench()
{
    const std::filesystem::path directory =
        std::filesystem::temp_directory_path() / "velmora-bench-macros";
    std::filesystem::create_directories(directory);
    std::filesystem::current_path(directory);
    // Warm-up, then the same start with a file of empty lists, a full file, and none at all.
    writeDefaultCmdConfig();
    // This first start is thrown away; only the starts after it are reported.
    timeOneStart();
    const double emptyListsMs = timeOneStart();
    writeFullCmdConfig();
    const double fullMs = timeOneStart();
    // With the file gone, the next start is a first start, as the message below says.
    std::filesystem::remove("CmdConfig");
    const double firstStartMs = timeOneStart();
    std::printf("macros: start-up to the window %.1f ms with a full 10 MB CmdConfig, %.1f ms with "
                "one of empty lists, %.1f ms at a first start (which writes the file)\n",
                fullMs, emptyListsMs, firstStartMs);

    writeFullCmdConfig();
    // Taken before the window block, so the two memory figures show what the loaded store and
    // window add.
    const long memoryBefore = residentKiB();
    {
        auto serial = velmora::makeSystemSerial();
        auto ports = velmora::makeSystemPortEnumerator();
        auto clock = velmora::makeSystemClock();
        velmora::qtview::QtDialogs dialogs;

        QElapsedTimer startup;
        startup.start();
        velmora::app::Application program({*serial, *ports, *clock, dialogs});
        program.start();
        velmora::qtview::FormView view(program.mainWindow().form);
        // The owner can only be set once the view exists, which is why this comes after the
        // FormView is built.
        dialogs.setOwner(&view);
        view.show();
        QApplication::processEvents();
        const double startupMs = elapsedMs(startup);

        auto& w = program.mainWindow();
        // The same work again: read, check and show list 1.
        QElapsedTimer load;
        load.start();
        // Runs inside the form's boundary, as the start-up load does.
        program.mainWindow().form.boundary().run([&w] { w.macroPanel.LoadCmdConfig(); });
        QApplication::processEvents();
        const double loadMs = elapsedMs(load);

        QElapsedTimer part;
        part.start();
        // Reading the file and showing list 1 are timed apart from the combined reload above, and
        // drawing is timed last, in its own event pass.
        velmora::macros::CmdConfigFile file(w.MacroStore);
        file.read();
        const double readMs = elapsedMs(part);
        part.restart();
        w.macroPanel.ReadListCmd(1);
        const double showMs = elapsedMs(part);
        part.restart();
        QApplication::processEvents();
        const double paintMs = elapsedMs(part);
        std::printf("macros: of which reading the list names and checking the records %.2f ms, "
                    "showing list 1 (its macros read) %.2f ms, drawing it %.1f ms\n",
                    readMs, showMs, paintMs);

        double switchTotal = 0;
        double switchMax = 0;
        constexpr int kSwitches = 200;
        for (int i = 0; i < kSwitches; ++i) {
            QElapsedTimer one;
            one.start();
            // Since 37 and 100 share no factor, 100 steps reach each index from 0 to 99 once, so
            // 200 switches visit every list twice. The indices jump about rather than going in
            // order, for example 1, 38, 75, 12.
            w.form.CBLists.user().select((i * 37 + 1) % 100);
            QApplication::processEvents();
            const double ms = elapsedMs(one);
            switchTotal += ms;
            switchMax = std::max(switchMax, ms);
        }

        w.form.EditAllCmd.user().click();
        QApplication::processEvents();
        double saveTotal = 0;
        double saveMax = 0;
        constexpr int kSaves = 10;
        for (int i = 0; i < kSaves; ++i) {
            QElapsedTimer one;
            one.start();
            // The timer is read straight after the click, with no event pass, so only the work
            // done inside the click is counted.
            w.form.SaveF.user().click();
            const double ms = elapsedMs(one);
            saveTotal += ms;
            saveMax = std::max(saveMax, ms);
        }
        // The size of the file as the last save left it.
        const auto size = std::filesystem::file_size("CmdConfig");

        std::printf("macros: in the window: start-up %.1f ms, loading the store again and "
                    "showing list 1 %.1f ms\n",
                    startupMs, loadMs);
        std::printf("macros: switching lists %.2f ms on average, %.2f ms at most (%d switches)\n",
                    switchTotal / kSwitches, switchMax, kSwitches);
        std::printf("macros: saving %.1f ms on average, %.1f ms at most (%d saves, %ju bytes "
                    "each, flushed to the disk)\n",
                    saveTotal / kSaves, saveMax, kSaves, static_cast<std::uintmax_t>(size));
        // Read while the program and its store are still alive inside this block.
        std::printf("macros: resident memory %ld KiB with the store loaded (%ld KiB before the "
                    "window)\n",
                    residentKiB(), memoryBefore);
    }
    // Moves out of the directory before removing it, so the process is no longer working inside
    // it.
    std::filesystem::current_path(std::filesystem::temp_directory_path());
    std::filesystem::remove_all(directory);
}
