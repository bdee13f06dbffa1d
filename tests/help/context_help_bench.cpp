/*
 * Wires mouse-move handlers on a PortBench form the way the main window does. Each topic control
 * calls its ContextHelp method, which fills the form's helpLines. Thirteen listed controls share a
 * handler that empties the panel. Controls wired here to neither leave the lines as they were. The
 * bench is held by reference and must be built first.
 */
#include "tests/help/context_help_bench.h"

#include <initializer_list>

namespace velmora::test {

ContextHelpBench::ContextHelpBench(PortBench& bench) : b(bench), contextHelp(bench.form.helpLines)
{
    auto& f = b.form;
    // Each handler captures this, so the ContextHelpBench must stay alive while the form can still
    // deliver mouse moves.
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

    for (forms::Control* clearing : std::initializer_list<forms::Control*>{
             &f.MainWindow, &f.SecondWindow, &f.Panel1, &f.MainPanel, &f.LogPanel, &f.EditAllCmd,
             &f.DelList, &f.OldCommandsBT, &f.ListInc, &f.ListDec, &f.ButtonReadFile, &f.SendStart,
             &f.ButtonSend}) {
        clearing->onMouseMove = [this] { contextHelp.ClearHelp(); };
    }
}

} // namespace velmora::test
