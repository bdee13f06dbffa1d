#include "log/log_view.h"

#include "forms/edit.h"
#include "forms/memo.h"
#include "forms/simple_controls.h"
#include "log/texts.h"

namespace velmora::log {

void LogView::BTLogClick()
{
    controls_.MainWindow.clear();
}

void LogView::StartStopClick()
{
    auto& [Form1, MainWindow, SecondWindow, StartStop, FiltrLog, AddStrCmd] = controls_;
    SecondWindow.clear();
    if (StartStop.tag() == 0) {
        StartStop.setTag(1);
        StartStop.setCaption(">");
        MainWindow.setVisible(false);
        SecondWindow.setVisible(true);
        // The frozen copy is taken from the log itself: the user's clipboard is left alone.
        std::vector<std::string> frozen = MainWindow.lines();
        frozen.emplace_back();
        frozen.push_back(kStopMarker);
        SecondWindow.setLines(std::move(frozen), MainWindow.encodings());
    } else {
        StartStop.setTag(0);
        StartStop.setCaption("||");
        SecondWindow.setVisible(false);
        MainWindow.setVisible(true);
    }
}

void LogView::RBASCIIClick()
{
    controls_.AddStrCmd.setText("$0D");
}

void LogView::RBHEXClick()
{
    controls_.AddStrCmd.setText("");
}

void LogView::FiltrLogClick()
{
    controls_.FiltrLog.setColor(forms::colors::kWindow);
}

void LogView::FiltrLogExit()
{
    // An active filter stands out in white; an empty one takes the window's grey.
    forms::Edit& filter = controls_.FiltrLog;
    filter.setColor(filter.text().empty() ? controls_.Form1.color() : forms::colors::kWindow);
}

} // namespace velmora::log
