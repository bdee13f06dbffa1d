#pragma once

#include "forms/combo_box.h"
#include "forms/edit.h"
#include "forms/form.h"
#include "forms/list_box.h"
#include "forms/memo.h"
#include "forms/simple_controls.h"
#include "forms/timer.h"
#include "forms/toggles.h"

#include <array>

namespace velmora::window {

// The design of the main window: every control by its name, placed and given its design
// properties, and the four timers. No behaviour: the subsystems take the controls they read
// and write, and the application wires their handlers. Controls are declared in the order they
// are created: parents first, and later ones lie above earlier ones.
class MainForm : public forms::Form
{
public:
    explicit MainForm(forms::EventBoundary& boundary);

    // --- the window ---
    forms::Panel& Panel1;
    forms::LogMemo& MainWindow;
    forms::Memo& SecondWindow;
    forms::Panel& LogPanel;
    forms::Panel& MainPanel;

    // --- top bar ---
    forms::Button& BTConnect;
    forms::Button& BTRescan;
    forms::ComboBox& ComPort;
    forms::ComboBox& BaudRate;
    forms::ComboBox& ComBits;
    forms::ComboBox& ComStopBits;
    forms::CheckBox& AutoConnect;
    forms::UpDown& TimeOutRx;
    forms::Label& TimeOutAns;
    forms::Edit& FiltrLog;
    forms::UpDown& Srift;
    forms::Label& SriftText;
    forms::Button& BTLog;
    forms::Button& StartLog;
    forms::Button& StartStop;
    forms::Button& BTPalitra;
    forms::Button& BtInfo;

    // --- panel below the log ---
    forms::Label& TextTime;
    forms::Panel& OutMode;
    forms::CheckBox& VisTime;
    forms::RadioButton& RBASCII;
    forms::RadioButton& RBHEX;
    forms::Panel& InputMode;
    forms::Label& Label1;
    forms::RadioButton& RBManual;
    forms::RadioButton& RBSel;
    forms::RadioButton& RBAfterAns;
    forms::RadioButton& RBPeriod;
    forms::Edit& PeriodTX;
    forms::CheckBox& SendAsReconn;
    forms::CheckBox& CiklSend;
    forms::Panel& PStats;
    forms::Label& LSend;
    forms::Label& LRead;
    forms::Label& MinTimeWait;
    forms::Label& MaxTimeWait;
    forms::Button& BTClrStat;

    // --- command area: command row and list row ---
    forms::Edit& MainStrCmd;
    forms::Edit& AddStrCmd;
    forms::Label& LPlus;
    forms::ComboBox& CBLists;
    forms::Label& STListName;
    forms::Edit& ListNameEDT;
    forms::Button& EditAllCmd;
    forms::Button& DelList;
    forms::Button& SaveF;
    forms::Button& OldCommandsBT;
    forms::Button& ListDec;
    forms::Button& ButtonReadFile;
    forms::Button& ListInc;
    forms::Button& SendStart;
    forms::RadioButton& RBName;
    forms::RadioButton& RbData;
    forms::Button& ButtonSend;

    // --- command area: macro grid, help lines, lists that open over them, bottom row ---
    std::array<forms::Button*, 48> macroButtons; // Button1..Button48 in numeric order
    std::array<forms::Edit*, 48> macroEdits;     // Edit1..Edit48
    std::array<forms::Label*, 12> helpLines;     // STH1..STH12
    forms::ListBox& OldCmdList;
    forms::ListBox& FastOldCmd;
    forms::ListBox& LBTail;
    forms::Label& Str1;
    forms::Label& Str2;
    forms::Label& STLog;
    forms::Label& StaticText1;
    forms::Label& StaticText3;

    // --- timers ---
    forms::Timer& CheckConnect;
    forms::Timer& RxTimer;
    forms::Timer& TimerPeriod;
    forms::Timer& CustomFunctions;
    // Drives a frame on its way out to the port; runs only while one is leaving.
    forms::Timer& TxTimer;

private:
    std::array<forms::Button*, 48> createMacroButtons();
    std::array<forms::Edit*, 48> createMacroEdits();
    std::array<forms::Label*, 12> createHelpLines();
    void setDesignProperties();
};

} // namespace velmora::window
