#pragma once

#include "plot/plot_feed.h"
#include "plot/plot_settings.h"

#include <functional>
#include <memory>

namespace velmora {
class Clock;
}

namespace velmora::log {
class DisplayModeChoice;
}

namespace velmora::rx {
class ReceivePoll;
}

namespace velmora::app {

class TForm1;

// The live plot beside the main window: its capture runs while its window is open, fed by the
// receive path with each packet received in the ASCII mode; the log goes on exactly as without
// it. Closed, the capture and its memory are gone and the receive path does not stop by.
// The window is the front end's: it sets showWindow, and tells closed() when it closes.
class PlotWiring
{
public:
    struct Collaborators
    {
        rx::ReceivePoll& receive;
        const log::DisplayModeChoice& displayMode;
        Clock& clock;
    };

    explicit PlotWiring(Collaborators collaborators) : with_(collaborators) {}

    // The log's menu entry and the keys: starts the capture when the window is not open yet,
    // and shows the window (or brings it to the front).
    void Show();
    // The window closed.
    void closed();
    bool isOpen() const { return feed_ != nullptr; }

    // The capture while the window is open.
    plot::PlotFeed& feed() { return *feed_; }
    // Empties the capture; its time starts again now.
    void clear();
    // Takes the settings' bound and prefix into the capture.
    void applySettings();

    // What the window keeps between runs, read from and written into the settings file.
    plot::PlotSettings settings;

    // The front end's window: shows it over the others.
    std::function<void()> showWindow;

private:
    Collaborators with_;
    std::unique_ptr<plot::PlotFeed> feed_;
};

// The plot's menu entries in the log windows, its keys in the main window, and its section of
// the settings file.
void wirePlot(TForm1& w);

} // namespace velmora::app
