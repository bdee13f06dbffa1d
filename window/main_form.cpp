/*
 * Builds the main window's design. The constructor's initializer list places every control, by
 * name and bounds, on the form or on one of its panels, then adds the five timers.
 * setDesignProperties then sets the caption, anchors, drop-down items, hints, fonts and starting
 * visibility. Members are initialized in the header's declaration order, so panels exist before
 * their children, and macroButtons exists before macroEdits, which copies their bounds. Several
 * controls share one rectangle, with all but one of each group starting hidden. No handler is
 * attached here.
 */
#include "window/main_form.h"

#include "text/windows1251.h"
#include "window/line_settings_window.h"
#include "window/texts.h"

#include <string>

namespace velmora::window {

using forms::Bounds;
using namespace text::literals;
using namespace std::chrono_literals;

namespace {

// Bold font with its size field set. The default 8 serves most bold labels and buttons; 12 is used
// for the larger "||" and "+" glyphs.
forms::Font boldFont(int size = 8)
{
    forms::Font font;
    font.size = size;
    font.bold = true;
    return font;
}

// Background of the twelve help lines.
constexpr forms::Color kCream = forms::rgb(255, 251, 240);

// Stores a hint and whether it is shown. MainStrCmd is the one call passing false, so its hint is
// kept but not displayed.
void giveHint(forms::Control& control, const std::string& hint, bool show = true)
{
    control.setHint(hint);
    control.setShowHint(show);
}

} // namespace

// The written order matches the declaration order, which is the order C++ uses; keep the two
// together. Overlaps: SecondWindow shares MainWindow's rectangle, and CBLists, STListName and
// ListNameEDT share x 8, y 32. ListDec sits over OldCommandsBT, ListInc over ButtonReadFile, and
// SendStart over RBName and RbData. StaticText1 sits over STLog, while OldCmdList, FastOldCmd and
// LBTail lie over the macro grid and help lines.
MainForm::MainForm(forms::EventBoundary& boundary)
    : forms::Form(boundary, "Form1"), Panel1(place<forms::Panel>(*this, "Panel1", {4, 0, 937, 25})),
      MainWindow(place<forms::LogMemo>(*this, "MainWindow", {4, 28, 937, 375})),
      SecondWindow(place<forms::Memo>(*this, "SecondWindow", {4, 28, 937, 375})),
      LogPanel(place<forms::Panel>(*this, "LogPanel", {4, 406, 937, 45})),
      MainPanel(place<forms::Panel>(*this, "MainPanel", {4, 452, 937, 297})),

      BTConnect(place<forms::Button>(Panel1, "BTConnect", {0, 0, 65, 25}, "Connect")),
      BTRescan(place<forms::Button>(Panel1, "BTRescan", {64, 0, 65, 25}, "ReScan")),
      ComPort(place<forms::ComboBox>(Panel1, "ComPort", {128, 0, 61, 21})),
      BaudRate(place<forms::ComboBox>(Panel1, "BaudRate", {188, 0, 61, 21})),
      ComBits(place<forms::ComboBox>(Panel1, "ComBits", {248, 0, 37, 21})),
      ComStopBits(place<forms::ComboBox>(Panel1, "ComStopBits", {284, 0, 37, 21})),
      AutoConnect(place<forms::CheckBox>(Panel1, "AutoConnect", {324, 4, 89, 17}, "AutoConnect")),
      TimeOutRx(place<forms::UpDown>(Panel1, "TimeOutRx", {408, 0, 17, 24})),
      TimeOutAns(place<forms::Label>(Panel1, "TimeOutAns", {428, 4, 89, 17}, "TimeOutAns")),
      FiltrLog(place<forms::Edit>(Panel1, "FiltrLog", {520, 4, 57, 19})),
      Srift(place<forms::UpDown>(Panel1, "Srift", {584, 0, 17, 24})),
      SriftText(place<forms::Label>(Panel1, "SriftText", {604, 4, 43, 17})),
      BTLog(place<forms::Button>(Panel1, "BTLog", {636, 0, 61, 25}, "Clear")),
      StartLog(place<forms::Button>(Panel1, "StartLog", {696, 0, 61, 25}, "Start Log")),
      StartStop(place<forms::Button>(Panel1, "StartStop", {756, 0, 61, 25}, "||")),
      BTPalitra(place<forms::Button>(Panel1, "BTPalitra", {816, 0, 61, 25}, "Colors")),
      BtInfo(place<forms::Button>(Panel1, "BtInfo", {876, 0, 61, 25}, "Info")),

