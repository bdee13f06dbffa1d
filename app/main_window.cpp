#include "app/main_window.h"

#include "app/texts.h"
#include "text/windows1251.h"
#include "tx/checksum.h"

#include <string>

namespace velmora::app {

using forms::Bounds;
using namespace text::literals;
using namespace std::chrono_literals;

namespace {

template <class T>
T& make(forms::Form& window, forms::Control& parent, std::string name, Bounds bounds,
        const std::string& text = {})
{
    T& control = window.add<T>(parent, std::move(name));
    control.setBounds(bounds);
    if (!text.empty()) control.setText(text);
    return control;
}

forms::Font boldFont(int size = 8)
{
    forms::Font font;
    font.size = size;
    font.bold = true;
    return font;
}

void giveHint(forms::Control& control, const std::string& hint, bool show = true)
{
    control.setHint(hint);
    control.setShowHint(show);
}

} // namespace

TForm1::TForm1(forms::EventBoundary& boundary, PlatformServices services)
    : forms::Form(boundary, "Form1"), platform(services),
      Panel1(make<forms::Panel>(*this, *this, "Panel1", {4, 0, 937, 25})),
      MainWindow(make<forms::Memo>(*this, *this, "MainWindow", {4, 28, 937, 375})),
      SecondWindow(make<forms::Memo>(*this, *this, "SecondWindow", {4, 28, 937, 375})),
      LogPanel(make<forms::Panel>(*this, *this, "LogPanel", {4, 406, 937, 45})),
      MainPanel(make<forms::Panel>(*this, *this, "MainPanel", {4, 452, 937, 297})),

      BTConnect(make<forms::Button>(*this, Panel1, "BTConnect", {0, 0, 65, 25}, "Connect")),
      BTRescan(make<forms::Button>(*this, Panel1, "BTRescan", {64, 0, 65, 25}, "ReScan")),
      ComPort(make<forms::ComboBox>(*this, Panel1, "ComPort", {128, 0, 61, 21})),
      BaudRate(make<forms::ComboBox>(*this, Panel1, "BaudRate", {188, 0, 61, 21})),
      ComBits(make<forms::ComboBox>(*this, Panel1, "ComBits", {248, 0, 37, 21})),
      ComStopBits(make<forms::ComboBox>(*this, Panel1, "ComStopBits", {284, 0, 37, 21})),
      AutoConnect(
          make<forms::CheckBox>(*this, Panel1, "AutoConnect", {324, 4, 89, 17}, "AutoConnect")),
      TimeOutRx(make<forms::UpDown>(*this, Panel1, "TimeOutRx", {408, 0, 17, 24})),
      TimeOutAns(make<forms::Label>(*this, Panel1, "TimeOutAns", {428, 4, 89, 17}, "TimeOutAns")),
      FiltrLog(make<forms::Edit>(*this, Panel1, "FiltrLog", {520, 4, 57, 19})),
      Srift(make<forms::UpDown>(*this, Panel1, "Srift", {584, 0, 17, 24})),
      SriftText(make<forms::Label>(*this, Panel1, "SriftText", {604, 4, 43, 17})),
      BTLog(make<forms::Button>(*this, Panel1, "BTLog", {636, 0, 61, 25}, "Clear")),
      StartLog(make<forms::Button>(*this, Panel1, "StartLog", {696, 0, 61, 25}, "Start Log")),
      StartStop(make<forms::Button>(*this, Panel1, "StartStop", {756, 0, 61, 25}, "||")),
      BTPalitra(make<forms::Button>(*this, Panel1, "BTPalitra", {816, 0, 61, 25}, "Colors")),
      BtInfo(make<forms::Button>(*this, Panel1, "BtInfo", {876, 0, 61, 25}, "Info")),

