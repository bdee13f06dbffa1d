#pragma once

#include "app/design_layout.h"
#include "app/info_window.h"
#include "app/open_port_error_window.h"
#include "app/platform_services.h"
#include "app/shared_state.h"
#include "forms/combo_box.h"
#include "forms/edit.h"
#include "forms/form.h"
#include "forms/list_box.h"
#include "forms/memo.h"
#include "forms/simple_controls.h"
#include "forms/timer.h"
#include "forms/toggles.h"
#include "rx/log_output.h"
#include "rx/log_recording.h"
#include "rx/log_view.h"
#include "rx/receive_poll.h"
#include "rx/statistics.h"
#include "serial/port_link.h"
#include "serial/port_listing.h"
#include "tx/send.h"

#include <array>

namespace velmora::app {

// The main window: every control of the design, the shared state, the subsystems, the
// start-up and shutdown sequences and the housekeeping tick. Controls are declared in the
// order they are created: parents first, and later ones lie above earlier ones.
class TForm1 : public forms::Form
{
public:
    TForm1(forms::EventBoundary& boundary, PlatformServices platform);
    ~TForm1() override;

    // The start-up sequence; runs once, before the window is first shown.
    void FormCreate();
    // The housekeeping tick of CustomFunctions.
    void CustomFunctionsTimer();
    // When the housekeeping tick next has something to show or do.
    forms::Timer::Wake CustomFunctionsWake();
    // The Info button: the About window, modally.
    void BtInfoClick();
    // The shutdown sequence. False when a failure ended it and the window stays open.
    bool FormClose();

    PlatformServices platform;
    SharedState state;
    DesignLayout designLayout;

    // --- the window ---
    forms::Panel& Panel1;
    forms::Memo& MainWindow;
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

    // --- the two windows besides this one, created with it and hidden until needed ---
    TInfo Info;
    TOpenPortError OpenPortError;

    // --- subsystems ---
    serial::PortLink portLink;
    serial::PortListing portListing;
    rx::LogOutput logOutput;
    tx::Send send;
    rx::ReceivePoll receive;
    rx::TrafficStatistics statistics;
    rx::LogRecording logRecording;
    rx::LogView logView;

private:
    std::array<forms::Button*, 48> createMacroButtons();
    std::array<forms::Edit*, 48> createMacroEdits();
    std::array<forms::Label*, 12> createHelpLines();
    void setDesignProperties();
    void wireHandlers();
};

} // namespace velmora::app