      TextTime(place<forms::Label>(LogPanel, "TextTime", {4, 16, 53, 17})),
      OutMode(place<forms::Panel>(LogPanel, "OutMode", {64, 0, 117, 45})),
      VisTime(place<forms::CheckBox>(OutMode, "VisTime", {4, 16, 57, 17}, "TIME + ")),
      RBASCII(place<forms::RadioButton>(OutMode, "RBASCII", {64, 8, 49, 17}, "ASCII")),
      RBHEX(place<forms::RadioButton>(OutMode, "RBHEX", {64, 24, 49, 17}, "HEX")),
      InputMode(place<forms::Panel>(LogPanel, "InputMode", {184, 0, 477, 45})),
      Label1(place<forms::Label>(InputMode, "Label1", {4, 16, 67, 16}, "Отправка:"_cp1251)),
      RBManual(place<forms::RadioButton>(InputMode, "RBManual", {76, 8, 57, 17}, "Ручная"_cp1251)),
      RBSel(place<forms::RadioButton>(InputMode, "RBSel", {76, 24, 89, 17}, "При выборе"_cp1251)),
      RBAfterAns(place<forms::RadioButton>(InputMode, "RBAfterAns", {160, 8, 97, 17},
                                           "После ответа"_cp1251)),
      RBPeriod(place<forms::RadioButton>(InputMode, "RBPeriod", {160, 24, 81, 17},
                                         "Период, мс:"_cp1251)),
      PeriodTX(place<forms::Edit>(InputMode, "PeriodTX", {244, 24, 33, 19}, "1000")),
      SendAsReconn(place<forms::CheckBox>(InputMode, "SendAsReconn", {284, 8, 165, 17},
                                          "Отправить при соединении"_cp1251)),
      CiklSend(place<forms::CheckBox>(InputMode, "CiklSend", {284, 24, 189, 17},
                                      "Циклическая отправка из файла"_cp1251)),
      // Aligned to the right edge of the panel, inside its one-pixel bevel.
      PStats(place<forms::Panel>(LogPanel, "PStats", {668, 1, 268, 43})),
      LSend(place<forms::Label>(PStats, "LSend", {8, 8, 80, 13}, "LSend")),
      LRead(place<forms::Label>(PStats, "LRead", {8, 24, 80, 13}, "LRead")),
      MinTimeWait(place<forms::Label>(PStats, "MinTimeWait", {96, 8, 120, 13}, "MinTimeWait")),
      MaxTimeWait(place<forms::Label>(PStats, "MaxTimeWait", {96, 24, 120, 13}, "MaxTimeWait")),
      BTClrStat(place<forms::Button>(PStats, "BTClrStat", {228, 12, 35, 21}, "0")),

