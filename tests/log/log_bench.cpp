#include "tests/log/log_bench.h"

namespace velmora::test {

namespace {

// The log and the fields that share its colours, the command line first.
std::array<forms::Control*, 6> logColouredFields(window::MainForm& f)
{
    return {&f.MainStrCmd, &f.MainWindow, &f.FastOldCmd, &f.AddStrCmd, &f.OldCmdList, &f.LBTail};
}

} // namespace

LogBench::LogBench(PortBench& b)
    : logRecording(b.logRecording), logView({.Form1 = b.form,
                                             .MainWindow = b.form.MainWindow,
                                             .SecondWindow = b.form.SecondWindow,
                                             .StartStop = b.form.StartStop,
                                             .FiltrLog = b.form.FiltrLog,
                                             .AddStrCmd = b.form.AddStrCmd}),
      logAppearance({.SriftText = b.form.SriftText,
                     .MainWindow = b.form.MainWindow,
                     .SecondWindow = b.form.SecondWindow,
                     .BTPalitra = b.form.BTPalitra,
                     .coloured = logColouredFields(b.form)})
{
    auto& f = b.form;
    // An empty filter box has the window's colour from the start, as the start-up paints it.
    f.FiltrLog.setColor(f.color());
    f.BTLog.onClick = [this] { logView.BTLogClick(); };
    f.StartStop.onClick = [this] { logView.StartStopClick(); };
    f.RBASCII.onClick = [this] { logView.RBASCIIClick(); };
    f.RBHEX.onClick = [this] { logView.RBHEXClick(); };
    f.FiltrLog.onClick = [this] { logView.FiltrLogClick(); };
    f.FiltrLog.onExit = [this] { logView.FiltrLogExit(); };
    f.Srift.onArrowClick = [this](bool up) { logAppearance.SriftClick(up); };
    f.BTPalitra.onClick = [this] { logAppearance.BTPalitraClick(); };
}

} // namespace velmora::test
