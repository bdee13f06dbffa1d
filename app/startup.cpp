// The start-up sequence of the main window, in its fixed order: later steps overwrite what
// earlier ones set.
#include "app/main_window.h"

#include "macros/cmd_config_file.h"
#include "platform/state_file.h"
#include "settings/settings_file.h"
#include "tx/history_file.h"

#include <string>

namespace velmora::app {

namespace {
// The Symbol typeface draws this byte as a downward arrow.
constexpr char kSymbolArrowDown = static_cast<char>(0xAF);
} // namespace

void TForm1::FormCreate()
{
    auto& f = form;

    // 1. Statistics: counts and gaps start from nothing.
    statistics.BTClrStatClick();

    // 2. The arrow labels beside the command line and the tail.
    for (forms::Label* arrow : {&f.Str1, &f.Str2}) {
        forms::Font font = arrow->font();
        font.name = "Symbol";
        arrow->setFont(font);
        arrow->setCaption(std::string(1, kSymbolArrowDown));
    }
    designLayout.recordLeft(f.Str1);
    designLayout.recordLeft(f.Str2);

    // 3.
    f.FiltrLog.setColor(f.color());

    // 4. The byte totals, the receive buffer, its times and the time-out, the command index and
    // the period's last send start at zero as their owners make them.

    // 5. So does the end-of-file notice's flag; the log's font size is the live log's own from
    // the start (LogAppearance).
    f.MainWindow.clear();

    // 6. Window-coloured fields, and the design positions the layout starts from.
    for (forms::Control* field : std::initializer_list<forms::Control*>{
             &f.MainWindow, &f.MainStrCmd, &f.AddStrCmd, &f.FastOldCmd}) {
        field->setColor(f.color());
    }
    designLayout.W0 = f.width();
    for (const forms::Control* control : std::initializer_list<const forms::Control*>{
             &f.Panel1, &f.FiltrLog, &f.MainStrCmd, &f.STLog, &f.StaticText3, &f.STListName,
             &f.ListNameEDT, &f.CBLists}) {
        designLayout.recordWidth(*control);
    }
    for (const forms::Control* control : std::initializer_list<const forms::Control*>{
             &f.SriftText,  &f.SendStart, &f.LPlus,      &f.SaveF,         &f.Srift,
             &f.AddStrCmd,  &f.StartStop, &f.StartLog,   &f.BTLog,         &f.ListInc,
             &f.ListDec,    &f.DelList,   &f.EditAllCmd, &f.OldCommandsBT, &f.ButtonReadFile,
             &f.ButtonSend, &f.RBName,    &f.RbData,     &f.BtInfo,        &f.BTPalitra}) {
        designLayout.recordLeft(*control);
    }
    f.LBTail.setColor(f.color());
    f.CBLists.setColor(f.color());

    // 7. The send and the receive tick start not busy.

    // 8. The control arrays were filled in numeric order when the controls were created.

    // 9. The command list shows the history as loaded, and no log file is open yet: so their
    // owners start.
    f.BTConnect.setFocus();

    // 10.
    receive.showRxTimeout();

    // 11.
    for (std::size_t i = 0; i < f.helpLines.size(); ++i) {
        f.helpLines[i]->setTag(static_cast<int>(i + 1));
        designLayout.recordLeft(*f.helpLines[i]);
    }

    // Before any state file is read: what saves that never finished left behind.
    removeStaleSaves();

    // 12. The macro store. Its own step: a file that cannot be read is told, and start-up goes
    // on with the steps after it.
    loadMacroStore();

    // 13. List 1 is the one on the macro panel.
    showFirstMacroList();

    // 14. The macro grid: design widths and places, numbers and tool-tips.
    for (std::size_t i = 0; i < f.macroButtons.size(); ++i) {
        designLayout.recordWidth(*f.macroButtons[i]);
        designLayout.recordLeft(*f.macroButtons[i]);
        f.macroButtons[i]->setTag(static_cast<int>(i + 1));
        f.macroButtons[i]->setShowHint(true);
        f.macroEdits[i]->setTag(static_cast<int>(i + 1));
        f.macroEdits[i]->setShowHint(true);
    }

    // 15.
    loadHistoryAtStartup();

    // 16. The port box, without the no-ports messages. No port is open at start-up.
    portListing.ListPortsAtStartup();

    // 17. The help panel introduces itself.
    contextHelp.OutHelpHelp();

    // 18.
    loadSettings();

    // Then what an earlier run that was ended from outside left to take back.
    tellUnsavedMacrosOfEarlierRun();
}

// Temporary files of saves that were killed (up to 10 MB each) go; those of a save another
// Velmora in the same folder is making stay. Its own step: nothing it could not remove is worth
// a message, and whatever else goes wrong is told without stopping the loads after it.
void TForm1::removeStaleSaves()
{
    form.boundary().run([] {
        for (const std::string& name :
             {std::string(macros::kCmdConfigName), std::string(macros::kUnsavedCmdConfigName),
              tx::kHistoryFileName, std::string(settings::kSettingsFileName)}) {
            removeStaleTemporaryFiles(name);
        }
    });
}

void TForm1::loadMacroStore()
{
    form.boundary().run([this] { macroPanel.LoadCmdConfig(); });
}

void TForm1::showFirstMacroList()
{
    macroPanel.showList(1);
}

// The history from "OldCmd", or a new file. A short or unreadable file shows the runtime's
// message with what could be read in the lists, and the later steps still run.
void TForm1::loadHistoryAtStartup()
{
    form.boundary().run([this] { history.loadHistoryFile(); });
}

// Told once each: the settings file remembers the newest one told of.
void TForm1::tellUnsavedMacrosOfEarlierRun()
{
    form.boundary().run([this] {
        std::int64_t toldUpTo = settingsFile.record().unsavedMacrosToldNs;
        macroPanel.TellUnsavedFromEarlierRun(toldUpTo);
        settingsFile.rememberUnsavedMacrosTold(toldUpTo);
    });
}

void TForm1::loadSettings()
{
    // The settings are applied last, over what the steps above set. A file that fails to load
    // is reported on its own; the font-size display is set either way.
    form.boundary().run([this] { settingsWiring.Load(); });
    settingsWiring.ShowFontSize();
}

} // namespace velmora::app
