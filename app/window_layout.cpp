// How the main window follows a change of its width: every control keeps its design place and
// size plus the change, and the macro grid shares it in sevenths. Heights follow by anchoring:
// the log windows stretch, the two panels below them stay at the bottom.
#include "app/main_window.h"

namespace velmora::app {

void TForm1::FormCanResize(int newWidth, int newHeight)
{
    (void)newHeight; // the anchors take care of heights
    auto& f = form;
    const DesignLayout& d = designLayout;
    if (d.W0 == 0) return; // before start-up has recorded the design there is nothing to follow
    // Computed from the width the window is about to take, so that after a single jump
    // (maximising) the controls already fit the new width.
    const int dW = newWidth - d.W0;
    const int a = dW / 7; // truncated toward zero

    const auto widen = [&](forms::Control& control) {
        control.setWidth(d.w0(control.name()) + dW);
    };
    const auto shift = [&](forms::Control& control) { control.setLeft(d.x0(control.name()) + dW); };

    // 1. The log panel sits directly on the main panel.
    f.LogPanel.setTop(f.MainPanel.top() - f.LogPanel.height());
    // 2.
    widen(f.STLog);
    f.StaticText3.setWidth(d.w0("StaticText3"));
    widen(f.FiltrLog);
    // 3.
    for (forms::Control* c :
         std::initializer_list<forms::Control*>{&f.SriftText, &f.SendStart, &f.LPlus, &f.SaveF})
        shift(*c);
    // 4. The bars and the log windows span the window.
    for (forms::Control* c : std::initializer_list<forms::Control*>{
             &f.Panel1, &f.LogPanel, &f.MainPanel, &f.MainWindow, &f.SecondWindow})
        c->setWidth(d.w0("Panel1") + dW);
    // 5. The housekeeping tick brings the drop-down to the command line's new width.
    f.FastOldCmd.setWidth(f.MainStrCmd.width());
    // 6.
    for (forms::Control* c : std::initializer_list<forms::Control*>{
             &f.Str1, &f.Str2, &f.Srift, &f.StartStop, &f.StartLog, &f.BTLog})
        shift(*c);
    // 7.
    widen(f.MainStrCmd);
    shift(f.AddStrCmd);
    shift(f.BTPalitra);
    // 8.
    for (forms::Control* c :
         std::initializer_list<forms::Control*>{&f.ListInc, &f.ListDec, &f.DelList, &f.EditAllCmd,
                                                &f.OldCommandsBT, &f.ButtonReadFile, &f.ButtonSend})
        shift(*c);
    // 9.
    placeCommandList();
    // 10.
    widen(f.STListName);
    widen(f.ListNameEDT);
    shift(f.RBName);
    shift(f.RbData);
    shift(f.BtInfo);
    widen(f.CBLists);
    f.LBTail.setLeft(f.AddStrCmd.left());
    // 11. A loaded command file's name ends just before the button that loaded it.
    if (sendingModes.CommandFileMode())
        f.STListName.setWidth(f.STListName.left() + f.ButtonReadFile.left() - 20);
    // 12.
    for (forms::Label* line : f.helpLines)
        shift(*line);
    // 13. Columns 1..5 share the extra width in sevenths; column 6 takes two sevenths.
    for (std::size_t i = 0; i < f.macroButtons.size(); ++i) {
        forms::Button& button = *f.macroButtons[i];
        const int column = static_cast<int>(i / 8); // 0..5
        const int share = column < 5 ? 1 : 2;
        button.setLeft(d.x0(button.name()) + column * a);
        button.setWidth(d.w0(button.name()) + share * a);
    }
    // 14. The editor fields lie on their buttons.
    for (std::size_t i = 0; i < f.macroEdits.size(); ++i) {
        f.macroEdits[i]->setLeft(f.macroButtons[i]->left());
        f.macroEdits[i]->setWidth(f.macroButtons[i]->width());
    }
    // 15. The notice under the grid reaches the grid's right edge.
    const forms::Button& firstOfLastColumn = *f.macroButtons[40];
    f.StaticText1.setLeft(f.MainStrCmd.left());
    f.StaticText1.setWidth(firstOfLastColumn.left() + firstOfLastColumn.width());
    // 16.
    f.StaticText3.setLeft(f.AddStrCmd.left());
}

// The command list reaches from the log's left edge to the tail's right edge. The design's
// narrower list would leave the help lines beside it peeking out, so a loaded file takes this
// place at once, not only after the first resize.
void TForm1::placeCommandList()
{
    form.OldCmdList.setLeft(form.MainWindow.left());
    form.OldCmdList.setWidth(form.AddStrCmd.left() + form.AddStrCmd.width());
}

} // namespace velmora::app