      MainStrCmd(place<forms::Edit>(MainPanel, "MainStrCmd", {8, 6, 641, 19})),
      AddStrCmd(place<forms::Edit>(MainPanel, "AddStrCmd", {668, 6, 261, 19}, "$0D")),
      LPlus(place<forms::Label>(MainPanel, "LPlus", {652, 4, 13, 24}, "+")),
      CBLists(place<forms::ComboBox>(MainPanel, "CBLists", {8, 32, 289, 32})),
      STListName(place<forms::Label>(MainPanel, "STListName", {8, 32, 289, 33})),
      ListNameEDT(place<forms::Edit>(MainPanel, "ListNameEDT", {8, 32, 289, 32}, "ListNameEDT")),
      EditAllCmd(
          place<forms::Button>(MainPanel, "EditAllCmd", {302, 32, 87, 33}, "Редактор"_cp1251)),
      DelList(place<forms::Button>(MainPanel, "DelList", {388, 32, 93, 17}, "Очистить"_cp1251)),
      SaveF(place<forms::Button>(MainPanel, "SaveF", {388, 48, 93, 17}, "Сохранить"_cp1251)),
      OldCommandsBT(place<forms::Button>(MainPanel, "OldCommandsBT", {480, 32, 85, 33},
                                         "Отправленные"_cp1251)),
      ListDec(place<forms::Button>(MainPanel, "ListDec", {480, 32, 85, 33}, "<<<<<")),
      ButtonReadFile(
          place<forms::Button>(MainPanel, "ButtonReadFile", {564, 32, 85, 33}, "Из файла"_cp1251)),
      ListInc(place<forms::Button>(MainPanel, "ListInc", {564, 32, 85, 33}, ">>>>>")),
      SendStart(place<forms::Button>(MainPanel, "SendStart", {668, 32, 129, 33},
                                     "Отправить из файла"_cp1251)),
      RBName(
          place<forms::RadioButton>(MainPanel, "RBName", {668, 32, 113, 17}, "Имя команды"_cp1251)),
      RbData(place<forms::RadioButton>(MainPanel, "RbData", {668, 48, 117, 17},
                                       "Командная строка"_cp1251)),
      ButtonSend(
          place<forms::Button>(MainPanel, "ButtonSend", {800, 32, 129, 33}, "Отправить"_cp1251)),

      macroButtons(createMacroButtons()), macroEdits(createMacroEdits()),
      helpLines(createHelpLines()),
      OldCmdList(place<forms::ListBox>(MainPanel, "OldCmdList", {8, 72, 877, 193})),
      FastOldCmd(place<forms::ListBox>(MainPanel, "FastOldCmd", {8, 24, 641, 241})),
      LBTail(place<forms::ListBox>(MainPanel, "LBTail", {668, 24, 261, 241})),
      Str1(place<forms::Label>(MainPanel, "Str1", {636, 8, 27, 17})),
      Str2(place<forms::Label>(MainPanel, "Str2", {916, 8, 27, 17})),
      STLog(place<forms::Label>(MainPanel, "STLog", {8, 272, 641, 17},
                                "Запись в файл не ведётся"_cp1251)),
      StaticText1(place<forms::Label>(
          MainPanel, "StaticText1", {8, 272, 641, 17},
          "Двойной клик по команде откроет окно редактирования справки"_cp1251)),
      StaticText3(
          place<forms::Label>(MainPanel, "StaticText3", {668, 272, 261, 17}, "TX: 0, RX: 0")),

