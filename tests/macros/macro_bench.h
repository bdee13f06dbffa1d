#pragma once

#include "macros/help_editor.h"
#include "macros/macro_editor.h"
#include "macros/macro_panel.h"
#include "macros/macro_store.h"
#include "tests/support/port_bench.h"
#include "window/edit_help_cmd_window.h"

namespace velmora::test {

// The macro panel, the editor mode and the macro help editor on a bench's window, built and
// wired as the main window builds and wires them: the store behind them, its file in the
// bench's directory, the sends going through the bench's send path. The sending modes are not
// on the bench: the panel reads the mode from its radio button, and no command file is listed.
class MacroBench
{
public:
    // What the directory holds when the bench is built.
    enum class MacroFile
    {
        // An intact "CmdConfig" of the 100 default lists, loaded as the start-up loads it: a
        // returning user's program.
        DefaultsLoaded,
        // Nothing yet: the test puts its own file there (or none) and calls loadAtStartUp().
        NotLoaded,
    };

    explicit MacroBench(PortBench& bench, MacroFile file = MacroFile::DefaultsLoaded);

    // The start-up's macro steps: "CmdConfig" read into the store (a missing or damaged one
    // told and rebuilt, one that cannot be read told by the window), list 1 on the panel.
    void loadAtStartUp();

    PortBench& b;
    window::MainForm& form;
    window::TFormEditHelpCmd FormEditHelpCmd;
    macros::MacroStore MacroStore; // the 100 macro lists, one fixed block
    macros::MacroPanel macroPanel;
    macros::MacroEditor macroEditor;
    macros::HelpEditor helpEditor;
};

// The bytes of an intact "CmdConfig" of the 100 default lists.
const std::string& defaultMacroFile();

} // namespace velmora::test
