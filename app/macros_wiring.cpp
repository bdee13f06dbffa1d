// The macro panel, the editor mode and the help panel wired to their controls.
#include "app/main_window.h"

namespace velmora::app {

void TForm1::wireMacros()
{
    auto& f = form;
    for (int k = 1; k <= macros::kMacroCount; ++k) {
        forms::Button& button = *f.macroButtons[static_cast<std::size_t>(k - 1)];
        forms::Edit& edit = *f.macroEdits[static_cast<std::size_t>(k - 1)];
        button.onClick = [this, k] { macroPanel.ButtonCmdClick(k); };
        button.onMouseMove = [this, k] { macroPanel.ButtonCmdHelp(k); };
        edit.onMouseMove = [this, k] { macroPanel.EditCmdHelp(k); };
        edit.onEnter = [this, k] { macroPanel.ShowHelpAsFocus(k); };
        edit.onChange = [this, k] { macroEditor.SaveEditTextCmd(k); };
        edit.onDblClick = [this, k] { macroEditor.ShowWindowEdtHelp(k); };
    }
    f.CBLists.onClick = [this] { macroPanel.CBListsClick(); };
    f.CBLists.onDblClick = [this] { macroPanel.CBListsDblClick(); };
    f.STListName.onDblClick = [this] { macroPanel.STListNameDblClick(); };
    f.ListInc.onClick = [this] { macroPanel.ListIncClick(); };
    f.ListDec.onClick = [this] { macroPanel.ListDecClick(); };
    f.RBName.onClick = [this] { macroPanel.RBNameClick(); };
    f.RbData.onClick = [this] { macroPanel.RbDataClick(); };
    macroPanel.commandFileShown = [this] { return sendingModes.CommandFileMode(); };
    // A refused close told its failures; once a save has worked, new ones are told again.
    macroPanel.saved = [this] { failuresTold_.clear(); };
    // A line picked from the history or a command file is the last picked command too.
    sendingModes.commandPicked = [this](const std::string& command) {
        macroPanel.commandPicked(command);
    };

    f.EditAllCmd.onClick = [this] { macroEditor.EditAllCmdClick(); };
    f.DelList.onClick = [this] { macroEditor.DelListClick(); };
    f.SaveF.onClick = [this] { macroEditor.SaveFClick(); };
}

void TForm1::wireContextHelp()
{
    auto& f = form;
    f.BTConnect.onMouseMove = [this] { contextHelp.OutHelpConnect(); };
    f.BTRescan.onMouseMove = [this] { contextHelp.OutHelpRescan(); };
    f.AutoConnect.onMouseMove = [this] { contextHelp.OutHelpAutoConnect(); };
    f.TimeOutAns.onMouseMove = [this] { contextHelp.OutHelpTimeRX(); };
    f.FiltrLog.onMouseMove = [this] { contextHelp.OutHelpFiltr(); };
    f.RBManual.onMouseMove = [this] { contextHelp.OutHelpModeManual(); };
    f.RBSel.onMouseMove = [this] { contextHelp.OutHelpModeSel(); };
    f.RBAfterAns.onMouseMove = [this] { contextHelp.OutHelpModeAfterAns(); };
    f.RBPeriod.onMouseMove = [this] { contextHelp.OutHelpModePeriod(); };
    f.SendAsReconn.onMouseMove = [this] { contextHelp.OutHelpForConnect(); };
    f.CiklSend.onMouseMove = [this] { contextHelp.OutHelpCiklSend(); };
    f.MainStrCmd.onMouseMove = [this] { contextHelp.OutHelpConsol(); };
    f.AddStrCmd.onMouseMove = [this] { contextHelp.OutHelpAddConsol(); };

    // The log windows, the panels' empty areas and these buttons empty the help lines.
    for (forms::Control* clearing : std::initializer_list<forms::Control*>{
             &f.MainWindow, &f.SecondWindow, &f.Panel1, &f.MainPanel, &f.LogPanel, &f.EditAllCmd,
             &f.DelList, &f.OldCommandsBT, &f.ListInc, &f.ListDec, &f.ButtonReadFile, &f.SendStart,
             &f.ButtonSend}) {
        clearing->onMouseMove = [this] { contextHelp.ClearHelp(); };
    }
}

} // namespace velmora::app