      TextTime(make<forms::Label>(*this, LogPanel, "TextTime", {4, 16, 53, 17})),
      OutMode(make<forms::Panel>(*this, LogPanel, "OutMode", {64, 0, 117, 45})),
      VisTime(make<forms::CheckBox>(*this, OutMode, "VisTime", {4, 16, 57, 17}, "TIME + ")),
      RBASCII(make<forms::RadioButton>(*this, OutMode, "RBASCII", {64, 8, 49, 17}, "ASCII")),
      RBHEX(make<forms::RadioButton>(*this, OutMode, "RBHEX", {64, 24, 49, 17}, "HEX")),
      InputMode(make<forms::Panel>(*this, LogPanel, "InputMode", {184, 0, 477, 45})),
      Label1(make<forms::Label>(*this, InputMode, "Label1", {4, 16, 67, 16}, "Отправка:"_cp1251)),
      RBManual(
          make<forms::RadioButton>(*this, InputMode, "RBManual", {76, 8, 57, 17}, "Ручная"_cp1251)),
      RBSel(make<forms::RadioButton>(*this, InputMode, "RBSel", {76, 24, 89, 17},
                                     "При выборе"_cp1251)),
      RBAfterAns(make<forms::RadioButton>(*this, InputMode, "RBAfterAns", {160, 8, 97, 17},
                                          "После ответа"_cp1251)),
      RBPeriod(make<forms::RadioButton>(*this, InputMode, "RBPeriod", {160, 24, 81, 17},
                                        "Период, мс:"_cp1251)),
      PeriodTX(make<forms::Edit>(*this, InputMode, "PeriodTX", {244, 24, 33, 19}, "1000")),
      SendAsReconn(make<forms::CheckBox>(*this, InputMode, "SendAsReconn", {284, 8, 165, 17},
                                         "Отправить при соединении"_cp1251)),
      CiklSend(make<forms::CheckBox>(*this, InputMode, "CiklSend", {284, 24, 189, 17},
                                     "Циклическая отправка из файла"_cp1251)),
      // Aligned to the right edge of the panel, inside its one-pixel bevel.
      PStats(make<forms::Panel>(*this, LogPanel, "PStats", {668, 1, 268, 43})),
      LSend(make<forms::Label>(*this, PStats, "LSend", {8, 8, 80, 13}, "LSend")),
      LRead(make<forms::Label>(*this, PStats, "LRead", {8, 24, 80, 13}, "LRead")),
      MinTimeWait(
          make<forms::Label>(*this, PStats, "MinTimeWait", {96, 8, 120, 13}, "MinTimeWait")),
      MaxTimeWait(
          make<forms::Label>(*this, PStats, "MaxTimeWait", {96, 24, 120, 13}, "MaxTimeWait")),
      BTClrStat(make<forms::Button>(*this, PStats, "BTClrStat", {228, 12, 35, 21}, "0")),