      CheckConnect(add<forms::Timer>(*this, "CheckConnect", 1000ms, true)),
      RxTimer(add<forms::Timer>(*this, "RxTimer", 1ms, true)),
      TimerPeriod(add<forms::Timer>(*this, "TimerPeriod", 1ms, false)),
      CustomFunctions(add<forms::Timer>(*this, "CustomFunctions", 10ms, true)),
      TxTimer(add<forms::Timer>(*this, "TxTimer", 1ms, false))
{
    // Runs after every member is initialized, since it touches controls on all the panels.
    setDesignProperties();
}

// Button k goes to column (k-1)/8 and row (k-1)%8. Button17 is column 2, row 0, at x 184, y 72;
// Button48 is column 5, row 7, at x 448, y 240.
std::array<forms::Button*, 48> MainForm::createMacroButtons()
{
    // Six columns of eight, numbered down each column; neighbours overlap by one pixel.
    std::array<forms::Button*, 48> buttons{};
    for (int k = 1; k <= 48; ++k) {
        const int column = (k - 1) / 8;
        const int row = (k - 1) % 8;
        // The sixth column is 201 wide, so its right edge lands at 448 + 201 = 649, the same as
        // MainStrCmd's right edge (8 + 641).
        const int width = column < 5 ? 89 : 201;
        // The name is also the initial caption.
        const std::string name = "Button" + std::to_string(k);
        auto& button = place<forms::Button>(MainPanel, name,
                                            {8 + 88 * column, 72 + 24 * row, width, 25}, name);
        // A macro's name or command, and as the hint the other one: the user's words.
        button.setTextIsData(true);
        button.setHintIsData(true);
        // Stored at k-1, so macroButtons[0] is Button1.
        buttons[static_cast<std::size_t>(k - 1)] = &button;
    }
    return buttons;
}

// Each Edit i+1 takes exactly its button's bounds and starts hidden, so it covers the same spot as
// its button. This reads macroButtons, so that array must be initialized first, which its earlier
// declaration guarantees.
std::array<forms::Edit*, 48> MainForm::createMacroEdits()
{
    std::array<forms::Edit*, 48> edits{};
    for (std::size_t i = 0; i < edits.size(); ++i) {
        const forms::Button& button = *macroButtons[i];
        const std::string name = "Edit" + std::to_string(i + 1);
        edits[i] = &place<forms::Edit>(MainPanel, name, button.bounds(), name);
        edits[i]->setVisible(false);
        // 50 characters, the same limit as the help editor's name field and help lines.
        edits[i]->setTypingLimit(50);
        // Only the hint is marked as user data here; the text, initially the control's name, is
        // not.
        edits[i]->setHintIsData(true);
    }
    return edits;
}

std::array<forms::Label*, 12> MainForm::createHelpLines()
{
    // Stacked without gaps on a cream ground; the first is the title line.
    std::array<forms::Label*, 12> lines{};
    for (int i = 1; i <= 12; ++i) {
        const std::string name = "STH" + std::to_string(i);
        // x 668 and width 261 match AddStrCmd and LBTail, so the help lines fill the column to the
        // right of the macro grid.
        auto& line = place<forms::Label>(MainPanel, name, {668, 72 + 16 * (i - 1), 261, 17});
        line.setColor(kCream);
        // A fixed topic (the program's words, shown in the user's language as a whole) or a
        // macro's own help lines (the user's).
        line.setTextIsData(true);
        lines[static_cast<std::size_t>(i - 1)] = &line;
    }
    // Only the first line is bold and centred, as the title.
    lines[0]->setFont(boldFont());
    lines[0]->setAlignment(forms::Label::Align::Center);
    return lines;
}

void MainForm::setDesignProperties()
{
    setBounds({0, 0, 959, 790});
    setCaption(kCaption);

    // The log windows.
    MainWindow.setAnchors(forms::AnchorLeft | forms::AnchorTop | forms::AnchorBottom);
    // Occupies the same rectangle as MainWindow and carries the same anchors, but starts hidden on
    // the info-background colour.
    SecondWindow.setVisible(false);
    SecondWindow.setColor(forms::colors::kInfoBk);
    SecondWindow.setAnchors(forms::AnchorLeft | forms::AnchorTop | forms::AnchorBottom);
    // The log windows are anchored top and bottom, and the two panels below them only bottom. A
    // height change therefore stretches the logs and moves the panels with the lower edge.
    LogPanel.setAnchors(forms::AnchorLeft | forms::AnchorBottom);
    MainPanel.setAnchors(forms::AnchorLeft | forms::AnchorBottom);
    // PStats follows the right edge of LogPanel.
    PStats.setAnchors(forms::AnchorTop | forms::AnchorRight);

    // Top bar: port and line settings.
    BTConnect.setTag(0);
    giveHint(ComPort, "Port");
    // The line settings without room in the top bar are a window of their own, offered by the
    // port box (also while it is locked) and by keys that work anywhere in the window.
    ComPort.contextMenu = {
        {"Чётность, управление потоком, DTR и RTS... (Ctrl+Shift+P)"_cp1251, {}}};
    // The keys open the line settings and the plot; their actions are left empty here and are not
    // attached in this file.
    shortcuts = {{kLineSettingsKeys, {}}, {kPlotKeys, {}}};
    // The log's context menu: every received byte, as it came, to a file of the user's choice;
    // the live plot of the numbers received, which the frozen copy's menu opens too.
    MainWindow.contextMenu = {{kCaptureStartCaption, {}}, {kPlotMenuEntry, {}}};
    SecondWindow.contextMenu = {{kPlotMenuEntry, {}}};
    // The first eight are the rates a stored entry index has always meant; the faster ones
    // follow them, so an index in a settings file keeps its rate.
    BaudRate.setItems({"1200", "2400", "4800", "9600", "19200", "38400", "57600", "115200",
                       "230400", "460800", "921600", "1000000", "1500000", "2000000", "3000000",
                       "4000000"});
    // Index 0 is 1200 baud, ComBits index 3 is "8" and ComStopBits index 0 is "1", so the bar
    // starts at 1200 baud, 8 bits and 1 stop bit.
    BaudRate.setItemIndex(0);
    giveHint(BaudRate, "BaudRate");
    ComBits.setItems({"5", "6", "7", "8"});
    ComBits.setItemIndex(3);
    giveHint(ComBits, "Bits");
    // "1,5" is display text with a decimal comma, meaning one and a half stop bits.
    ComStopBits.setItems({"1", "1,5", "2"});
    ComStopBits.setItemIndex(0);
    giveHint(ComStopBits, "StopBit");

    // Top bar: display.
    giveHint(TimeOutRx, "Временнй интервал разделения пакетов, мс"_cp1251);
    TimeOutAns.setSunken(true);
    FiltrLog.setFont(boldFont());
    // 250 characters, like the help editor's command field.
    FiltrLog.setTypingLimit(250);
    FiltrLog.setText("");
    giveHint(FiltrLog, "Фильтр сообщений"_cp1251);
    giveHint(Srift, "Размер шрифта"_cp1251);
    SriftText.setSunken(true);
    SriftText.setAlignment(forms::Label::Align::Center);
    giveHint(SriftText, "Размер шрифта лога, от 2 до 100; его меняют стрелки слева"_cp1251);
    giveHint(BTLog, "Очистить окно лога"_cp1251);
    StartLog.setTag(0);
    giveHint(StartLog, "Записывать лог в файл LOG_<дата и время>.txt в папке программы;\n"
                       "следующее нажатие приостанавливает и возобновляет запись"_cp1251);
    // Size 12 for the "||" glyph on the pause button.
    StartStop.setFont(boldFont(12));
    StartStop.setTag(0);
    giveHint(StartStop, "Остановить/продолжить вывод лога"_cp1251);
    BTPalitra.setTag(0);
    giveHint(BTPalitra, "Цвет окна лога"_cp1251);
    giveHint(BtInfo, "О программе"_cp1251);

    // Panel below the log.
    TextTime.setText("");
    giveHint(TextTime, "Время на часах компьютера"_cp1251);
    giveHint(VisTime, "Показывать в логе время с миллисекундами и направление:\n"
                      "< принято, > отправлено"_cp1251);
    // ASCII output and manual sending are the starting choices in their panels.
    RBASCII.setChecked(true);
    giveHint(RBASCII, "Пример: \"command\""_cp1251);
    giveHint(RBHEX, "Пример: \"00 01 02 03 0D 0E 12 13\""_cp1251);
    RBManual.setChecked(true);
    // Five characters hold values up to 99999, and the initial "1000" fits.
    PeriodTX.setTypingLimit(5);
    giveHint(PeriodTX, "Период отправки, мс"_cp1251);
    // Hidden from the start; nothing in this file shows it.
    CiklSend.setVisible(false);
    // Drawn without a bevel of its own.
    PStats.setBevel(forms::Panel::Bevel::None);
    giveHint(LSend, "Число отправленных пакетов"_cp1251);
    giveHint(LRead, "Число принятых пакетов"_cp1251);
    giveHint(MinTimeWait, "Минимальное время между принятыми пакетами"_cp1251);
    giveHint(MaxTimeWait, "Максимальное время между принятыми пакетами"_cp1251);
    BTClrStat.setFont(boldFont());
    giveHint(BTClrStat, "Обнулить статистику"_cp1251);
    giveHint(StaticText3, "Байты, отправленные и принятые с запуска программы;\n"
                          "кнопка «0» их не обнуляет"_cp1251);

    // Command row.
    giveHint(MainStrCmd, "Командная строка"_cp1251, false);
    LPlus.setFont(boldFont(12));
    giveHint(LPlus, "Хвост справа добавляется к каждой отправляемой команде"_cp1251);
    giveHint(AddStrCmd,
             "Примеры: $0D$0A, *[XOR_8(1..n)]$0D$0A. Список алгоритмов расчёта контрольной суммы "
             "появляется при нажатии \"Стрелка вниз\". "_cp1251);
    Str1.setFont(boldFont());
    giveHint(Str1, "История команд (то же, что стрелка вниз в командной строке)"_cp1251);
    Str2.setFont(boldFont());
    giveHint(Str2, "Шаблоны контрольных сумм (то же, что стрелка вниз в поле хвоста)"_cp1251);

    // List row.
    giveHint(CBLists, "Можно дважды кликнуть мышкой"_cp1251);
    // Starts hidden; CBLists is the visible control in the spot shared at x 8, y 32, and
    // ListNameEDT is hidden too.
    STListName.setVisible(false);
    STListName.setTextIsData(true); // a list's name or a command file's path
    STListName.setSunken(true);
    STListName.setFont(boldFont());
    giveHint(STListName, "Список откроется по двойному клику"_cp1251);
    ListNameEDT.setVisible(false);
    ListNameEDT.setTypingLimit(150);
    EditAllCmd.setTag(0);
    giveHint(EditAllCmd, "Править названия или команды макросов этого списка"_cp1251);
    // DelList and SaveF, stacked at y 32 and y 48, start hidden, which leaves EditAllCmd visible
    // beside the list box.
    DelList.setVisible(false);
    giveHint(DelList, "Очистить весь список команд"_cp1251);
    SaveF.setVisible(false);
    giveHint(SaveF, "Сохранить все изменения в файл"_cp1251);
    // OldCommandsBT and ListDec share one spot and both start hidden; ListDec is also disabled.
    OldCommandsBT.setVisible(false);
    ListDec.setVisible(false);
    ListDec.setEnabled(false);
    giveHint(ListDec, "Предыдущий список"_cp1251);
    ButtonReadFile.setTag(0);
    giveHint(ButtonReadFile, "Загрузить файл команд (до 500 строк) на место кнопок макросов\n"
                             "или вернуться от него к макросам"_cp1251);
    // ListInc shares ButtonReadFile's spot and starts hidden, so ButtonReadFile shows there.
    ListInc.setVisible(false);
    giveHint(ListInc, "Следующий список"_cp1251);
    // SendStart shares the spot of RBName and RbData and starts hidden, which leaves the two radio
    // buttons visible.
    SendStart.setVisible(false);
    giveHint(SendStart, "Отправить следующую строку файла команд"_cp1251);
    // Macro buttons start in name mode.
    RBName.setChecked(true);
    giveHint(RBName, "Кнопки макросов показывают названия"_cp1251);
    giveHint(RbData, "Кнопки макросов показывают команды"_cp1251);
    giveHint(ButtonSend, "Отправить командную строку с хвостом (то же, что Enter)"_cp1251);

    // Lists that open over the macro grid, and the bottom row.
    OldCmdList.setVisible(false);
    FastOldCmd.setVisible(false);
    LBTail.setVisible(false);
    STLog.setSunken(true);
    // StaticText1 shares STLog's rectangle; it starts hidden and yellow, so STLog's text shows
    // first.
    StaticText1.setVisible(false);
    StaticText1.setSunken(true);
    StaticText1.setColor(forms::colors::kYellow);
    StaticText3.setSunken(true);
}

} // namespace velmora::window
