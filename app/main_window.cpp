/*
 * Builds the main window object: its forms, the engine that holds the path to the port and back,
 * and the helper objects. Each helper is given, through designated initialisers, the controls it
 * works on and the services it shares, and several members are initialised from parts of the
 * engine. The constructor then attaches handlers in a fixed sequence of wire steps. The handlers
 * mostly forward events to a helper, and some refresh the frame preview afterwards so the
 * tool-tips stay in step with the fields.
 */
#include "app/main_window.h"

#include "tx/checksum.h"

namespace velmora::app {

namespace {

// The log and the fields that share its colours, the command line first.
std::array<forms::Control*, 6> logColouredFields(window::MainForm& f)
{
    // Pointers into the form, so the form must outlive the appearance object that keeps them.
    return {&f.MainStrCmd, &f.MainWindow, &f.FastOldCmd, &f.AddStrCmd, &f.OldCmdList, &f.LBTail};
}

// The window may not get so narrow that the statistics, anchored to the right, slide over the
// sending-mode box (its right edge is 7 pixels short of theirs at the design width; with a
// command file loaded its last check box reaches that edge), nor so low that the log shows
// less than a few lines.
constexpr int kMinimumWidth = 959 - 7;
// Given to setMinimumSize below: 952 by 515 pixels.
constexpr int kMinimumHeight = 790 - 275;

} // namespace

// engine is built from form and OpenPortError, and several initialisers after it read its parts,
// so it must precede them in the class's declaration order; the dialogs given to helpers are
// platform.dialogs, which Application fills with its DialogsUntilEnd wrapper.
TForm1::TForm1(forms::EventBoundary& boundary, PlatformServices services)
    : platform(services), form(boundary), Info(boundary), OpenPortError(boundary),
      FormEditHelpCmd(boundary), LineSettings(boundary),
      engine({.form = form, .OpenPortError = OpenPortError}, platform),
      portListing(engine.portListing), portLink(engine.portLink), logOutput(engine.logOutput),
      statusLine(engine.statusLine), logRecording(engine.logRecording),
      displayMode(engine.displayMode), statistics(engine.statistics), history(engine.history),
      send(engine.send), sendingModes(engine.sendingModes), receive(engine.receive),
      watchdog(engine.watchdog), sendOnConnection(engine.sendOnConnection),
      lineSettingsDialog({.LineSettings = LineSettings,
                          .ParityBox = LineSettings.ParityBox,
                          .FlowBox = LineSettings.FlowBox,
                          .DtrBox = LineSettings.DtrBox,
                          .DtrPulse = LineSettings.DtrPulse,
                          .RtsBox = LineSettings.RtsBox,
                          .RtsPulse = LineSettings.RtsPulse,
                          .EncodingBox = LineSettings.EncodingBox,
                          .SendBreak = LineSettings.SendBreak,
                          .CloseButton = LineSettings.CloseButton},
                         {.link = portLink, .dialogs = platform.dialogs}),
      logView({.Form1 = form,
               .MainWindow = form.MainWindow,
               .SecondWindow = form.SecondWindow,
               .StartStop = form.StartStop,
               .FiltrLog = form.FiltrLog,
               .AddStrCmd = form.AddStrCmd}),
      logAppearance({.SriftText = form.SriftText,
                     .MainWindow = form.MainWindow,
                     .SecondWindow = form.SecondWindow,
                     .BTPalitra = form.BTPalitra,
                     .coloured = logColouredFields(form)}),
      tailPicker({.AddStrCmd = form.AddStrCmd, .LBTail = form.LBTail}),
      framePreview({.MainStrCmd = form.MainStrCmd, .AddStrCmd = form.AddStrCmd}, displayMode,
                   portLink),
      settingsWiring({.ComPort = form.ComPort,
                      .BaudRate = form.BaudRate,
                      .ComBits = form.ComBits,
                      .ComStopBits = form.ComStopBits,
                      .AutoConnect = form.AutoConnect,
                      .FiltrLog = form.FiltrLog,
                      .VisTime = form.VisTime,
                      .RBASCII = form.RBASCII,
                      .RBHEX = form.RBHEX,
                      .RBManual = form.RBManual,
                      .RBSel = form.RBSel,
                      .RBAfterAns = form.RBAfterAns,
                      .RBPeriod = form.RBPeriod,
                      .RBName = form.RBName,
                      .RbData = form.RbData,
                      .PeriodTX = form.PeriodTX,
                      .SendAsReconn = form.SendAsReconn,
                      .MainStrCmd = form.MainStrCmd,
                      .AddStrCmd = form.AddStrCmd},
                     {.file = settingsFile,
                      .link = portLink,
                      .listing = portListing,
                      .appearance = logAppearance,
                      .receive = receive}),
      plot({.receive = receive, .displayMode = displayMode, .clock = platform.clock}),
      contextHelp(form.helpLines),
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
                 {.store = MacroStore, .send = send, .dialogs = platform.dialogs}),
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
                   .dialogs = platform.dialogs,
                   .status = statusLine}),
      helpEditor({.FormEditHelpCmd = FormEditHelpCmd,
                  .CmdName = FormEditHelpCmd.CmdName,
                  .CmdData = FormEditHelpCmd.CmdData,
                  .helpBoxes = FormEditHelpCmd.helpBoxes,
                  .helpLines = form.helpLines},
                 {.store = MacroStore, .panel = macroPanel, .editor = macroEditor})
{
    // The template picker offers every checksum template the tail understands.
    form.LBTail.setItems({tx::kChecksumTemplates.begin(), tx::kChecksumTemplates.end()});
    form.setMinimumSize(kMinimumWidth, kMinimumHeight);
    wireHandlers();
    wireCommandLines();
    wireMacros();
    wireContextHelp();
    wireLineSettings();
    wireByteCapture();
    wirePortInView();
    wirePlot(*this);
}

