// The start-up sequence of the main window, in its fixed order: later steps overwrite what
// earlier ones set.
#include "app/main_window.h"

#include <string>

namespace velmora::app {

namespace {
// The Symbol typeface draws this byte as a downward arrow.
constexpr char kSymbolArrowDown = static_cast<char>(0xAF);
} // namespace

void TForm1::FormCreate()
{
    // 1. Statistics.
    state.MinPacketGap = 2147483647;
    state.MaxPacketGap = 0;
    state.SentPacketCount = 0;
    state.ReadPacketCount = 0;
    MinTimeWait.setCaption("MIN_T_W:  NA");
    MaxTimeWait.setCaption("MAX_T_W: NA");
    LRead.setCaption("Read: 0");
    LSend.setCaption("Send: 0");

    // 2. The arrow labels beside the command line and the tail.
    for (forms::Label* arrow : {&Str1, &Str2}) {
        forms::Font font = arrow->font();
        font.name = "Symbol";
        arrow->setFont(font);
        arrow->setCaption(std::string(1, kSymbolArrowDown));
    }
    designLayout.recordLeft(Str1);
    designLayout.recordLeft(Str2);

    // 3.
    FiltrLog.setColor(color());

    // 4.
    state.RxLen = 0;
    state.CommandIndex = 0;
    state.LastPeriodSendMs = 0;
    state.LastRxActivity = 0;
    state.RxTimeoutMs = 0;
    state.RxByteTotal = 0;
    state.TxByteTotal = 0;

    // 5.
    state.LogFontSize = MainWindow.font().size;
    state.AllSentNotice = false;
    MainWindow.clear();

    // 6. Window-coloured fields, and the design positions the layout starts from.
    for (forms::Control* field : std::initializer_list<forms::Control*>{&MainWindow, &MainStrCmd,
                                                                        &AddStrCmd, &FastOldCmd}) {
        field->setColor(color());
    }
    designLayout.W0 = width();
    for (const forms::Control* control : std::initializer_list<const forms::Control*>{
             &Panel1, &FiltrLog, &MainStrCmd, &STLog, &StaticText3, &STListName, &ListNameEDT,
             &CBLists}) {
        designLayout.recordWidth(*control);
    }
    for (const forms::Control* control : std::initializer_list<const forms::Control*>{
             &SriftText,  &SendStart, &LPlus,      &SaveF,         &Srift,
             &AddStrCmd,  &StartStop, &StartLog,   &BTLog,         &ListInc,
             &ListDec,    &DelList,   &EditAllCmd, &OldCommandsBT, &ButtonReadFile,
             &ButtonSend, &RBName,    &RbData,     &BtInfo,        &BTPalitra}) {
        designLayout.recordLeft(*control);
    }
    LBTail.setColor(color());
    CBLists.setColor(color());

    // 7.
    state.SendBusy = false;
    state.RxBusy = false;

    // 8. The control arrays were filled in numeric order when the controls were created.

    // 9.
    BTConnect.setFocus();
    state.ListShowsHistory = false;
    state.CommandFileMode = false;
    state.LogFileCreated = false;
    state.LogFileActive = false;

    // 10.
    TimeOutAns.setCaption("TimeRX: " + std::to_string(state.RxTimeoutMs));

    // 11.
    for (std::size_t i = 0; i < helpLines.size(); ++i) {
        helpLines[i]->setTag(static_cast<int>(i + 1));
        designLayout.recordLeft(*helpLines[i]);
    }

    // 14. The macro grid: design widths and places, numbers and tool-tips.
    for (std::size_t i = 0; i < macroButtons.size(); ++i) {
        designLayout.recordWidth(*macroButtons[i]);
        designLayout.recordLeft(*macroButtons[i]);
        macroButtons[i]->setTag(static_cast<int>(i + 1));
        macroButtons[i]->setShowHint(true);
        macroEdits[i]->setTag(static_cast<int>(i + 1));
        macroEdits[i]->setShowHint(true);
    }

    // 16. The port box, without the no-ports messages.
    state.StartupScan = true;
    portListing.ListPorts();
    state.StartupScan = false;
    portLink.PortIsOpen = false;
}

} // namespace velmora::app