      MainStrCmd(make<forms::Edit>(*this, MainPanel, "MainStrCmd", {8, 6, 641, 19})),
      AddStrCmd(make<forms::Edit>(*this, MainPanel, "AddStrCmd", {668, 6, 261, 19}, "$0D")),
      LPlus(make<forms::Label>(*this, MainPanel, "LPlus", {652, 4, 13, 24}, "+")),
      CBLists(make<forms::ComboBox>(*this, MainPanel, "CBLists", {8, 32, 289, 32})),
      STListName(make<forms::Label>(*this, MainPanel, "STListName", {8, 32, 289, 33})),
      ListNameEDT(
          make<forms::Edit>(*this, MainPanel, "ListNameEDT", {8, 32, 289, 32}, "ListNameEDT")),
      EditAllCmd(make<forms::Button>(*this, MainPanel, "EditAllCmd", {302, 32, 87, 33},
                                     "Редактор"_cp1251)),
      DelList(
          make<forms::Button>(*this, MainPanel, "DelList", {388, 32, 93, 17}, "Очистить"_cp1251)),
      SaveF(make<forms::Button>(*this, MainPanel, "SaveF", {388, 48, 93, 17}, "Сохранить"_cp1251)),
      OldCommandsBT(make<forms::Button>(*this, MainPanel, "OldCommandsBT", {480, 32, 85, 33},
                                        "Отправленные"_cp1251)),
      ListDec(make<forms::Button>(*this, MainPanel, "ListDec", {480, 32, 85, 33}, "<<<<<")),
      ButtonReadFile(make<forms::Button>(*this, MainPanel, "ButtonReadFile", {564, 32, 85, 33},
                                         "Из файла"_cp1251)),
      ListInc(make<forms::Button>(*this, MainPanel, "ListInc", {564, 32, 85, 33}, ">>>>>")),
      SendStart(make<forms::Button>(*this, MainPanel, "SendStart", {668, 32, 129, 33},
                                    "Отправить из файла"_cp1251)),
      RBName(make<forms::RadioButton>(*this, MainPanel, "RBName", {668, 32, 113, 17},
                                      "Имя команды"_cp1251)),
      RbData(make<forms::RadioButton>(*this, MainPanel, "RbData", {668, 48, 117, 17},
                                      "Командная строка"_cp1251)),
      ButtonSend(make<forms::Button>(*this, MainPanel, "ButtonSend", {800, 32, 129, 33},
                                     "Отправить"_cp1251)),

      macroButtons(createMacroButtons()), macroEdits(createMacroEdits()),
      helpLines(createHelpLines()),
      OldCmdList(make<forms::ListBox>(*this, MainPanel, "OldCmdList", {8, 72, 877, 193})),
      FastOldCmd(make<forms::ListBox>(*this, MainPanel, "FastOldCmd", {8, 24, 641, 241})),
      LBTail(make<forms::ListBox>(*this, MainPanel, "LBTail", {668, 24, 261, 241})),
      Str1(make<forms::Label>(*this, MainPanel, "Str1", {636, 8, 27, 17})),
      Str2(make<forms::Label>(*this, MainPanel, "Str2", {916, 8, 27, 17})),
      STLog(make<forms::Label>(*this, MainPanel, "STLog", {8, 272, 641, 17},
                               "Запись в файл не ведётся"_cp1251)),
      StaticText1(
          make<forms::Label>(*this, MainPanel, "StaticText1", {8, 272, 641, 17},
                             "Двойной клик по команде откроет окно редактирования справки"_cp1251)),
      StaticText3(
          make<forms::Label>(*this, MainPanel, "StaticText3", {668, 272, 261, 17}, "TX: 0, RX: 0")),

      CheckConnect(add<forms::Timer>(*this, "CheckConnect", 1000ms, true)),
      RxTimer(add<forms::Timer>(*this, "RxTimer", 1ms, true)),
      TimerPeriod(add<forms::Timer>(*this, "TimerPeriod", 1ms, false)),
      CustomFunctions(add<forms::Timer>(*this, "CustomFunctions", 10ms, true)),

      Info(boundary), OpenPortError(boundary),