// The window's own controls; those of the path to the port and back are the engine's.
void TForm1::wireHandlers()
{
    form.BtInfo.onClick = [this] { BtInfoClick(); };
    // The timer runs CustomFunctionsTimer when it fires and asks CustomFunctionsWake when to fire
    // next: at once when width, log size, clock text or period timer are out of step, after 10 ms
    // while log lines wait for the file, otherwise at the next full second.
    form.CustomFunctions.onTimer = [this] { CustomFunctionsTimer(); };
    form.CustomFunctions.wakeWhen = [this] { return CustomFunctionsWake(); };

    form.BTLog.onClick = [this] { logView.BTLogClick(); };
    form.StartStop.onClick = [this] { logView.StartStopClick(); };
    // The preview is recomputed after the log view has handled the switch, so the tool-tips follow
    // the newly chosen display.
    form.RBASCII.onClick = [this] {
        logView.RBASCIIClick();
        framePreview.update();
    };
    form.RBHEX.onClick = [this] {
        logView.RBHEXClick();
        framePreview.update();
    };
    form.FiltrLog.onClick = [this] { logView.FiltrLogClick(); };
    form.FiltrLog.onExit = [this] { logView.FiltrLogExit(); };

    // up tells which of the two arrows was clicked.
    form.Srift.onArrowClick = [this](bool up) { logAppearance.SriftClick(up); };
    form.BTPalitra.onClick = [this] { logAppearance.BTPalitraClick(); };
    form.onCanResize = [this](int width, int height) { FormCanResize(width, height); };
    // A loaded command file, or the macro panel back, takes its place in the layout.
    engine.commandListChanged = [this] { placeCommandList(); };
}

// The tail line's keys and the template picker, and the tool-tips that show what the next send
// puts on the wire.
void TForm1::wireCommandLines()
{
    // The key arrives by reference, so the picker can change it before the field takes it.
    form.AddStrCmd.onKeyPress = [this](char& key) { tailPicker.AddStrCmdKeyPress(key); };
    form.AddStrCmd.onKeyUp = [this](int key) { tailPicker.AddStrCmdKeyUp(key); };
    form.LBTail.onKeyPress = [this](char& key) { tailPicker.LBTailKeyPress(key); };
    form.LBTail.onExit = [this] { tailPicker.LBTailExit(); };
    form.Str2.onClick = [this] { tailPicker.Str2Click(); };

    // Every edit of either command field redraws the tool-tips, since each field holds part of
    // what the next send puts on the wire.
    form.MainStrCmd.onChange = [this] { framePreview.update(); };
    form.AddStrCmd.onChange = [this] { framePreview.update(); };
    // Run once here so the tool-tips match the fields' current text before any edit.
    framePreview.update();
}

// The line-settings window, from the port box's menu and by its keys.
void TForm1::wireLineSettings()
{
    // front() requires the port box's context menu and the form's shortcut list to be non-empty;
    // both entries open the same dialog.
    form.ComPort.contextMenu.front().onChoose = [this] { lineSettingsDialog.Show(); };
    form.shortcuts.front().onPress = [this] { lineSettingsDialog.Show(); };
    // All four boxes share the one OptionsChange handler.
    for (forms::ComboBox* box : {&LineSettings.ParityBox, &LineSettings.FlowBox,
                                 &LineSettings.DtrBox, &LineSettings.RtsBox})
        box->onChange = [this] { lineSettingsDialog.OptionsChange(); };
    // The encoding acts at once: the tool-tips show the bytes the next send puts on the line.
    LineSettings.EncodingBox.onChange = [this] {
        // Options go first, so the preview and the title read the encoding just chosen.
        lineSettingsDialog.OptionsChange();
        framePreview.update();
        showPortInTitle();
    };
    LineSettings.DtrPulse.onClick = [this] { lineSettingsDialog.DtrPulseClick(); };
    LineSettings.RtsPulse.onClick = [this] { lineSettingsDialog.RtsPulseClick(); };
    LineSettings.SendBreak.onClick = [this] { lineSettingsDialog.SendBreakClick(); };
    LineSettings.CloseButton.onClick = [this] { lineSettingsDialog.CloseButtonClick(); };
}

void TForm1::BtInfoClick()
{
    // When the window is built by Application this goes through DialogsUntilEnd, so the box no
    // longer opens once the program is ending.
    platform.dialogs.showModal(Info);
}

} // namespace velmora::app
