#pragma once

namespace velmora::app {
class TForm1;
}

namespace velmora::rx {

// What the user does to the log's view: clear it, freeze it, choose how bytes are shown, and
// the filter box's colour.
class LogView
{
public:
    explicit LogView(app::TForm1& window) : window_(window) {}

    void BTLogClick();
    // Freezes a copy of the log in the second window, or returns to the live log.
    void StartStopClick();
    void RBASCIIClick();
    void RBHEXClick();
    void FiltrLogClick();
    void FiltrLogExit();

private:
    app::TForm1& window_;
};

} // namespace velmora::rx
