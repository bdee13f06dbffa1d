#include "rx/log_view.h"

#include "app/main_window.h"
#include "rx/texts.h"

namespace velmora::rx {

void LogView::BTLogClick()
{
    window_.MainWindow.clear();
}

void LogView::StartStopClick()
{
    auto& w = window_;
    w.SecondWindow.clear();
    if (w.StartStop.tag() == 0) {
        w.StartStop.setTag(1);
        w.StartStop.setCaption(">");
        w.MainWindow.setVisible(false);
        w.SecondWindow.setVisible(true);
        // The frozen copy is taken from the log itself: the user's clipboard is left alone.
        std::vector<std::string> frozen = w.MainWindow.lines();
        frozen.emplace_back();
        frozen.push_back(kStopMarker);
        w.SecondWindow.setLines(std::move(frozen));
    } else {
        w.StartStop.setTag(0);
        w.StartStop.setCaption("||");
        w.SecondWindow.setVisible(false);
        w.MainWindow.setVisible(true);
    }
}

void LogView::RBASCIIClick()
{
    window_.AddStrCmd.setText("$0D");
}

void LogView::RBHEXClick()
{
    window_.AddStrCmd.setText("");
}

void LogView::FiltrLogClick()
{
    window_.FiltrLog.setColor(forms::colors::kWindow);
}

void LogView::FiltrLogExit()
{
    // An active filter stands out in white; an empty one takes the window's grey.
    auto& w = window_;
    w.FiltrLog.setColor(w.FiltrLog.text().empty() ? w.color() : forms::colors::kWindow);
}

} // namespace velmora::rx
