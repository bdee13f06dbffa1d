#pragma once

#include <cstdint>

namespace velmora::forms {
class Button;
class Control;
class Edit;
class Memo;
} // namespace velmora::forms

namespace velmora::log {

// What the user does to the log's view: clear it, freeze it, choose how bytes are shown, and
// the filter box's colour.
class LogView
{
public:
    struct Controls
    {
        const forms::Control& Form1; // its background is the colour of an empty filter
        forms::Memo& MainWindow;     // the live log
        forms::Memo& SecondWindow;   // the frozen copy shown while paused
        forms::Button& StartStop;    // its tag: 0 running, 1 paused
        forms::Edit& FiltrLog;
        forms::Edit& AddStrCmd; // the tail, which follows the ASCII / HEX choice
    };

    explicit LogView(Controls controls) : controls_(controls) {}

    void BTLogClick();
    // Freezes a copy of the log in the second window, or returns to the live log.
    void StartStopClick();
    void RBASCIIClick();
    void RBHEXClick();
    void FiltrLogClick();
    void FiltrLogExit();

private:
    Controls controls_;
};

} // namespace velmora::log