      portLink(*this), portListing(*this), logOutput(MainWindow, FiltrLog), send(*this),
      receive(*this), statistics(*this), logRecording(*this), logView(*this)
{
    setDesignProperties();
    wireHandlers();
}

TForm1::~TForm1() = default;

std::array<forms::Button*, 48> TForm1::createMacroButtons()
{
    // Six columns of eight, numbered down each column; neighbours overlap by one pixel.
    std::array<forms::Button*, 48> buttons{};
    for (int k = 1; k <= 48; ++k) {
        const int column = (k - 1) / 8;
        const int row = (k - 1) % 8;
        const int width = column < 5 ? 89 : 201;
        const std::string name = "Button" + std::to_string(k);
        buttons[static_cast<std::size_t>(k - 1)] = &make<forms::Button>(
            *this, MainPanel, name, {8 + 88 * column, 72 + 24 * row, width, 25}, name);
    }
    return buttons;
}

std::array<forms::Edit*, 48> TForm1::createMacroEdits()
{
    std::array<forms::Edit*, 48> edits{};
    for (std::size_t i = 0; i < edits.size(); ++i) {
        const forms::Button& button = *macroButtons[i];
        const std::string name = "Edit" + std::to_string(i + 1);
        edits[i] = &make<forms::Edit>(*this, MainPanel, name, button.bounds(), name);
        edits[i]->setVisible(false);
        edits[i]->setTypingLimit(50);
    }
    return edits;
}

std::array<forms::Label*, 12> TForm1::createHelpLines()
{
    std::array<forms::Label*, 12> lines{};
    for (int i = 1; i <= 12; ++i) {
        const std::string name = "STH" + std::to_string(i);
        lines[static_cast<std::size_t>(i - 1)] =
            &make<forms::Label>(*this, MainPanel, name, {668, 72 + 16 * (i - 1), 261, 17});
    }
    return lines;
}

void TForm1::setDesignProperties()
{
    setBounds({0, 0, 959, 790});
    setCaption("Velmora v1.07");

    // The log windows.
    MainWindow.setReadOnly(true);
    MainWindow.setAnchors(forms::AnchorLeft | forms::AnchorTop | forms::AnchorBottom);
    SecondWindow.setVisible(false);
    SecondWindow.setColor(forms::colors::kInfoBk);
    SecondWindow.setAnchors(forms::AnchorLeft | forms::AnchorTop | forms::AnchorBottom);
    LogPanel.setAnchors(forms::AnchorLeft | forms::AnchorBottom);
    MainPanel.setAnchors(forms::AnchorLeft | forms::AnchorBottom);
    PStats.setAnchors(forms::AnchorTop | forms::AnchorRight);

    // Top bar: port and line settings.
    BTConnect.setTag(0);
    giveHint(ComPort, "Port");
    BaudRate.setItems({"1200", "2400", "4800", "9600", "19200", "38400", "57600", "115200"});
    BaudRate.setItemIndex(0);
    giveHint(BaudRate, "BaudRate");
    ComBits.setItems({"5", "6", "7", "8"});
    ComBits.setItemIndex(3);
    giveHint(ComBits, "Bits");
    ComStopBits.setItems({"1", "1,5", "2"});
    ComStopBits.setItemIndex(0);
    giveHint(ComStopBits, "StopBit");

    // Top bar: display.
    giveHint(TimeOutRx, "Временнй интервал разделения пакетов, мс"_cp1251);
    TimeOutAns.setSunken(true);
    FiltrLog.setFont(boldFont());
    FiltrLog.setTypingLimit(250);
    FiltrLog.setText("");
    giveHint(FiltrLog, "Фильтр сообщений"_cp1251);
    giveHint(Srift, "Размер шрифта"_cp1251);
    SriftText.setSunken(true);
    SriftText.setAlignment(forms::Label::Align::Center);
    giveHint(BTLog, "Очистить окно лога"_cp1251);
    StartLog.setTag(0);
    StartStop.setFont(boldFont(12));
    StartStop.setTag(0);
    giveHint(StartStop, "Остановить/продолжить вывод лога"_cp1251);
    BTPalitra.setTag(0);
    giveHint(BTPalitra, "Цвет окна лога"_cp1251);

    // Panel below the log.
    TextTime.setText("");
    RBASCII.setChecked(true);
    giveHint(RBASCII, "Пример: \"command\""_cp1251);
    giveHint(RBHEX, "Пример: \"00 01 02 03 0D 0E 12 13\""_cp1251);
    RBManual.setChecked(true);
    PeriodTX.setTypingLimit(5);
    CiklSend.setVisible(false);
    PStats.setBevel(forms::Panel::Bevel::None);
    giveHint(LSend, "Число отправленных пакетов"_cp1251);
    giveHint(LRead, "Число принятых пакетов"_cp1251);
    giveHint(MinTimeWait, "Минимальное время между принятыми пакетами"_cp1251);
    giveHint(MaxTimeWait, "Максимальное время между принятыми пакетами"_cp1251);
    BTClrStat.setFont(boldFont());
    giveHint(BTClrStat, "Обнулить статистику"_cp1251);

    // Command row.
    giveHint(MainStrCmd, "Командная строка"_cp1251, false);
    LPlus.setFont(boldFont(12));
    giveHint(AddStrCmd,
             "Примеры: $0D$0A, *[XOR_8(1..n)]$0D$0A. Список алгоритмов расчёта контрольной суммы "
             "появляется при нажатии \"Стрелка вниз\". "_cp1251);
    Str1.setFont(boldFont());
    Str2.setFont(boldFont());

    // List row.
    giveHint(CBLists, "Можно дважды кликнуть мышкой"_cp1251);
    STListName.setVisible(false);
    STListName.setSunken(true);
    STListName.setFont(boldFont());
    giveHint(STListName, "Список откроется по двойному клику"_cp1251);
    ListNameEDT.setVisible(false);
    ListNameEDT.setTypingLimit(150);
    EditAllCmd.setTag(0);
    DelList.setVisible(false);
    giveHint(DelList, "Очистить весь список команд"_cp1251);
    SaveF.setVisible(false);
    giveHint(SaveF, "Сохранить все изменения в файл"_cp1251);
    OldCommandsBT.setVisible(false);
    ListDec.setVisible(false);
    ListDec.setEnabled(false);
    giveHint(ListDec, "Предыдущий список"_cp1251);
    ButtonReadFile.setTag(0);
    ListInc.setVisible(false);
    giveHint(ListInc, "Следующий список"_cp1251);
    SendStart.setVisible(false);
    RBName.setChecked(true);

    // Lists that open over the macro grid, and the bottom row.
    OldCmdList.setVisible(false);
    FastOldCmd.setVisible(false);
    LBTail.setVisible(false);
    LBTail.setItems({tx::kChecksumTemplates.begin(), tx::kChecksumTemplates.end()});
    STLog.setSunken(true);
    StaticText1.setVisible(false);
    StaticText1.setSunken(true);
    StaticText1.setColor(forms::colors::kYellow);
    StaticText3.setSunken(true);
}

void TForm1::wireHandlers()
{
    BTConnect.onClick = [this] { portLink.BTConnectClick(); };
    BTRescan.onClick = [this] { portListing.BTRescanClick(); };
    BtInfo.onClick = [this] { BtInfoClick(); };
    ButtonSend.onClick = [this] { send.ButtonSendClick(); };
    MainStrCmd.onKeyPress = [this](char& key) { send.MainStrCmdKeyPress(key); };
    CustomFunctions.onTimer = [this] { CustomFunctionsTimer(); };
    CustomFunctions.wakeWhen = [this] { return CustomFunctionsWake(); };

    RxTimer.onTimer = [this] { receive.RxTimerTimer(); };
    RxTimer.wakeWhen = [this] { return receive.nextWake(); };
    logOutput.recordLine = [this](const std::string& line) { logRecording.recordLine(line); };
    BTClrStat.onClick = [this] { statistics.BTClrStatClick(); };
    StartLog.onClick = [this] { logRecording.StartLogClick(); };
    BTLog.onClick = [this] { logView.BTLogClick(); };
    StartStop.onClick = [this] { logView.StartStopClick(); };
    RBASCII.onClick = [this] { logView.RBASCIIClick(); };
    RBHEX.onClick = [this] { logView.RBHEXClick(); };
    FiltrLog.onClick = [this] { logView.FiltrLogClick(); };
    FiltrLog.onExit = [this] { logView.FiltrLogExit(); };
}

void TForm1::BtInfoClick()
{
    platform.dialogs.showModal(Info);
}

} // namespace velmora::app
