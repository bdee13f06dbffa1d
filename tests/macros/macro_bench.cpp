/*
 * Builds the macro panel, the editor mode and the help editor over a bench's main window, and
 * wires them to its controls. Construction creates the help-edit window, the store, the panel, the
 * editor and the help editor in that order, and each later one holds references to earlier ones.
 * It then hooks every macro button and box, and the list controls, to them. With DefaultsLoaded it
 * writes the default "CmdConfig" into the current directory and runs loadAtStartUp(), which reads
 * that file into the store and shows list 1. With NotLoaded the test takes both steps itself.
 */
#include "tests/macros/macro_bench.h"

#include "macros/cmd_config_file.h"

#include <fstream>
#include <memory>

namespace velmora::test {

const std::string& defaultMacroFile()
{
    // Built on the first call only and kept for the rest of the run. The store lives just inside
    // the lambda, so its bytes are copied into the string before the store is destroyed.
    static const std::string defaults = [] {
        auto store = std::make_unique<macros::MacroStore>();
        store->setDefaults();
        return std::string(store->bytes());
    }();
    return defaults;
}

// Members start in their declaration order, not in the order of this list. The store must be
// declared before the panel, the panel before the editor, and both before the help editor, because
// each takes references to the earlier ones.
MacroBench::MacroBench(PortBench& bench, MacroFile file)
    : b(bench), form(bench.form), FormEditHelpCmd(bench.boundary),
      macroPanel({.macroButtons = form.macroButtons,
                  .macroEdits = form.macroEdits,
                  .helpLines = form.helpLines,
                  .CBLists = form.CBLists,
                  .STListName = form.STListName,
                  .ListNameEDT = form.ListNameEDT,
                  .RBName = form.RBName,
                  .ListInc = form.ListInc,
                  .ListDec = form.ListDec,
                  .EditAllCmd = form.EditAllCmd,
                  .RBSel = form.RBSel,
                  .MainStrCmd = form.MainStrCmd,
                  .ButtonSend = form.ButtonSend},
                 {.store = MacroStore, .send = bench.send, .dialogs = bench.dialogs}),
      macroEditor({.EditAllCmd = form.EditAllCmd,
                   .CBLists = form.CBLists,
                   .STListName = form.STListName,
                   .ListNameEDT = form.ListNameEDT,
                   .DelList = form.DelList,
                   .SaveF = form.SaveF,
                   .ListInc = form.ListInc,
                   .ListDec = form.ListDec,
                   .StaticText1 = form.StaticText1,
                   .OldCommandsBT = form.OldCommandsBT,
                   .ButtonReadFile = form.ButtonReadFile,
                   .macroButtons = form.macroButtons,
                   .macroEdits = form.macroEdits,
                   .helpLines = form.helpLines,
                   .RBName = form.RBName,
                   .RbData = form.RbData,
                   .FormEditHelpCmd = FormEditHelpCmd},
                  {.store = MacroStore,
                   .panel = macroPanel,
                   .dialogs = bench.dialogs,
                   .status = bench.statusLine}),
      helpEditor({.FormEditHelpCmd = FormEditHelpCmd,
                  .CmdName = FormEditHelpCmd.CmdName,
                  .CmdData = FormEditHelpCmd.CmdData,
                  .helpBoxes = FormEditHelpCmd.helpBoxes,
                  .helpLines = form.helpLines},
                 {.store = MacroStore, .panel = macroPanel, .editor = macroEditor})
{
    // Macros are numbered from 1 to kMacroCount while the vectors count from 0, so macro k sits at
    // index k - 1. Every handler captures this, so the bench must stay where it was built.
    for (int k = 1; k <= macros::kMacroCount; ++k) {
        forms::Button& button = *form.macroButtons[static_cast<std::size_t>(k - 1)];
        forms::Edit& edit = *form.macroEdits[static_cast<std::size_t>(k - 1)];
        button.onClick = [this, k] { macroPanel.ButtonCmdClick(k); };
        button.onMouseMove = [this, k] { macroPanel.ButtonCmdHelp(k); };
        edit.onMouseMove = [this, k] { macroPanel.EditCmdHelp(k); };
        edit.onEnter = [this, k] { macroPanel.ShowHelpAsFocus(k); };
        edit.onChange = [this, k] { macroEditor.SaveEditTextCmd(k); };
        edit.onDblClick = [this, k] { macroEditor.ShowWindowEdtHelp(k); };
        // The start-up gives the grid its tool-tips, which show the other facet.
        button.setShowHint(true);
        edit.setShowHint(true);
    }
    form.CBLists.onClick = [this] { macroPanel.CBListsClick(); };
    form.CBLists.onDblClick = [this] { macroPanel.CBListsDblClick(); };
    form.STListName.onDblClick = [this] { macroPanel.STListNameDblClick(); };
    form.ListInc.onClick = [this] { macroPanel.ListIncClick(); };
    form.ListDec.onClick = [this] { macroPanel.ListDecClick(); };
    form.RBName.onClick = [this] { macroPanel.RBNameClick(); };
    form.RbData.onClick = [this] { macroPanel.RbDataClick(); };
    form.EditAllCmd.onClick = [this] { macroEditor.EditAllCmdClick(); };
    form.DelList.onClick = [this] { macroEditor.DelListClick(); };
    form.SaveF.onClick = [this] { macroEditor.SaveFClick(); };

    if (file == MacroFile::DefaultsLoaded) {
        // The temporary stream is closed at the end of this statement, so the file is complete
        // before loadAtStartUp() reads it.
        std::ofstream(macros::kCmdConfigName, std::ios::binary) << defaultMacroFile();
        loadAtStartUp();
    }
}

void MacroBench::loadAtStartUp()
{
    // The file is read before list 1 is shown, so the panel shows the loaded texts rather than
    // what the store held before the load.
    form.boundary().run([this] { macroPanel.LoadCmdConfig(); });
    macroPanel.showList(1);
}

} // namespace velmora::test
